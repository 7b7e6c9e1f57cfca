#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/MR_FixedForm.h"

class TSe_Editor;
class TSe_FixedButton;

// The last step of character creation: a password and a secondary code, each typed twice. When
// they pass the checks they go into the creation record and 1/2 is sent. Cancel flies out and
// returns to the creation window with its choices kept.
class TLH_PassWordForm : public TMR_FixedForm {
 public:
  TLH_PassWordForm();

  void Show() override;
  void HideAnimDone() override;

  void NextField();
  // True when the checks passed and 1/2 went out.
  bool Submit();
  void Cancel() { StartHideAnim(); }

  // Where the texts go (TLH_NewRole.SetPasswords) and how the creation window comes back; set by
  // the wiring.
  std::function<void(const std::string& Password, const std::string& Code)> SetPasswords;
  std::function<void()> ReturnToCreation;

  std::array<TSe_Editor*, 4> Fields{};  // password, again, code, again
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  uint8_t CurrentField = 0;
};

inline std::unique_ptr<TLH_PassWordForm> LH_PassWordForm;
