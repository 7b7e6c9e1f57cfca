/*
 * Draws a button and, while animating, lays one frame of a vertical strip over it. Painting itself
 * advances the frame, so no separate timer is involved.
 */
#include "hud/LH_AnimateButton.h"

#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"

TLH_AnimateButton::TLH_AnimateButton(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {
  Name = "TLH_AnimateButton";
}

// Needs the button's own picture and height set first: a strip 120 high on a button 30 high gives
// 4 frames.
void TLH_AnimateButton::SetOverlay(const std::string& PictureName) {
  if (Picture < 0 || !Se_CachePicDB) return;
  Overlay = Se_CachePicDB->FindPicture(PictureName);
  if (Overlay >= 0 && Height > 0) FrameCount = Se_CachePicDB->PictureHeight(Overlay) / Height;
}

void TLH_AnimateButton::Paint() {
  TSe_FixedButton::Paint();
  if (!Animating || Overlay < 0 || FrameCount <= 0 || !Se_CachePicDB) return;
  if (CurrentFrame >= FrameCount) CurrentFrame = 0;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->DrawPart(Overlay, at.X, at.Y,
                          TRect{0, Height * CurrentFrame, Width, Height * (CurrentFrame + 1)});
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction keeps the interval right when the tick count wraps.
  if (now - LastFrameTime < kFrameMs) return;
  LastFrameTime = now;
  CurrentFrame = (CurrentFrame + 1) % FrameCount;
}
