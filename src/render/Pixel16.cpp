/*
 * Draws into 5-6-5 buffers in memory and converts the finished buffer to the display's pixel
 * format. Placed copies and value fills first go through one clipping function, which yields the
 * visible source part and its landing point, and then work row by row with byte pitches. Stretches
 * share one template that maps each destination pixel to a source index without clipping.
 * Inclusive fills, tints and frames clamp their rectangle to the buffer instead. The keyed
 * routines read the global KeyColor when they are called, so it must be set beforehand.
 */
#include "render/Pixel16.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/PixelMath.h"
#include "render/PixelRoutines.h"
#include "render/Surface16.h"

uint32_t MakeARGB(uint32_t Alpha, uint32_t Red, uint32_t Green, uint32_t Blue) {
  return ((Alpha & 0xFF) << 24) | ((Red & 0xFF) << 16) | ((Green & 0xFF) << 8) | (Blue & 0xFF);
}

uint32_t ColorToARGB(uint32_t Alpha, TColor Color) {
  // TColor keeps red in its low byte and ARGB keeps blue there, so the two swap ends: 0x000000FF
  // with Alpha 255 becomes 0xFFFF0000.
  return MakeARGB(Alpha, Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

uint16_t ColorTo565(TColor Color) {
  const uint32_t r = Color & 0xFF, g = (Color >> 8) & 0xFF, b = (Color >> 16) & 0xFF;
  // Low bits are cut off, not rounded, and the top byte of Color is ignored: 0x00FF8000 (blue 255,
  // green 128) gives 0x041F.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Alpha is dropped without blending. Red sits in bits 16 to 23 here, the reverse of ColorTo565.
uint16_t ARGBTo565(uint32_t Argb) {
  const uint32_t r = (Argb >> 16) & 0xFF, g = (Argb >> 8) & 0xFF, b = Argb & 0xFF;
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

bool ClipPlacedSource(int32_t DstWidth, int32_t DstHeight, int32_t X, int32_t Y, const TRect& SrcRect,
                      PlacedClip& out) {
  // In 64 bits so that far-off placements cannot overflow.
  const int64_t areaLeft = int64_t{SrcRect.Left} - X, areaTop = int64_t{SrcRect.Top} - Y;
  // The destination is moved into source coordinates and intersected with SrcRect. A 50 x 50
  // source from (0, 0), placed at (-10, 80) on a 100 x 100 destination, keeps columns 10 to 49 and
  // rows 0 to 19 and lands at (0, 80).
  const int64_t left = std::max<int64_t>(areaLeft, SrcRect.Left);
  const int64_t top = std::max<int64_t>(areaTop, SrcRect.Top);
  const int64_t right = std::min<int64_t>(areaLeft + DstWidth, SrcRect.Right);
  const int64_t bottom = std::min<int64_t>(areaTop + DstHeight, SrcRect.Bottom);
  // Nothing visible: out is left untouched. Only the destination bounds are tested, so SrcRect
  // itself must lie inside the source buffer.
  if (left >= right || top >= bottom) return false;
  out.Src = TRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
  out.DstX = int32_t(left - SrcRect.Left + X);
  out.DstY = int32_t(top - SrcRect.Top + Y);
  return true;
}

// Rows up to this many pixels are copied inline by CopyRectClipped16.
constexpr int32_t kShortCopy = 32;

void CopyRect16(uint16_t* DstPixels, const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                int32_t DstX, int32_t DstY, const TRect& SrcRect) {
  const int32_t w = SrcRect.Right - SrcRect.Left, h = SrcRect.Bottom - SrcRect.Top;
  // A negative width would turn into an enormous byte count in the memcpy below.
  if (w <= 0 || h <= 0) return;
  for (int32_t row = 0; row < h; ++row)
    std::memcpy(RowAt(DstPixels, DstPitch, DstY + row) + DstX,
                RowAt(SrcPixels, SrcPitch, SrcRect.Top + row) + SrcRect.Left, size_t(w) * 2);
}

void CopyRectClipped16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                       int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  PlacedClip c;
  if (!ClipPlacedSource(DstWidth, DstHeight, X, Y, SrcRect, c)) return;
  const int32_t w = c.Src.Right - c.Src.Left;
  // The clip is already done, so the unclipped copy can take the rectangle as it is.
  if (w > kShortCopy) return CopyRect16(DstPixels, SrcPixels, DstPitch, SrcPitch, c.DstX, c.DstY, c.Src);
  // Narrow pieces (window edges, bar tracks): a call to memcpy per row costs more than the row, so
  // rows of 8 or more pixels go in 16-byte moves, the last one ending at the row's end.
  for (int32_t y = c.Src.Top; y < c.Src.Bottom; ++y) {
    uint16_t* d = RowAt(DstPixels, DstPitch, c.DstY + y - c.Src.Top) + c.DstX;
    const uint16_t* s = RowAt(SrcPixels, SrcPitch, y) + c.Src.Left;
    if (w < 8) {
      for (int32_t i = 0; i < w; ++i) d[i] = s[i];
      continue;
    }
    // For w = 20 the loop moves pixels 0 to 15 and the last move covers 12 to 19. Pixels 12 to 15
    // are written twice with the same values, and nothing is written past the row's end.
    for (int32_t i = 0; i < w - 8; i += 8) __builtin_memcpy(d + i, s + i, 16);
    __builtin_memcpy(d + w - 8, s + w - 8, 16);
  }
}

void CopyRectKeyed16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                     int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  PlacedClip c;
  if (!ClipPlacedSource(DstWidth, DstHeight, X, Y, SrcRect, c)) return;
  // The row routine is fetched once per call, so all rows of one copy go through the same
  // implementation.
  const auto row = ActivePixelRoutines().KeyedRow;
  const int32_t w = c.Src.Right - c.Src.Left;
  for (int32_t y = c.Src.Top; y < c.Src.Bottom; ++y)
    row(RowAt(DstPixels, DstPitch, c.DstY + y - c.Src.Top) + c.DstX,
        RowAt(SrcPixels, SrcPitch, y) + c.Src.Left, w, KeyColor);
}

namespace {

// Steps through source indices so that destination index i reads
// floor((2i + 1) * srcLen / (2 * dstLen)): nearest neighbour at each pixel's centre.
class CentreStepper {
 public:
  // Index and remainder start at srcLen / (2 * dstLen), the centre of pixel 0, and each step adds
  // srcLen / dstLen in whole and remaining parts. Lengths 5 and 3 give indices 0, 2, 4. dstLen
  // must not be 0; the index stays below srcLen for the first dstLen positions.
  CentreStepper(int32_t srcLen, int32_t dstLen)
      : twoDst_(int64_t{dstLen} * 2),
        index_(srcLen / twoDst_),
        rem_(srcLen % twoDst_),
        whole_(srcLen / dstLen),
        part_((int64_t{srcLen} * 2) % twoDst_) {}
  int64_t Index() const { return index_; }
  void Next() {
    index_ += whole_;
    rem_ += part_;
    // Both remainders are below twoDst_, so their sum holds at most one extra step and a single
    // subtraction is enough.
    if (rem_ >= twoDst_) {
      rem_ -= twoDst_;
      ++index_;
    }
  }

 private:
  // Members are initialised in this order, and the others divide by twoDst_, so it has to stay
  // first.
  int64_t twoDst_, index_, rem_, whole_, part_;
};

// Plain: write is a copy, so rows of the same width are copied whole.
template <bool Plain, typename T, typename Write>
void Stretch(T* DstPixels, const T* SrcPixels, int32_t DstPitch, int32_t SrcPitch, const TRect& DstRect,
             const TRect& SrcRect, Write write) {
  const int32_t sw = SrcRect.Right - SrcRect.Left, sh = SrcRect.Bottom - SrcRect.Top;
  const int32_t dw = DstRect.Right - DstRect.Left, dh = DstRect.Bottom - DstRect.Top;
  // Also keeps zero lengths away from the divisions in CentreStepper.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  if (Plain && sw == dw) {
    CentreStepper rows(sh, dh);
    for (int32_t j = 0; j < dh; ++j, rows.Next())
      std::memcpy(RowAt(DstPixels, DstPitch, DstRect.Top + j) + DstRect.Left,
                  RowAt(SrcPixels, SrcPitch, SrcRect.Top + int32_t(rows.Index())) + SrcRect.Left,
                  size_t(dw) * sizeof(T));
    return;
  }
  // The column of each destination pixel, worked out once: the rows then only gather.
  thread_local std::vector<int32_t> columns;
  // The vector lives on between calls, so a stretch no wider than earlier ones on this thread
  // allocates nothing; each thread has its own.
  columns.resize(size_t(dw));
  CentreStepper cols(sw, dw);
  for (int32_t i = 0; i < dw; ++i, cols.Next()) columns[size_t(i)] = int32_t(cols.Index());
  const int32_t* col = columns.data();
  CentreStepper rows(sh, dh);
  // Four rows at a time share each column read.
  constexpr int32_t kBand = 4;
  const T* src[kBand];
  T* dst[kBand];
  int32_t j = 0;
  for (; j + kBand <= dh; j += kBand) {
    // The same row stepper runs through the bands and on into the loop for leftover rows: with dh
    // = 10, two bands take rows 0 to 7 and that loop takes 8 and 9.
    for (int32_t b = 0; b < kBand; ++b, rows.Next()) {
      src[b] = RowAt(SrcPixels, SrcPitch, SrcRect.Top + int32_t(rows.Index())) + SrcRect.Left;
      dst[b] = RowAt(DstPixels, DstPitch, DstRect.Top + j + b) + DstRect.Left;
    }
    for (int32_t i = 0; i < dw; ++i) {
      const int32_t c = col[i];
      for (int32_t b = 0; b < kBand; ++b) write(dst[b][i], src[b][c]);
    }
  }
  for (; j < dh; ++j, rows.Next()) {
    const T* s = RowAt(SrcPixels, SrcPitch, SrcRect.Top + int32_t(rows.Index())) + SrcRect.Left;
    T* d = RowAt(DstPixels, DstPitch, DstRect.Top + j) + DstRect.Left;
    for (int32_t i = 0; i < dw; ++i) write(d[i], s[col[i]]);
  }
}

}  // namespace

void StretchRect16(uint16_t* DstPixels, const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                   const TRect& DstRect, const TRect& SrcRect) {
  Stretch<true>(DstPixels, SrcPixels, DstPitch, SrcPitch, DstRect, SrcRect,
                [](uint16_t& d, uint16_t s) { d = s; });
}

void StretchRectKeyed16(uint16_t* DstPixels, const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                        const TRect& DstRect, const TRect& SrcRect) {
  const uint16_t key = KeyColor;
  // Not Plain even at equal widths: copying whole rows would overwrite the destination under
  // key-coloured pixels.
  Stretch<false>(DstPixels, SrcPixels, DstPitch, SrcPitch, DstRect, SrcRect, [key](uint16_t& d, uint16_t s) {
    if (s != key) d = s;
  });
}

// Moves 8-bit values unchanged and never mixes them, so palette indices survive the stretch.
void StretchRect8(uint8_t* DstPixels, const uint8_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                  const TRect& DstRect, const TRect& SrcRect) {
  Stretch<true>(DstPixels, SrcPixels, DstPitch, SrcPitch, DstRect, SrcRect,
                [](uint8_t& d, uint8_t s) { d = s; });
}

namespace {

void SwapReversed(TRect& r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
}

// Clamps an inclusive rectangle to the buffer; false when nothing of it is inside.
bool ClampInclusive(int32_t Width, int32_t Height, TRect& r) {
  if (r.Left >= Width || r.Right < 0 || r.Top >= Height || r.Bottom < 0) return false;
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, Width - 1);
  r.Bottom = std::min(r.Bottom, Height - 1);
  // Can still fail for a buffer without area: with Width 0, Right becomes -1 while Left is 0.
  return r.Left <= r.Right && r.Top <= r.Bottom;
}

void FillInclusive(uint16_t* Pixels, int32_t Pitch, const TRect& r, uint16_t value) {
  for (int32_t y = r.Top; y <= r.Bottom; ++y)
    std::fill_n(RowAt(Pixels, Pitch, y) + r.Left, r.Right - r.Left + 1, value);
}

}  // namespace

void FillRect16(int32_t Width, int32_t Height, uint16_t* Pixels, TRect& Rect, TColor Color) {
  const uint16_t value = ColorTo565(Color);
  SwapReversed(Rect);
  // Clamping works on a copy: the caller sees its edges swapped into order but not cut to the
  // buffer, even when nothing is drawn.
  TRect r = Rect;
  if (!ClampInclusive(Width, Height, r)) return;
  FillInclusive(Pixels, Width * 2, r, value);
}

void FillRectValue16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch,
                     uint16_t Value, int32_t X, int32_t Y, const TRect& Rect) {
  PlacedClip c;
  // Unlike in FillRect16, Right and Bottom are exclusive here: (0, 0, 10, 10) fills 10 x 10
  // pixels, where FillRect16 fills 11 x 11.
  if (!ClipPlacedSource(DstWidth, DstHeight, X, Y, Rect, c)) return;
  const int32_t w = c.Src.Right - c.Src.Left;
  for (int32_t row = 0; row < c.Src.Bottom - c.Src.Top; ++row)
    std::fill_n(RowAt(DstPixels, DstPitch, c.DstY + row) + c.DstX, w, Value);
}

void TintRect16(int32_t Width, int32_t Height, uint16_t* Pixels, TRect& Rect, TColor Color) {
  namespace pm = pixel_math;
  const uint16_t c = ColorTo565(Color);
  const int cr = pm::Red(c), cg = pm::Green(c), cb = pm::Blue(c);
  SwapReversed(Rect);
  TRect r = Rect;
  if (!ClampInclusive(Width, Height, r)) return;
  for (int32_t y = r.Top; y <= r.Bottom; ++y) {
    uint16_t* row = RowAt(Pixels, Width * 2, y);
    for (int32_t x = r.Left; x <= r.Right; ++x) {
      const uint16_t p = row[x];
      // Each channel becomes the mean of pixel and tint, rounded down, so tinting the same area
      // again moves it closer to the colour.
      row[x] = pm::Pack((pm::Red(p) + cr) >> 1, (pm::Green(p) + cg) >> 1, (pm::Blue(p) + cb) >> 1);
    }
  }
}

void OutlineRect16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch, TColor Color,
                   int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  const uint16_t value = ColorTo565(Color);
  // Summed in 64 bits, as X + Width may exceed the 32-bit range.
  const int64_t right = int64_t{X} + Width, bottom = int64_t{Y} + Height;
  const int64_t cl = std::max<int64_t>(X, 0), ct = std::max<int64_t>(Y, 0);
  const int64_t cr = std::min<int64_t>(right, DstWidth), cb = std::min<int64_t>(bottom, DstHeight);
  if (cl >= cr || ct >= cb) return;
  const TRect c{int32_t(cl), int32_t(ct), int32_t(cr) - 1, int32_t(cb) - 1};  // inclusive
  // An edge is drawn only if clipping left it in place. With X = -5 and Width = 20 the left edge
  // is outside and is not redrawn at column 0, while the right edge appears at column 14 if the
  // destination is that wide.
  if (ct == Y) FillInclusive(DstPixels, DstPitch, TRect{c.Left, c.Top, c.Right, c.Top}, value);
  if (cb == bottom) FillInclusive(DstPixels, DstPitch, TRect{c.Left, c.Bottom, c.Right, c.Bottom}, value);
  if (cl == X) FillInclusive(DstPixels, DstPitch, TRect{c.Left, c.Top, c.Left, c.Bottom}, value);
  if (cr == right) FillInclusive(DstPixels, DstPitch, TRect{c.Right, c.Top, c.Right, c.Bottom}, value);
}

void FrameRect16(int32_t Width, int32_t Height, uint16_t* Pixels, TRect Rect, TColor Color,
                 uint16_t Thickness) {
  const uint16_t value = ColorTo565(Color);
  // Reversed edges first, as the fills do, so the test below sees the real rectangle.
  SwapReversed(Rect);
  if (!(Rect.Right >= 0 && Rect.Left < Width && Rect.Bottom >= 0 && Rect.Top < Height)) return;
  const int64_t t = Thickness;
  auto band = [&](int64_t l, int64_t tp, int64_t r, int64_t b) {
    TRect band{int32_t(std::clamp<int64_t>(l, INT32_MIN, INT32_MAX)),
               int32_t(std::clamp<int64_t>(tp, INT32_MIN, INT32_MAX)),
               int32_t(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX)),
               int32_t(std::clamp<int64_t>(b, INT32_MIN, INT32_MAX))};
    // A Thickness of 0 makes every band end before it starts, so it is dropped here and no frame
    // appears.
    if (band.Left > band.Right || band.Top > band.Bottom) return;
    if (ClampInclusive(Width, Height, band)) FillInclusive(Pixels, Width * 2, band, value);
  };
  const int64_t l = Rect.Left, tp = Rect.Top, r = Rect.Right, b = Rect.Bottom;
  // Bands stop at the opposite edge, so a thickness larger than the rectangle fills it and does
  // not spill out. Top 10, bottom 20 and thickness 3 give rows 10 to 12 and 18 to 20. The corners
  // are painted twice, which does no harm with a solid colour.
  band(l, tp, r, std::min(tp + t - 1, b));
  band(l, std::max(b - t + 1, tp), r, b);
  band(l, tp, std::min(l + t - 1, r), b);
  band(std::max(r - t + 1, l), tp, r, b);
}

namespace {

void PresentRows(int32_t width, int32_t height, void* SurfPixels, int32_t SurfPitch, int32_t BitCount,
                 const uint16_t* SrcPixels, int32_t SrcPitch) {
  if (width <= 0 || height <= 0) return;
  const PixelRoutines& r = ActivePixelRoutines();
  uint8_t* surf = static_cast<uint8_t*>(SurfPixels);
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t* src = RowAt(SrcPixels, SrcPitch, y);
    uint8_t* dst = RowAt(surf, SurfPitch, y);
    switch (BitCount) {
      case 15:
        r.Present15Row(reinterpret_cast<uint16_t*>(dst), src, width);
        break;
      case 16:
        // The surface has the buffer's own layout here, so the rows need no conversion; the
        // pitches may still differ.
        std::memcpy(dst, src, size_t(width) * 2);
        break;
      case 24:
        for (int32_t x = 0; x < width; ++x) {
          // Bytes go out lowest first, three per pixel, so the fourth byte of the converted value
          // is never written.
          const uint32_t v = pixel_math::ToBgr0(src[x]);
          dst[x * 3] = uint8_t(v);
          dst[x * 3 + 1] = uint8_t(v >> 8);
          dst[x * 3 + 2] = uint8_t(v >> 16);
        }
        break;
      case 32:
        r.Present32Row(dst, src, width);
        break;
      default:
        return;
    }
  }
}

}  // namespace

// Width and Height are not checked against the surface, which must be at least that large.
void PresentBuffer(int32_t Width, int32_t Height, void* SurfPixels, const uint16_t* SrcPixels,
                   int32_t BitCount, int32_t SurfPitch, int32_t SrcPitch) {
  PresentRows(Width, Height, SurfPixels, SurfPitch, BitCount, SrcPixels, SrcPitch);
}

void PresentBufferRect(int32_t SurfWidth, int32_t SurfHeight, void* SurfPixels, int32_t SurfPitch,
                       int32_t BitCount, const uint16_t* SrcPixels, int32_t SrcPitch, int32_t Width,
                       int32_t Height) {
  // The smaller size wins in each direction, and a zero or negative result draws nothing.
  PresentRows(std::min(SurfWidth, Width), std::min(SurfHeight, Height), SurfPixels, SurfPitch, BitCount,
              SrcPixels, SrcPitch);
}

void DonePixelEngine() {}
