/*
 * Plays an animation from one picture of stacked frames. SetAnimation measures a frame once, and
 * Paint advances the frame by the clock and draws that slice at the panel's position.
 */
#include "hud/MR_BuffPanel.h"

#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"

TMR_BuffPanel::TMR_BuffPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TMR_BuffPanel";
  StateRows = false;
}

void TMR_BuffPanel::SetAnimation(const std::string& PictureName, uint8_t Frames, uint16_t Interval) {
  AnimPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
  FrameCount = Frames;
  IntervalMs = Interval;
  if (Frame >= FrameCount) Frame = 0;
  if (AnimPicture < 0 || !Se_CachePicDB) {
    FrameWidth = FrameHeight = 0;
    return;
  }
  FrameWidth = Se_CachePicDB->PictureWidth(AnimPicture);
  const int32_t height = Se_CachePicDB->PictureHeight(AnimPicture);
  // A picture 160 high with 5 frames gives slices 32 high; zero Frames takes the whole height,
  // which avoids a division by zero.
  FrameHeight = Frames == 0 ? height : height / Frames;
}

void TMR_BuffPanel::Paint() {
  TSe_panel::Paint();
  if (AnimPicture < 0 || !Se_CachePicDB) return;
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick count wraps.
  if (now - LastStep >= IntervalMs) {
    ++Frame;
    if (Frame >= FrameCount) Frame = 0;
    LastStep = now;
  }
  const TPoint at = GetAbsolutePos();
  const int32_t top = Frame * FrameHeight;
  Se_CachePicDB->DrawPartMasked(AnimPicture, at.X, at.Y, TRect{0, top, FrameWidth, top + FrameHeight});
}
