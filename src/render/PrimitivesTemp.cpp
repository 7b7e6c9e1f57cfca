// Plain stand-ins for the pixel primitives the picture store draws with, until they land.
#include <algorithm>

#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Surface16.h"

namespace {

// Moves the target's bounds into source coordinates and intersects them with the source rectangle.
// With X = -10 and a source from 0 to 32, the visible part starts at column 10 and dx becomes 0.
// On false, dx and dy are not set.
bool Clip(int32_t dw, int32_t dh, int32_t X, int32_t Y, const TRect& s, TRect& out, int32_t& dx,
          int32_t& dy) {
  const TRect area{s.Left - X, s.Top - Y, s.Left - X + dw, s.Top - Y + dh};
  if (!IntersectRect(out, area, s)) return false;
  dx = out.Left - s.Left + X;
  dy = out.Top - s.Top + Y;
  return true;
}

// Calls fn for each visible pixel with the target pixel, the source pixel and the source pixel's
// index. That index counts sp / 2 pixels a row, since the pitch is in bytes, so it includes any
// row padding.
template <typename Fn>
void Placed(int32_t dw, int32_t dh, uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp, int32_t X,
            int32_t Y, const TRect& r, Fn fn) {
  TRect c;
  int32_t dx, dy;
  if (!Clip(dw, dh, X, Y, r, c, dx, dy)) return;
  for (int32_t y = c.Top; y < c.Bottom; ++y)
    for (int32_t x = c.Left; x < c.Right; ++x)
      fn(RowAt(d, dp, dy + y - c.Top)[dx + x - c.Left], RowAt(s, sp, y)[x], size_t(y) * (sp / 2) + x);
}

// Takes the source pixel under the centre of each target pixel, with no blending. Shrinking 4
// pixels to 2 reads columns 1 and 3; doubling 2 to 4 reads 0, 0, 1, 1. The position stays below sw
// and sh, but nothing is clipped, so both rectangles must lie inside their pictures.
template <typename T, typename Fn>
void Stretch(T* d, const T* s, int32_t dp, int32_t sp, const TRect& dr, const TRect& sr, Fn fn) {
  const int64_t sw = sr.Right - sr.Left, sh = sr.Bottom - sr.Top, dw = dr.Right - dr.Left,
                dh = dr.Bottom - dr.Top;
  // Empty or inverted rectangles draw nothing, which also keeps the divisions below from dividing
  // by zero.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  for (int64_t j = 0; j < dh; ++j) {
    const int64_t sy = sr.Top + (2 * j + 1) * sh / (2 * dh);
    for (int64_t i = 0; i < dw; ++i) {
      const int64_t sx = sr.Left + (2 * i + 1) * sw / (2 * dw);
      fn(RowAt(d, dp, int32_t(dr.Top + j))[dr.Left + i], RowAt(s, sp, int32_t(sy))[sx]);
    }
  }
}

}  // namespace

// Nothing is clipped here: the caller must make sure the rectangle fits both the source and the
// target.
void CopyRect16(uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp, int32_t X, int32_t Y,
                const TRect& r) {
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      RowAt(d, dp, Y + y - r.Top)[X + x - r.Left] = RowAt(s, sp, y)[x];
}
void CopyRectClipped16(int32_t dw, int32_t dh, uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp,
                       int32_t X, int32_t Y, const TRect& r) {
  Placed(dw, dh, d, s, dp, sp, X, Y, r, [](uint16_t& o, uint16_t i, size_t) { o = i; });
}
void CopyRectKeyed16(int32_t dw, int32_t dh, uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp,
                     int32_t X, int32_t Y, const TRect& r) {
  Placed(dw, dh, d, s, dp, sp, X, Y, r, [](uint16_t& o, uint16_t i, size_t) {
    if (i != KeyColor) o = i;
  });
}
void StretchRect16(uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp, const TRect& dr, const TRect& sr) {
  Stretch(d, s, dp, sp, dr, sr, [](uint16_t& o, uint16_t i) { o = i; });
}
void StretchRectKeyed16(uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp, const TRect& dr,
                        const TRect& sr) {
  Stretch(d, s, dp, sp, dr, sr, [](uint16_t& o, uint16_t i) {
    if (i != KeyColor) o = i;
  });
}
// There is no key test, so every byte value is copied, zero included.
void StretchRect8(uint8_t* d, const uint8_t* s, int32_t dp, int32_t sp, const TRect& dr, const TRect& sr) {
  Stretch(d, s, dp, sp, dr, sr, [](uint8_t& o, uint8_t i) { o = i; });
}
void BlendRectKeyed16(int32_t dw, int32_t dh, uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp,
                      int32_t X, int32_t Y, const TRect& r, uint16_t Level) {
  const int L = Level > 256 ? 256 : Level;
  Placed(dw, dh, d, s, dp, sp, X, Y, r, [L](uint16_t& o, uint16_t i, size_t) {
    if (i == KeyColor) return;
    // Adding 64 keeps the product from going negative, and L >> 2 takes that bias off again. For
    // target 10, source 20 and L = 128 this is 10 + 37 - 32 = 15. Results stay between the two
    // channel values, so packing needs no masks.
    auto ch = [L](int dc, int sc) { return dc + (((sc + 64 - dc) * L) >> 8) - (L >> 2); };
    o = uint16_t(ch(o >> 11, i >> 11) << 11 | ch((o >> 5) & 63, (i >> 5) & 63) << 5 | ch(o & 31, i & 31));
  });
}
void AddRectKeyed16(int32_t dw, int32_t dh, uint16_t* d, const uint16_t* s, int32_t dp, int32_t sp, int32_t X,
                    int32_t Y, const TRect& r, uint16_t Level) {
  const uint32_t L = Level > 256 ? 256 : Level;
  Placed(dw, dh, d, s, dp, sp, X, Y, r, [L](uint16_t& o, uint16_t i, size_t) {
    if (i == KeyColor) return;
    const uint32_t D = o;
    // Level 32 adds the whole source. D goes in unmasked, so its green and blue bits act as the
    // fraction: a source red of 1 at level 16 is half a step, and raises red only when the
    // target's green is 32 or more.
    const uint32_t red = std::min<uint32_t>(31, (std::min<uint32_t>((i >> 11) * L, 1023) * 64 + D) >> 11);
    const uint32_t green = std::min<uint32_t>(
        63, (std::min<uint32_t>(((i >> 5) & 63) * L, 2047) * 32 + ((D * 32) & 0xFFFF)) >> 10);
    const uint32_t blue =
        std::min<uint32_t>(31, (std::min<uint32_t>((i & 31) * L, 1023) * 64 + (D & 31) * 2048) >> 11);
    o = uint16_t(red << 11 | green << 5 | blue);
  });
}
// The alpha map must have the source's row width, padding included, because it is read at the
// source pixel's index. Its bytes must be 0 to 31, or inv goes negative. There is no key colour
// here.
void BlendRectAlphaMap16(int32_t dw, int32_t dh, uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t dp,
                         int32_t sp, int32_t X, int32_t Y, const TRect& r) {
  Placed(dw, dh, d, s, dp, sp, X, Y, r, [a](uint16_t& o, uint16_t i, size_t at) {
    const int al = a[at], inv = 31 - al;
    const int red = (((i >> 11) * al + (o >> 11) * inv) * 17) >> 9;
    // Green is mixed in five bits and the smaller shift brings it back to six, so at full alpha a
    // source green of 40 comes out as 41.
    const int green = ((((i >> 6) & 31) * al + ((o >> 6) & 31) * inv) * 17) >> 8;
    const int blue = (((i & 31) * al + (o & 31) * inv) * 17) >> 9;
    o = uint16_t(red << 11 | green << 5 | blue);
  });
}
