// The hint box of an element: a blended black box with the hint frame and the lines.
#include <algorithm>

#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_GrBasic.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kLineHeight = 20;
// Width per byte, not per character, since the longest line is measured with size(); a two-byte
// character counts 16 px.
constexpr int32_t kCharWidth = 8;
constexpr int32_t kCorner = 10;

void BlendBlack(const rSurface16* target, const TRect& box) {
  if (!target || !target->Pixels) return;
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, box.Left, box.Top,
                   box.Right - box.Left, box.Bottom - box.Top, ColorToARGB(200, 0), false);
}

}  // namespace

// Places the box above the element, then corrects it for the right, left, top and bottom edges in
// that order, so a later correction can override an earlier one. No lines, or only empty ones,
// draw nothing.
void TSe_GrBasic::DrawHintBox(const TLH_StringList& Lines) {
  if (Lines.Count() == 0) return;
  size_t longest = 0;
  for (const std::string& line : Lines.Lines) longest = std::max(longest, line.size());
  if (longest == 0) return;
  const int32_t n = Lines.Count();
  const int32_t m = static_cast<int32_t>(longest);
  const TPoint at = GetAbsolutePos();
  // The mouse's layer picks the surface, not the element's own Layer.
  const bool side = MouseLayer() == 1;
  const rSurface16* sideSurface = UITargets.Side;
  if (side && !sideSurface) return;
  const int32_t areaWidth = side ? sideSurface->Width : ScreenWidth;
  const int32_t areaHeight = side ? sideSurface->Height : ScreenHeight;

  // For an element at (100, 200) with two lines of at most 10 bytes, the box runs from (99, 156)
  // to (185, 200), ending at the element's top.
  TRect box{at.X - 1, at.Y - n * kLineHeight - 4, 0, 0};
  box.Right = box.Left + m * kCharWidth + 6;
  box.Bottom = box.Top + n * kLineHeight + 4;
  const int32_t inset = side ? 10 : 2;
  if (box.Right > areaWidth) {
    const int32_t shift = box.Right - (areaWidth - inset);
    box.Left -= shift;
    box.Right -= shift;
  }
  // Runs after the right-edge shift, so a box wider than the area keeps the start of its lines
  // visible, with Left at 2.
  if (box.Left < 0) {
    const int32_t shift = 2 - box.Left;
    box.Left += shift;
    box.Right += shift;
  }
  // With no room above, the box moves below the element.
  if (box.Top < 0) {
    box.Top = at.Y + Height;
    box.Bottom = box.Top + n * kLineHeight + 4;
  }
  // Keeps the lowest 30 px free; on a 600-px area Bottom is at most 570, even if the box then
  // covers the element.
  if (box.Bottom > areaHeight - 30) {
    const int32_t shift = box.Bottom - (areaHeight - 30);
    box.Top -= shift;
    box.Bottom -= shift;
  }

  if (!side) {
    BlendBlack(UITargets.Main, box);
    DrawHintFrame(box);
    if (!DrawFont) return;
    for (int32_t i = 0; i < n; ++i) {
      DrawFont->TextOut16(box.Left + 3, box.Top + i * kLineHeight + 3, Lines[i], Lines.Colors[i], 0, 1,
                          false);
    }
    return;
  }
  BlendBlack(sideSurface, box);
  {
    // The scope covers only the frame, which is drawn through the picture cache; the blend and the
    // font are given the side surface directly.
    SideTargetScope scope;
    DrawHintFrame(box);
  }
  if (!DrawFont) return;
  // DrawFont is shared, so its target is put back on the main surface after the loop; otherwise
  // later text would still go to the side one.
  DrawFont->SetTarget(sideSurface->Width, sideSurface->Height, sideSurface->Pixels);
  for (int32_t i = 0; i < n; ++i) {
    DrawFont->TextOut16(box.Left + 3, box.Top + i * kLineHeight + 3, Lines[i], Lines.Colors[i], 0, 0, false);
  }
  if (UITargets.Main)
    DrawFont->SetTarget(UITargets.Main->Width, UITargets.Main->Height, UITargets.Main->Pixels);
}

// Builds the border from unscaled 10-px corners and repeated edge strips, leaving the middle to
// the blended black.
void TSe_GrBasic::DrawHintFrame(const TRect& Rect) {
  if (HintFrame < 0 || !Se_CachePicDB) return;
  const int32_t pw = Se_CachePicDB->PictureWidth(HintFrame);
  const int32_t ph = Se_CachePicDB->PictureHeight(HintFrame);
  if (pw < kCorner || ph < kCorner) return;
  auto piece = [&](int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    // Drops empty pieces, such as the last strip when the span divides evenly.
    if (w > 0 && h > 0) Se_CachePicDB->DrawPartMasked(HintFrame, x, y, TRect{sx, sy, sx + w, sy + h});
  };
  const int32_t l = Rect.Left, t = Rect.Top, r = Rect.Right, b = Rect.Bottom;
  piece(l, t, 0, 0, kCorner, kCorner);
  piece(r - kCorner, t, pw - kCorner, 0, kCorner, kCorner);
  piece(r - kCorner, b - kCorner, pw - kCorner, ph - kCorner, kCorner, kCorner);
  piece(l, b - kCorner, 0, ph - kCorner, kCorner, kCorner);

  // A frame picture of 20 px or less has no middle to repeat.
  const int32_t stepX = pw - 2 * kCorner;
  const int32_t spanX = r - l - 2 * kCorner;
  if (stepX > 0 && spanX > 0) {
    // A 30-px frame picture has a 10-px middle; a 75-px box leaves 55 px to fill, so five whole
    // strips and one of 5 px are drawn.
    const int32_t whole = spanX / stepX;
    for (int32_t i = 0; i <= whole; ++i) {
      const int32_t w = i < whole ? stepX : spanX % stepX;
      piece(l + kCorner + i * stepX, t, kCorner, 0, w, kCorner);
      piece(l + kCorner + i * stepX, b - kCorner, kCorner, ph - kCorner, w, kCorner);
    }
  }
  const int32_t stepY = ph - 2 * kCorner;
  // One line gives a 24-px box and so a 4-px span, filled by a single cut strip on each side.
  const int32_t spanY = b - t - 2 * kCorner;
  if (stepY > 0 && spanY > 0) {
    const int32_t whole = spanY / stepY;
    for (int32_t j = 0; j <= whole; ++j) {
      const int32_t h = j < whole ? stepY : spanY % stepY;
      piece(l, t + kCorner + j * stepY, 0, kCorner, kCorner, h);
      piece(r - kCorner, t + kCorner + j * stepY, pw - kCorner, kCorner, kCorner, h);
    }
  }
}
