#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Editor;

// Asks for the secondary code, typed twice on the keyboard or the on-screen keyboard that opens
// with it, before a protected action; the purpose (mode 0, 1 or 2) chooses 10/3, 10/4 or 10/7.
class TLH_DarkPassWordForm : public TLH_Form {
 public:
  static constexpr int32_t kMaxCode = 12;

  TLH_DarkPassWordForm();

  void ShowMode(uint8_t NewMode);
  void FocusField(int32_t Index);
  void Confirm();

  // Also hides the on-screen keyboard and empties both fields.
  void Hide() override;
  void Paint() override;

  uint8_t Mode = 0;
  std::array<TSe_Editor*, 2> Fields{};
  uint8_t CurrentField = 0;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  uint8_t CodeLength = 0;
  // The accepted code, only from the check until its message is built.
  std::string EnteredCode;
};

inline std::unique_ptr<TLH_DarkPassWordForm> LH_DarkPassWordForm;
