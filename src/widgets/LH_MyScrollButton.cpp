/*
 * Draws a slider with a gauge and passes input on to TSe_ScrollButton only while InputEnabled is
 * set. Paint lets the base class draw first, lays the gauge over it and then builds the thumb
 * again with Piece, so the gauge does not cover it.
 */
#include "widgets/LH_MyScrollButton.h"

#include "render/Se_CachePicDB.h"

void TLH_MyScrollButton::SetFillPicture(const std::string& PictureName) {
  FillPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
}

// The width is the position in percent, one pixel for each: 30 of 120 gives 25, with fractions
// dropped.
int32_t TLH_MyScrollButton::FillWidth() const {
  // Owners set a range first; an empty one draws no gauge instead of dividing by zero.
  return Count > 0 ? Position * 100 / Count : 0;
}

void TLH_MyScrollButton::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (InputEnabled) TSe_ScrollButton::LeftMouseUp(Shift, PointX, PointY);
}
void TLH_MyScrollButton::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (InputEnabled) TSe_ScrollButton::LeftMouseDown(Shift, PointX, PointY);
}
void TLH_MyScrollButton::MouseMove(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (InputEnabled) TSe_ScrollButton::MouseMove(Shift, PointX, PointY);
}
// With input off, Handled keeps the value it came in with.
void TLH_MyScrollButton::MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (InputEnabled) TSe_ScrollButton::MouseWheelDown(Shift, MousePos, Handled);
}
void TLH_MyScrollButton::MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (InputEnabled) TSe_ScrollButton::MouseWheelUp(Shift, MousePos, Handled);
}
void TLH_MyScrollButton::KeyDown(uint16_t& Key, uint32_t Shift) {
  if (InputEnabled) TSe_ScrollButton::KeyDown(Key, Shift);
}
void TLH_MyScrollButton::KeyUp(uint16_t& Key, uint32_t Shift) {
  if (InputEnabled) TSe_ScrollButton::KeyUp(Key, Shift);
}

void TLH_MyScrollButton::Piece(int32_t AtX, int32_t AtY, int32_t SourceX, int32_t SourceY, int32_t PieceWidth,
                               int32_t PieceHeight) {
  // The size test also absorbs the empty remainder Paint passes when the middle fits exactly.
  if (ThumbPicture < 0 || !Se_CachePicDB || PieceWidth <= 0 || PieceHeight <= 0) return;
  Se_CachePicDB->DrawPart(ThumbPicture, AtX, AtY,
                          TRect{SourceX, SourceY, SourceX + PieceWidth, SourceY + PieceHeight});
}

void TLH_MyScrollButton::Paint() {
  TSe_ScrollButton::Paint();
  if (!Visible || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  const int32_t fill = FillWidth();
  if (FillPicture >= 0 && fill > 0)
    Se_CachePicDB->DrawPart(FillPicture, at.X + 3, at.Y + 3, TRect{0, 0, fill, 10});
  // The thumb again, over the gauge.
  const int32_t cap = ThumbCap;
  // Thumb states are rows of ThumbHeight: at height 13, state 2 starts 26 below ThumbSrcY.
  const int32_t row = ThumbSrcY + ThumbState * ThumbHeight;
  const int32_t x = at.X + ThumbOffset, y = at.Y + (Height - ThumbHeight) / 2;
  Piece(x, y, ThumbSrcX, row, cap, ThumbHeight);
  // ThumbWidth 40 with cap 10 leaves a middle of 20. A ThumbLength of 75 leaves 55 to fill: two
  // full copies, then 15 px at x + 50, right before the end cap.
  const int32_t middle = ThumbWidth - 2 * cap, length = ThumbLength - 2 * cap;
  // The middle is a divisor below, so it must be above zero.
  if (middle > 0 && length > 0) {
    for (int32_t i = 0; i < length / middle; ++i)
      Piece(x + cap + i * middle, y, ThumbSrcX + cap, row, middle, ThumbHeight);
    const int32_t rest = length % middle;
    Piece(x + ThumbLength - rest - cap, y, ThumbSrcX + cap, row, rest, ThumbHeight);
  }
  Piece(x + ThumbLength - cap, y, ThumbSrcX + ThumbWidth - cap, row, cap, ThumbHeight);
}
