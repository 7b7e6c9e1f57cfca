#pragma once
#include <cstdint>
#include <memory>

#include "widgets/MR_FixedForm.h"

class TCL_ComboBox;
class TSe_Editor;
class TSe_FixedButton;

// The account and password window: the last ten accounts in a drop-down list, the on-screen
// keyboard for the password, and a fly-out that sends the login (or goes back to the server list).
class TSe_IDPassored : public TMR_FixedForm {
 public:
  TSe_IDPassored();

  void Login();
  void Back();
  void ToggleRemember();
  void FocusPassword();
  void PressLogin();
  // After the player's own record arrived: the account joins the saved ones when remembering is on.
  void SaveAccount();
  // The dispatcher's refusal path: both fields empty.
  void ClearFields();

  void Show() override;
  void Paint() override;
  void HideAnimDone() override;

  TCL_ComboBox* AccountBox = nullptr;
  TSe_Editor* PasswordEdit = nullptr;
  TSe_FixedButton* LoginButton = nullptr;
  TSe_FixedButton* BackButton = nullptr;
  TSe_FixedButton* RememberBox = nullptr;
  bool RememberAccount = true;
  int32_t CheckedPicture = -1;
  int32_t UncheckedPicture = -1;
  uint8_t SendOnHide = 0;

 private:
  bool accountFocused_ = false;  // the account field held the focus at the last paint
};

inline std::unique_ptr<TSe_IDPassored> Se_IDPassored;
