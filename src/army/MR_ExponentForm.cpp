/*
 * Edits a working copy of the army's six policy values and sends them together. Show refills the
 * copy from the army manager, the arrows change only the copy, and Confirm packs it for message
 * 39/58. The cross and Cancel just hide the window, so nothing is sent.
 */
#include "army/MR_ExponentForm.h"

#include <functional>

#include "army/CY_Organ.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/ItemHooks.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint32_t kNameColor = 15780518;
constexpr int kDigitStrip = 12;
constexpr int kDigitLayout = 9;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                        std::function<void()> Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->ReleaseSound = true;
  b->OnLeftUp = std::move(Action);
  return b;
}

}  // namespace

TMR_ExponentForm::TMR_ExponentForm() {
  Name = "TMR_ExponentForm";
  SetupNineSlice(*this, "form_module", 400, 300, 210, 300, 55);
  CloseCross = Button(this, "btn_close_s", 185, 3, 17, 17, [this] { Hide(); });
  CancelButton = Button(this, "btn_Cancel", 116, 261, 72, 25, [this] { Hide(); });
  OkButton = Button(this, "btn_ok_B", 25, 261, 76, 29, [this] { Confirm(); });
  // Rows are 35 px apart, from y = 50 for k = 1 to y = 225 for k = 6. Paint repeats this formula,
  // so change both together. Slot 0 of the arrow arrays stays null.
  for (int k = 1; k <= 6; ++k) {
    const int32_t y = 50 + 35 * (k - 1);
    LeftArrows[size_t(k)] = Button(this, "Arrow_L5", 100, y, 27, 19, [this, k] { Decrease(k); });
    LeftArrows[size_t(k)]->Tag = k;
    RightArrows[size_t(k)] = Button(this, "Arrow_R5", 160, y, 27, 19, [this, k] { Increase(k); });
    RightArrows[size_t(k)]->Tag = k;
  }
  Visible = false;
}

void TMR_ExponentForm::Show() {
  TSe_Form::Show();
  if (CY_OrganManage) Values = CY_OrganManage->Policies;
}

void TMR_ExponentForm::Decrease(int K) {
  // Stopping at 1 also keeps the unsigned byte from wrapping below 0.
  if (K >= 1 && K <= 6 && Values[size_t(K)] > 1) --Values[size_t(K)];
}

void TMR_ExponentForm::Increase(int K) {
  if (K >= 1 && K <= 6 && Values[size_t(K)] < 20) ++Values[size_t(K)];
}

void TMR_ExponentForm::Confirm() {
  // On refusal the window stays open with the edits kept.
  if (!CY_OrganManage || CY_OrganManage->Attributes[1] < 20) return ShowNotice(B5("行動力不足"), 1200);
  // Skips the unused byte 0, so byte 0 of the payload is policy 1.
  Payload.assign(reinterpret_cast<const char*>(Values.data()) + 1, 6);
  if (FConnect) {
    FConnect->State.Army.Indexes = Payload;
    FConnect->SedMsg(39, 58);
  }
  Hide();
}

void TMR_ExponentForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  for (int k = 1; k <= 6; ++k) {
    const int32_t y = 50 + 35 * (k - 1);
    if (DrawFont)
      DrawFont->TextOut16(at.X + 30, at.Y + y, TCY_OrganManage::PolicyName(k), kNameColor, 0, 2, false);
    DrawPictureNumberPadded(at.X + 140, at.Y + y + 3, Values[size_t(k)], kDigitStrip, kDigitLayout, 2);
  }
}
