/*
 * Shows progress by revealing a picture from its left edge. Start sets the duration, and the owner
 * then calls Update with the same tick counter until OnComplete fires; Reset stops a run without
 * that event. Duration above zero is what marks the bar as running.
 */
#include "widgets/CC_TimeBar.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"

TCC_TimeBar::TCC_TimeBar(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TCC_TimeBar";
}

void TCC_TimeBar::SetFillPicture(const std::string& PictureName) {
  FillPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
  if (FillPicture >= 0) SetSize(Se_CachePicDB->PictureWidth(FillPicture), Se_CachePicDB->PictureHeight(FillPicture));
}

void TCC_TimeBar::Reset(int32_t NewValue, int32_t NewMaximum) {
  Value = NewValue;
  Maximum = NewMaximum;
  StartTick = 0;
  Duration = 0;
}

void TCC_TimeBar::Start(int32_t DurationMs, uint32_t Tick) {
  if (DurationMs <= 0 || Tick == 0) return;
  Duration = DurationMs;
  Maximum = DurationMs;
  StartTick = Tick;
}

void TCC_TimeBar::Update(uint32_t Tick) {
  if (Duration <= 0) return;
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32.
  const uint32_t elapsed = Tick - StartTick;
  if (elapsed < static_cast<uint32_t>(Duration)) {
    // One more than the elapsed time, so the first frame after the start already shows a sliver.
    Value = static_cast<int32_t>(elapsed) + 1;
    return;
  }
  Value = Maximum;
  // Cleared before the callback, so OnComplete can call Start again without its new run being
  // wiped.
  Duration = 0;
  if (OnComplete) OnComplete();
}

void TCC_TimeBar::Paint() {
  if (FillPicture < 0 || !Se_CachePicDB || Maximum <= 0 || Value <= 0) return;
  // The 64-bit product avoids overflow; 250 of 1000 on a 200 px bar shows 50 px.
  const int32_t w = static_cast<int32_t>(int64_t{Width} * std::min(Value, Maximum) / Maximum);
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->DrawPartMasked(FillPicture, at.X, at.Y, TRect{0, 0, w, Height});
}
