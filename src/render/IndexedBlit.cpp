/*
 * Draws 8-bit palette pictures onto a 16-bit surface in eight orientations and four blend kinds,
 * and resizes such pictures. The public draw calls go through Draw to a table of template
 * instances, one for each orientation and kind. An instance places the picture, clips it against
 * the surface and hands runs of index bytes to the active pixel routines, which write the pixels.
 * Upright orientations pass picture rows directly; turned ones first gather columns into a small
 * buffer.
 */
#include "render/IndexedBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "render/BlendEngine.h"
#include "render/Pixel16.h"
#include "render/PixelRoutines.h"

// Clearing the pointer makes a second call harmless and makes Drawable refuse the picture; Size,
// Width and Height keep their values.
void FreeIndexedPicture(rIndexedPicture& Picture) {
  std::free(Picture.Pixels);
  Picture.Pixels = nullptr;
}

namespace {

// Also the length of the column table that ScaleIndexedPicture keeps on the stack, about 20 KB.
constexpr int32_t kMaxScaledSide = 5001;

// A picture whose index bytes really cover Width x Height.
bool Drawable(const rIndexedPicture& p) {
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the test.
  return p.Size > 0 && p.Pixels != nullptr && p.Width > 0 && p.Height > 0 &&
         int64_t{p.Width} * p.Height <= p.Size;
}

template <int Orientation, int Kind>
void DrawIndexed(const rIndexedPicture& pic, rSurface16& target, int32_t X, int32_t Y,
                 const uint16_t* palette, uint8_t level, uint8_t useOffsets) {
  if (!Drawable(pic) || target.Pixels == nullptr || palette == nullptr) return;
  // Levels near the ends and the middle take cheaper routes: up to 5 draws nothing, 250 and above
  // is a plain copy, 123 to 133 is the half blend. The rest reach the level row routine as a 5-bit
  // weight, so 200 becomes 200 >> 3 = 25.
  if constexpr (Kind == ikLevel) {
    if (level <= 5) return;
    if (level >= 250) return DrawIndexed<Orientation, ikCopy>(pic, target, X, Y, palette, level, useOffsets);
    if (level >= 123 && level <= 133)
      return DrawIndexed<Orientation, ikHalf>(pic, target, X, Y, palette, level, useOffsets);
  }
  constexpr bool turned = Orientation >= 4;
  const int64_t W = pic.Width, H = pic.Height;
  // Lower-case w and h are the size on the surface, upper-case W and H the size of the picture;
  // they swap for turned orientations. All are 64-bit so that adding them to any anchor cannot
  // overflow.
  const int64_t w = turned ? H : W, h = turned ? W : H;
  int64_t x0 = X, y0 = Y;
  // A reversed axis places picture column c at X - OffsetX - c instead of X + OffsetX + c. With W
  // = 10, OffsetX = -4 and X = 100 the normal form covers 96 to 105 and the mirrored one 95 to
  // 104, with column 0 at 104. Turned forms use OffsetY across and OffsetX down.
  if (useOffsets == 1) {
    const int64_t ox = pic.OffsetX, oy = pic.OffsetY;
    switch (Orientation) {
      case 0:
        x0 = X + ox, y0 = Y + oy;
        break;
      case 1:
        x0 = X + 1 - W - ox, y0 = Y + oy;
        break;
      case 2:
        x0 = X + ox, y0 = Y + 1 - H - oy;
        break;
      case 3:
        x0 = X + 1 - W - ox, y0 = Y + 1 - H - oy;
        break;
      case 4:
        x0 = X + oy, y0 = Y + ox;
        break;
      case 5:
        x0 = X + 1 - H - oy, y0 = Y + ox;
        break;
      case 6:
        x0 = X + oy, y0 = Y + 1 - W - ox;
        break;
      default:
        x0 = X + 1 - H - oy, y0 = Y + 1 - W - ox;
        break;
    }
  }
  // Past this test at least one pixel is visible, so the inclusive bounds below are never crossed
  // and the row counts are at least 1.
  if (x0 >= target.Width || y0 >= target.Height || x0 + w - 1 < 0 || y0 + h - 1 < 0) return;
  const int64_t left = std::max<int64_t>(x0, 0), top = std::max<int64_t>(y0, 0);
  const int64_t right = std::min<int64_t>(x0 + w - 1, target.Width - 1);
  const int64_t bottom = std::min<int64_t>(y0 + h - 1, target.Height - 1);
  const PixelLayout& lay = EngineLayout();
  const pixel_math::IndexedMasks masks{lay.HalfMask, lay.RedMask, lay.GreenMask, lay.BlueMask,
                                       lay.SpreadMask};
  const PixelRoutines& rows = ActivePixelRoutines();
  const int a = level >> 3;
  // Along a destination row u grows; the picture index moves by `step`.
  constexpr bool colReversed = Orientation == 1 || Orientation == 3 || Orientation == 6 || Orientation == 7;
  constexpr bool rowReversed = Orientation == 2 || Orientation == 3 || Orientation == 5 || Orientation == 7;
  // src addresses the index byte of the leftmost visible pixel; a step of -1 walks the picture row
  // backwards for mirrored forms.
  const auto drawRow = [&](uint16_t* dst, const uint8_t* src, ptrdiff_t step, int count) {
    if constexpr (Kind == ikCopy) {
      rows.IndexedCopyRow(dst, src, step, count, palette);
    } else if constexpr (Kind == ikHalf) {
      rows.IndexedHalfRow(dst, src, step, count, palette, masks);
    } else if constexpr (Kind == ikLevel) {
      rows.IndexedLevelRow(dst, src, step, count, palette, masks, a);
    } else {
      rows.IndexedAddRow(dst, src, step, count, palette, masks);
    }
  };
  if constexpr (turned) {
    // A turned picture is read down its columns. Neighbouring destination rows read neighbouring
    // columns, so a band of them is gathered together, one picture row at a time, into rows of its
    // own: each picture row is fetched once per band instead of once per destination row.
    constexpr int kBand = 16, kSpan = 512;
    // Spans of 512 pixels keep the buffer at a fixed 8 KB whatever the picture size; longer rows
    // are drawn in several pieces.
    alignas(16) uint8_t band[kBand][kSpan];
    // Columns clipped off at the left still count in u, so drawing starts at the matching picture
    // row.
    const int64_t u0 = left - x0;
    const int64_t count = right - left + 1;
    for (int64_t y = top; y <= bottom; y += kBand) {
      const int rowsInBand = int(std::min<int64_t>(kBand, bottom - y + 1));
      const int64_t v = y - y0;
      // Band row b reads picture column first + b (first - b when the columns run backwards).
      const int64_t first = colReversed ? W - 1 - v : v;
      for (int64_t done = 0; done < count; done += kSpan) {
        const int n = int(std::min<int64_t>(kSpan, count - done));
        int k = 0;
        if (rowsInBand == kBand && n >= 16) {
          // Whole bands go sixteen picture rows at a time through a byte transpose; backwards
          // columns read the sixteen bytes ending at the first and store the rows in reverse.
          const int64_t u = u0 + done;
          // With backwards columns the block starts 15 bytes before first: W = 50 and v = 20 give
          // first = 29 and a read of columns 14 to 29. Only a full band may do this, since its
          // last row is still inside the picture and so first is at least 15.
          const uint8_t* in = pic.Pixels + (rowReversed ? H - 1 - u : u) * W + first - (colReversed ? 15 : 0);
          // Only multiples of sixteen are transposed; for n = 40 that is 32, and the loop below
          // gathers the other 8.
          k = n & ~15;
          rows.TransposeBytes16(&band[0][0], kSpan, in, rowReversed ? -W : W, k, colReversed);
        }
        for (; k < n; ++k) {
          const int64_t u = u0 + done + k;
          const uint8_t* at = pic.Pixels + (rowReversed ? H - 1 - u : u) * W + first;
          if (rowsInBand == kBand && !colReversed) {
            for (int b = 0; b < kBand; ++b) band[b][k] = at[b];
          } else {
            // A short last band reads just its own columns; sixteen could run past the end of the
            // picture row.
            for (int b = 0; b < rowsInBand; ++b) band[b][k] = colReversed ? at[-b] : at[b];
          }
        }
        // The gathered rows already run in destination order, so the step is 1 for each
        // orientation here.
        for (int b = 0; b < rowsInBand; ++b)
          drawRow(RowAt(target.Pixels, target.Pitch, int32_t(y + b)) + left + done, band[b], 1, n);
      }
    }
  } else {
    for (int64_t y = top; y <= bottom; ++y) {
      const int64_t v = y - y0, u0 = left - x0;
      // Clipping at the left moves the start by u0 columns, towards the left end of the picture
      // row when it is mirrored.
      const int64_t c = colReversed ? W - 1 - u0 : u0;
      const int64_t r = rowReversed ? H - 1 - v : v;
      drawRow(RowAt(target.Pixels, target.Pitch, int32_t(y)) + left, pic.Pixels + r * W + c,
              colReversed ? -1 : 1, int(right - left + 1));
    }
  }
}

// The order must follow the IndexedKind values, which index this array.
template <int O>
constexpr IndexedBlitRoutine kRow[4] = {DrawIndexed<O, ikCopy>, DrawIndexed<O, ikHalf>,
                                        DrawIndexed<O, ikLevel>, DrawIndexed<O, ikAdd>};
// Position in the array is the orientation number, 0 to 7.
constexpr const IndexedBlitRoutine* kPlain[8] = {kRow<0>, kRow<1>, kRow<2>, kRow<3>,
                                                 kRow<4>, kRow<5>, kRow<6>, kRow<7>};

// Only the orientation is checked; kind must be 0 to 3, which holds because the callers below pass
// IndexedKind constants.
void Draw(int orientation, int kind, const rIndexedPicture& pic, rSurface16& target, int32_t X, int32_t Y,
          const uint16_t* palette, uint8_t level, uint8_t useOffsets) {
  if (orientation < 0 || orientation > 7) return;
  kPlain[orientation][kind](pic, target, X, Y, palette, level, useOffsets);
}

}  // namespace

// Gives null for a number outside the table, so a caller must test the result before calling it.
IndexedBlitRoutine PlainIndexedBlit(int Orientation, int Kind) {
  if (Orientation < 0 || Orientation > 7 || Kind < 0 || Kind > 3) return nullptr;
  return kPlain[Orientation][Kind];
}

// The level of 0 passed here is not read by the copy kind; the same holds for the half and add
// kinds.
void DrawIndexedCopy(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X,
                     int32_t Y, const uint16_t* Palette, uint8_t UseOffsets) {
  Draw(Orientation, ikCopy, Picture, Target, X, Y, Palette, 0, UseOffsets);
}
void DrawIndexedHalf(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X,
                     int32_t Y, const uint16_t* Palette, uint8_t UseOffsets) {
  Draw(Orientation, ikHalf, Picture, Target, X, Y, Palette, 0, UseOffsets);
}
void DrawIndexedLevel(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X,
                      int32_t Y, const uint16_t* Palette, uint8_t Level, uint8_t UseOffsets) {
  Draw(Orientation, ikLevel, Picture, Target, X, Y, Palette, Level, UseOffsets);
}
void DrawIndexedAdd(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X, int32_t Y,
                    const uint16_t* Palette, uint8_t UseOffsets) {
  Draw(Orientation, ikAdd, Picture, Target, X, Y, Palette, 0, UseOffsets);
}

namespace {

// Ceil of a float product as a 32-bit integer (NaN counts as 0).
int32_t CeilProduct(double a, double b) {
  const double v = std::ceil(a * b);
  if (!(v == v)) return 0;
  // Clamping comes before the cast because converting a double outside the int32_t range is
  // undefined.
  return int32_t(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
                            double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void ScaleIndexedPicture(const rIndexedPicture& Source, rIndexedPicture& Dest, float FactorX, float FactorY) {
  // Dest must hold null or malloc memory, and must not share its pixels with Source, which is read
  // further down.
  FreeIndexedPicture(Dest);
  Dest.Width = CeilProduct(Source.Width, FactorX);
  Dest.Height = CeilProduct(Source.Height, FactorY);
  // The column table bounds the width; an empty side has nothing to sample, and a size beyond 32
  // bits cannot be held. Each stops with the other fields as they were and no pixels.
  const int64_t size = int64_t{Dest.Width} * Dest.Height;
  if (Dest.Width > kMaxScaledSide || Dest.Width <= 0 || Dest.Height <= 0 ||
      size > std::numeric_limits<int32_t>::max())
    return;
  // Rounding is upwards for negative offsets too: -5 at factor 0.5 gives -2.5 and then -2.
  Dest.OffsetX = CeilProduct(FactorX, Source.OffsetX);
  Dest.OffsetY = CeilProduct(FactorY, Source.OffsetY);
  Dest.FrameDelay = Source.FrameDelay;
  Dest.Size = static_cast<int32_t>(size);
  // A source without usable pixels still passes on its scaled size and offsets, but Dest stays
  // without pixels.
  if (!Drawable(Source)) return;
  Dest.Pixels = static_cast<uint8_t*>(std::malloc(size_t(Dest.Size)));
  if (Dest.Pixels == nullptr) throw std::bad_alloc();
  const int32_t sw = Source.Width, sh = Source.Height, dw = Dest.Width, dh = Dest.Height;
  int32_t columns[kMaxScaledSide];
  // Fills columns[k] with floor(k * sw / dw) by carrying the remainder instead of multiplying. For
  // sw = 5 and dw = 3 the step is 1 with remainder 2, which gives columns 0, 1 and 3; the result
  // stays below sw.
  for (int32_t k = 0, col = 0, rem = 0; k < dw; ++k) {
    columns[k] = col;
    col += sw / dw;
    rem += sw % dw;
    if (rem >= dw) rem -= dw, ++col;
  }
  // No row has this number, so the first output row is always sampled and never copied from a row
  // before the buffer.
  int32_t previous = -1;
  int64_t rem = 0;  // a tall destination would carry past 32 bits
  for (int32_t j = 0, row = 0; j < dh; ++j) {
    uint8_t* out = Dest.Pixels + size_t(j) * dw;
    // When enlarging, neighbouring output rows often show the same source row, and the finished
    // one above is copied.
    if (row == previous) {
      std::memcpy(out, out - dw, size_t(dw));
    } else {
      const uint8_t* in = Source.Pixels + size_t(row) * sw;
      for (int32_t k = 0; k < dw; ++k) out[k] = in[columns[k]];
    }
    previous = row;
    row += sh / dh;
    rem += sh % dh;
    if (rem >= dh) rem -= dh, ++row;
  }
}
