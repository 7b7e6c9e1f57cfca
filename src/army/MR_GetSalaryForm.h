#pragma once
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The salary exchange: contribution points (100..5000) for gold from the army's treasury, at the
// army's salary policy. The server opens it during an NPC conversation.
class TMR_GetSalaryForm : public TLH_Form {
 public:
  static constexpr int32_t kMinPoints = 100, kMaxPoints = 5000;

  TMR_GetSalaryForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Confirm();
  // Round(Points x Policy / 2), halves to even.
  static int64_t Salary(int32_t Points, int32_t Policy);

  TSe_Editor* AmountEditor = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  int32_t IconPicture = -1;
};

inline std::unique_ptr<TMR_GetSalaryForm> MR_GetSalaryForm;
