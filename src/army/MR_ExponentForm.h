#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_FixedButton;

// The policy window: the army's six policy values, each 1..20, edited with arrows and sent
// together.
class TMR_ExponentForm : public TSe_Form {
 public:
  TMR_ExponentForm();

  void Show() override;
  void Paint() override;
  void Decrease(int K);
  void Increase(int K);
  void Confirm();

  // [1..6] are the values being edited; [0] travels along unused.
  std::array<uint8_t, 7> Values{};
  std::string Payload;

  TSe_FixedButton* CloseCross = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  std::array<TSe_FixedButton*, 7> LeftArrows{};  // 1..6
  std::array<TSe_FixedButton*, 7> RightArrows{};
};

inline std::unique_ptr<TMR_ExponentForm> MR_ExponentForm;
