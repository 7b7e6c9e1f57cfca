/*
 * Builds a small menu form whose password button goes through SelectEntry to show or hide a
 * separate form, while the bottom button hides the menu itself.
 */
#include "hud/SM_SafeSetForm.h"

#include "hud/Se_ChangePassWordForm.h"
#include "widgets/Se_FixedButton.h"

TSM_SafeSetForm::TSM_SafeSetForm() {
  Name = "TSM_SafeSetForm";
  SetupPicture("Form_SafeSet", 0, 0, 280, 300, false);
  SetCloseButtonPos(Width - 25, 4);
  ChangePasswordButton = new TSe_FixedButton(this);
  ChangePasswordButton->SetupPicture("btn_ChangePwd", 64, 49, 151, 25, false);
  ChangePasswordButton->Tag = 1;
  ChangePasswordButton->OnLeftUpTag = [this](int32_t tag) { SelectEntry(tag); };
  BottomCloseButton = new TSe_FixedButton(this);
  BottomCloseButton->SetupPicture("btn_Close", (Width - 72) / 2, Height - 50, 72, 25, false);
  BottomCloseButton->SetHintText("[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TSM_SafeSetForm::SelectEntry(int tag) {
  // Other tags do nothing, and the form pointer is tested because the password form may not exist
  // yet.
  if (tag == 1 && Se_ChangePassWordForm) Se_ChangePassWordForm->ToggleVisible();
}
