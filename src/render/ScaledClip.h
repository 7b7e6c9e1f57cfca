#pragma once
#include <cstdint>

#include "render/Rect.h"

// Clips a scaled draw to a destination of DstWidth x DstHeight, moving the source edges by the
// matching amount. Returns the steps of 1/100 source pixel per destination pixel through stepX and
// stepY, or false when the rectangles are empty or nothing is left to draw.
inline bool ClipScaledDraw(int32_t DstWidth, int32_t DstHeight, TRect& DstRect, TRect& SrcRect,
                           int64_t& stepX, int64_t& stepY) {
  const int64_t sw = int64_t{SrcRect.Right} - SrcRect.Left, sh = int64_t{SrcRect.Bottom} - SrcRect.Top;
  const int64_t dw = int64_t{DstRect.Right} - DstRect.Left, dh = int64_t{DstRect.Bottom} - DstRect.Top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
  stepX = sw * 100 / dw;
  stepY = sh * 100 / dh;
  if (DstRect.Left < 0) {
    SrcRect.Left += int32_t(-int64_t{DstRect.Left} * sw / dw);
    DstRect.Left = 0;
  }
  if (DstRect.Top < 0) {
    SrcRect.Top += int32_t(-int64_t{DstRect.Top} * sh / dh);
    DstRect.Top = 0;
  }
  if (DstRect.Right > DstWidth) {
    SrcRect.Right -= int32_t((int64_t{DstRect.Right} - DstWidth) * sw / dw);
    DstRect.Right = DstWidth;
  }
  if (DstRect.Bottom > DstHeight) {
    SrcRect.Bottom -= int32_t((int64_t{DstRect.Bottom} - DstHeight) * sh / dh);
    DstRect.Bottom = DstHeight;
  }
  return !IsRectEmpty(DstRect) && !IsRectEmpty(SrcRect);
}
