/*
 * Keeps the ask-or-decline choice for four kinds of request as flags that a click flips. A kind's
 * number is at once its index in Flags and Checks and its button's tag, while its label sits one
 * lower in a zero-based table. Painting derives the check pictures from the flags, so the flags
 * are the only state to change.
 */
#include "hud/SM_ConfirmForm.h"

#include "hud/CY_OptionForm.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr const char* kLabels[4] = {"組隊詢問", "交友詢問", "軍團詢問", "交易詢問"};

}  // namespace

TSM_ConfirmForm::TSM_ConfirmForm() {
  Name = "TSM_ConfirmForm";
  SetupPicture("form_module", 0, 0, 206, 200, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  SetCloseButtonPos(Width - 25, 4);
  for (int i = 1; i <= 4; ++i) {
    auto* check = new TSe_FixedButton(this);
    // Tags 1 to 4 give tops of 53, 78, 103 and 128, the same heights at which Render writes the
    // labels.
    check->SetupPicture("btn_Check", 60, 28 + 25 * i, 16, 16, false);
    check->Tag = i;
    check->OnLeftUpTag = [this](int32_t tag) { ToggleAsk(tag); };
    Checks[size_t(i)] = check;
  }
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_close", 65, 161, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TSM_ConfirmForm::Show() {
  TSe_Form::Show();
  if (CY_OptionForm) SetPosition(CY_OptionForm->X - Width, CY_OptionForm->Y);
}

void TSM_ConfirmForm::ToggleAsk(int tag) {
  // Slot 0 is unused, and a tag above 4 would index past the array.
  if (tag < 1 || tag > 4) return;
  Flags[size_t(tag)] = Flags[size_t(tag)] ? 0 : 1;
}

void TSM_ConfirmForm::LoadFromSettings(bool team, bool friends, bool army, bool trade) {
  Flags = {0, uint8_t(team), uint8_t(friends), uint8_t(army), uint8_t(trade)};
}

void TSM_ConfirmForm::Paint() {
  if (Se_CachePicDB) {
    for (int i = 1; i <= 4; ++i)
      Checks[size_t(i)]->Picture = Se_CachePicDB->FindPicture(Flags[size_t(i)] ? "btn_Check" : "btn_unCheck");
  }
  TLH_Form::Paint();
}

void TSM_ConfirmForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // The labels follow the base render so that they lie over the form's picture.
  TSe_Form::Render(Input);
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int k = 0; k < 4; ++k)
    DrawFont->TextOut16(at.X + 82, at.Y + 53 + 25 * k, B5(kLabels[k]), 0x11233B, 0x79BCCA, 1, false);
}
