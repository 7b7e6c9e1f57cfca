/*
 * Turns a drag of the corner handle into a new size for its parent window. The press stores where
 * inside the handle the mouse took hold, moves shift the handle alone, and the release works out
 * the parent's size from the handle's last position. Until then the parent keeps its old bounds
 * and the outline is computed from the handle.
 */
#include "social/Se_SizeBtn.h"

#include <algorithm>

#include "render/Pixel16.h"
#include "render/Surface16.h"
#include "runtime/ClientGlobals.h"

TSe_SizeBtn::TSe_SizeBtn(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {
  Name = "TSe_SizeBtn";
}

void TSe_SizeBtn::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_FixedButton::LeftMouseDown(Shift, PointX, PointY);
  if (Disabled || !Parent) return;
  const TPoint at = GetAbsolutePos();
  Resizing = true;
  GrabOffsetX = PointX - at.X;
  GrabOffsetY = PointY - at.Y;
}

void TSe_SizeBtn::MouseMove(uint32_t, int32_t PointX, int32_t PointY) {
  if (!Resizing || !Parent) return;
  // The inner max keeps the upper limit from dropping below 0 when the handle is larger than the
  // screen, since clamp needs ordered limits.
  const int32_t ax = std::clamp<int32_t>(PointX - GrabOffsetX, 0, std::max(0, ScreenWidth - Width));
  const int32_t ay = std::clamp<int32_t>(PointY - GrabOffsetY, 0, std::max(0, ScreenHeight - Height));
  const TPoint origin = GetParentOrigin();
  X = ax - origin.X;
  Y = ay - origin.Y;
}

void TSe_SizeBtn::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_FixedButton::LeftMouseUp(Shift, PointX, PointY);
  if (Resizing) ApplyResize();
}

TRect TSe_SizeBtn::Outline() const {
  if (!Parent) return {};
  const TSe_GrBasic& p = *Parent;
  if (ResizeMode == 2) {
    // From the handle's corner to the window's top-right corner, which stays.
    const int32_t right = p.X + p.Width;
    return TRect{std::min(p.X + X, right - MinWidth), p.Y, right,
                 std::max(p.Y + Y + Height, p.Y + MinHeight)};
  }
  const int32_t bottom = p.Y + p.Height;
  return TRect{p.X, std::min(p.Y + Y, bottom - MinHeight), std::max(p.X + X + Width, p.X + MinWidth), bottom};
}

void TSe_SizeBtn::DrawOutline(const rSurface16* Target) const {
  if (!Resizing || !Target || !Target->Pixels) return;
  const TRect r = Outline();
  FrameRect16(Target->Width, Target->Height, Target->Pixels, TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1},
              0xFF0000, 1);
}

void TSe_SizeBtn::ApplyResize() {
  if (Parent) {
    TSe_GrBasic& p = *Parent;
    if (ResizeMode == 1) {
      const int32_t bottom = p.Y + p.Height;
      // Rounds down to even before the minimum applies: X 250 with a 13-pixel handle gives 263, so
      // 262.
      const int32_t w = std::max((X + Width) / 2 * 2, MinWidth);
      const int32_t h = std::max((p.Height - Y) / 2 * 2, MinHeight);
      p.Width = w;
      p.Height = h;
      p.Y = bottom - h;
      if (p.Y + p.Height > ScreenHeight - 48) p.Y = ScreenHeight - p.Height - 48;
      X = p.Width - Width;
      Y = 0;
    } else if (ResizeMode == 2) {
      const int32_t right = p.X + p.Width;
      // X is negative once the handle is dragged left: 300 wide with X at -40 gives 340.
      const int32_t w = std::max(p.Width - X, MinWidth);
      const int32_t h = std::max(Y + Height, MinHeight);
      p.Width = w;
      p.Height = h;
      p.X = right - w;
      X = 0;
      Y = p.Height - Height;
    }
  }
  // Cleared before OnResized fires, so the handler already sees a finished drag.
  Resizing = false;
  GrabOffsetX = GrabOffsetY = 0;
  Fire(OnResized);
}
