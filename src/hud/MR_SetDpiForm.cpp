/*
 * Offers two display modes and two screen sizes, and saves the choice only on the way out of the
 * game. The Select methods keep it in DisplayMode and ScreenSize; Apply asks for confirmation, and
 * Confirmed passes both values to the save hook and then exits. Show sets both again from the
 * current display, so a choice that was never confirmed is gone at the next opening.
 */
#include "hud/MR_SetDpiForm.h"

#include "characters/Player.h"
#include "hud/CY_OptionForm.h"
#include "hud/Se_DeleteRoleForm.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

TSe_FixedButton* Radio(TSe_GrBasic* parent, int32_t x, int32_t y, int tag) {
  auto* r = new TSe_FixedButton(parent);
  r->SetupPicture("icon_UnRadio", x, y, 16, 16, false);
  r->Tag = tag;
  return r;
}

void Choose(const std::array<TSe_FixedButton*, 3>& radios, int tag) {
  if (!Se_CachePicDB) return;
  // Slot 0 of the radio arrays is null, so the loop starts at 1 and the index equals the tag.
  for (int k = 1; k <= 2; ++k) radios[size_t(k)]->Picture = Se_CachePicDB->FindPicture(k == tag ? "Btn_Radio" : "Btn_UnRadio");
}

bool InFight() {
  // Without a player there is no fight, so the change is allowed.
  return Player && Player->InFight != 0;
}

}  // namespace

TMR_SetDpiForm::TMR_SetDpiForm() {
  Name = "TMR_SetDpiForm";
  SetupPicture("Form_SetDpi", (ScreenWidth - 258) / 2, (ScreenHeight - 230) / 2, 258, 230, false);
  StateRows = false;
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close_s", 233, 4, 17, 17, false);
  CloseButton->OnLeftUp = [this] { Hide(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel", 149, 191, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Hide(); };
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_OK_B", 39, 191, 72, 25, false);
  OkButton->OnLeftUp = [this] { Apply(); };
  ModeRadios = {nullptr, Radio(this, 28, 83, 1), Radio(this, 135, 83, 2)};
  SizeRadios = {nullptr, Radio(this, 28, 147, 1), Radio(this, 135, 147, 2)};
  for (int k = 1; k <= 2; ++k) {
    ModeRadios[size_t(k)]->OnLeftUpTag = [this](int32_t t) { SelectDisplayMode(t); };
    SizeRadios[size_t(k)]->OnLeftUpTag = [this](int32_t t) { SelectScreenSize(t); };
  }
  Visible = false;
}

void TMR_SetDpiForm::Show() {
  TSe_Form::Show();
  // Without the hook the form falls back to mode 2, windowed.
  SelectDisplayMode(AccountDialogHooks.DisplayMode ? AccountDialogHooks.DisplayMode() : 2);
  // One dimension above 800 x 600 is enough for size 2: 800 x 600 selects 1, 1024 x 768 selects 2.
  SelectScreenSize(ScreenWidth > 800 || ScreenHeight > 600 ? 2 : 1);
}

void TMR_SetDpiForm::SelectDisplayMode(int tag) {
  // Another tag changes neither the stored value nor the pictures, so the two stay in step.
  if (tag != 1 && tag != 2) return;
  DisplayMode = uint8_t(tag);
  Choose(ModeRadios, tag);
}

void TMR_SetDpiForm::SelectScreenSize(int tag) {
  if (tag != 1 && tag != 2) return;
  ScreenSize = uint8_t(tag);
  Choose(SizeRadios, tag);
}

void TMR_SetDpiForm::Apply() {
  // Checked before the dialog opens, so a player in a fight gets only the short message.
  if (InFight()) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("戰鬥中，無法使用。"), 2000);
    return;
  }
  if (!DialogBox) return;
  if (Player) {
    TSpeaker speaker;
    speaker.Id = Player->Id;
    speaker.Kind = 1;
    speaker.Name = Player->Name;
    DialogBox->SetSpeaker(&speaker, false, true);
  }
  DialogBox->ShowConfirm(
      B5("切換解析度需要結束遊戲，確定結束遊戲?"), false, [this] { Confirmed(); }, [this] { Cancelled(); }, false);
}

void TMR_SetDpiForm::Confirmed() {
  // Saving comes before the exit, so the values are handed over while the game still runs.
  if (AccountDialogHooks.SaveDisplay) AccountDialogHooks.SaveDisplay(DisplayMode, ScreenSize);
  if (CY_OptionForm) CY_OptionForm->ExitGame();
}

void TMR_SetDpiForm::Cancelled() {
  // The fight state is tested again because a fight may have begun while the question was open.
  if (!InFight() && AccountDialogHooks.StartTransition) AccountDialogHooks.StartTransition(2);
}
