/*
 * Draws palettised figure frames onto 16-bit pixels in two ways. DrawFigureScaled clips, lets
 * ScaledRows bring each source row to its drawn width and passes it to a row routine chosen by
 * mode. ConvertFigureFrame instead stores a frame's final colours and the visible span of each
 * row, which DrawConvertedFigure then only clips and copies. Steps are in hundredths of a source
 * pixel, so 100 means unscaled.
 */
#include "render/FigureRoutines.h"

#include <algorithm>
#include <vector>

#include "render/FigureMath.h"
#include "render/Pixel16.h"
#include "render/PixelRoutines.h"
#include "render/ScaledClip.h"

namespace {

namespace fm = figure_math;

// Transparency goes by the colour, not the index: any index whose palette entry is 0 leaves the
// target pixel alone.
void KeyedRowPlain(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = palette[idx[i]];
    if (p != 0) dst[i] = p;
  }
}

// e runs from 0 to 31 and the target weighs 31 - e. With e = 16, red 20 over red 10 gives (10 * 15
// + 20 * 16) >> 5 = 14.
void AlphaRowPlain(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, int e) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = palette[idx[i]];
    if (p != 0) dst[i] = fm::Alpha(dst[i], p, static_cast<uint32_t>(e));
  }
}

void AddRowPlain(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, int e) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = palette[idx[i]];
    if (p != 0) dst[i] = fm::Add(dst[i], p, static_cast<uint32_t>(e));
  }
}

// The colour is mixed into the figure's own pixel, so the old target value has no part in the
// result.
void TintRowPlain(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, uint16_t colour,
                  int e) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = palette[idx[i]];
    if (p != 0) dst[i] = fm::Tint(p, colour, static_cast<uint32_t>(e));
  }
}

void CopyRow(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette) {
  for (int i = 0; i < count; ++i) dst[i] = palette[idx[i]];
}

}  // namespace

const FigureRoutines PlainFigureRoutines = {"plain",     KeyedRowPlain, AlphaRowPlain,
                                            AddRowPlain, TintRowPlain,  CopyRow};

const FigureRoutines& ActiveFigureRoutines() {
  const PixelRoutines* pixels = &ActivePixelRoutines();
  if (pixels == &Avx2PixelRoutines || pixels == &Avx512PixelRoutines) return Avx2FigureRoutines;
  if (pixels == &Sse2PixelRoutines) return Sse2FigureRoutines;
  return PlainFigureRoutines;
}

// Calls Row(dst, values, width) for each row of a clipped scaled draw. Scaled rows read the same
// source columns on every row: their offsets are worked out once, and a row's values gathered into a
// run (again only when the source row changes), so every row sees consecutive values.
template <class Row>
void ScaledRows(uint16_t* DstPixels, int32_t DstPitch, const uint8_t* Data, int32_t DataPitch,
                const TRect& DstRect, const TRect& SrcRect, int64_t stepX, int64_t stepY, Row row) {
  const int32_t width = DstRect.Right - DstRect.Left;
  // Kept per thread so that draws reuse the memory. Row must not start another ScaledRows on the
  // same thread, which would overwrite the values it is reading.
  thread_local std::vector<int32_t> columns;
  thread_local std::vector<uint8_t> gathered;
  const uint8_t* gatheredFrom = nullptr;
  if (stepX != 100) {
    columns.resize(size_t(width));
    gathered.resize(size_t(width));
    // At double size stepX is 50 and the columns run 0, 0, 1, 1; at 150 they run 0, 1, 3, 4.
    for (int32_t i = 0; i < width; ++i) columns[size_t(i)] = static_cast<int32_t>(stepX * i / 100);
  }
  for (int32_t j = 0; j < DstRect.Bottom - DstRect.Top; ++j) {
    const uint8_t* src = Data + (SrcRect.Top + stepY * j / 100) * DataPitch + SrcRect.Left;
    uint16_t* d = RowAt(DstPixels, DstPitch, DstRect.Top + j) + DstRect.Left;
    const uint8_t* values = src;
    if (stepX != 100) {
      // With a stepY of 50, rows 0 and 1 share a source row, so the second reuses the gathered
      // run.
      if (src != gatheredFrom) {
        for (int32_t i = 0; i < width; ++i) gathered[size_t(i)] = src[columns[size_t(i)]];
        gatheredFrom = src;
      }
      values = gathered.data();
    }
    row(d, values, width);
  }
}

void DrawFigureScaled(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint8_t* Data,
                      const uint16_t* Palette, int32_t DstPitch, int32_t DataPitch, TRect& DstRect,
                      TRect& SrcRect, int32_t Mode, uint32_t ARGB) {
  if (Data == nullptr || DstPixels == nullptr || Palette == nullptr || Mode < 0 || Mode > 4) return;
  int64_t stepX = 0, stepY = 0;
  // Must come before ScaledRows, which needs the steps from here and does no bounds checks of its
  // own.
  if (!ClipScaledDraw(DstWidth, DstHeight, DstRect, SrcRect, stepX, stepY)) return;
  const FigureRoutines& rows = ActiveFigureRoutines();
  // The top five alpha bits: 255 gives 31, 128 gives 16.
  const int e = static_cast<int>((ARGB >> 24) >> 3);
  const uint16_t colour = ARGBTo565(ARGB);
  ScaledRows(DstPixels, DstPitch, Data, DataPitch, DstRect, SrcRect, stepX, stepY,
             [&](uint16_t* d, const uint8_t* idx, int32_t width) {
               switch (Mode) {
                 case 0:
                   CopyRow(d, idx, width, Palette);
                   break;
                 case 1:
                   rows.KeyedRow(d, idx, width, Palette);
                   break;
                 case 2:
                   rows.AlphaRow(d, idx, width, Palette, e);
                   break;
                 case 3:
                   rows.AddRow(d, idx, width, Palette, e);
                   break;
                 default:
                   rows.TintRow(d, idx, width, Palette, colour, e);
                   break;
               }
             });
}

void ConvertFigureFrame(const uint8_t* Data, int32_t DataPitch, int32_t Width, int32_t Height,
                        int32_t OutWidth, int32_t OutHeight, bool Flip, const uint16_t* Palette,
                        uint16_t* Out, uint16_t* Spans) {
  if (Width <= 0 || Height <= 0 || OutWidth <= 0 || OutHeight <= 0) return;
  // Rounding the step down keeps reads inside the frame: 64 columns drawn as 96 give a step of 66,
  // and the last column reads 66 * 95 / 100 = 62.
  const int64_t stepX = int64_t{Width} * 100 / OutWidth, stepY = int64_t{Height} * 100 / OutHeight;
  const FigureRoutines& rows = ActiveFigureRoutines();
  thread_local std::vector<int32_t> columns;
  if (stepX != 100) {
    columns.resize(size_t(OutWidth));
    for (int32_t i = 0; i < OutWidth; ++i) columns[size_t(i)] = static_cast<int32_t>(stepX * i / 100);
  }
  for (int32_t j = 0; j < OutHeight; ++j) {
    const int32_t r = static_cast<int32_t>(stepY * j / 100);
    const uint8_t* idx = Data + size_t(Flip ? Height - 1 - r : r) * size_t(DataPitch);
    uint16_t* out = Out + size_t(j) * size_t(OutWidth);
    if (stepX != 100) {
      for (int32_t i = 0; i < OutWidth; ++i) out[i] = Palette[idx[columns[size_t(i)]]];
    } else {
      // A step of 100 also covers slightly smaller sizes, such as 200 drawn as 199. OutWidth is
      // then at most Width, so the straight read fits.
      rows.LookupRow(out, idx, OutWidth, Palette);
    }
    int32_t first = 0, end = OutWidth;
    while (first < end && out[first] == 0) ++first;
    while (end > first && out[end - 1] == 0) --end;
    // The end is exclusive: colours 0 0 5 7 0 give 2 and 4. An empty row gives 0 and 0, which
    // DrawConvertedFigure skips.
    Spans[2 * j] = static_cast<uint16_t>(first == end ? 0 : first);
    Spans[2 * j + 1] = static_cast<uint16_t>(first == end ? 0 : end);
  }
}

void DrawConvertedFigure(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch,
                         const uint16_t* Data, const uint16_t* Spans, int32_t Width, int32_t Height,
                         int32_t X, int32_t Y) {
  if (Data == nullptr || DstPixels == nullptr || Spans == nullptr) return;
  const PixelRoutines& rows = ActivePixelRoutines();
  const int32_t top = std::max(0, -Y), bottom = std::min(Height, DstHeight - Y);
  const int32_t left = std::max(0, -X), right = std::min(Width, DstWidth - X);
  for (int32_t j = top; j < bottom; ++j) {
    // With X = -3, left is 3, so a span of 2 to 9 draws columns 3 to 8 onto target columns 0 to 5.
    const int32_t first = std::max<int32_t>(Spans[2 * j], left),
                  end = std::min<int32_t>(Spans[2 * j + 1], right);
    if (first >= end) continue;
    // Still keyed, since a span may hold zero pixels between its ends.
    rows.KeyedRow(RowAt(DstPixels, DstPitch, Y + j) + X + first, Data + size_t(j) * size_t(Width) + first,
                  end - first, 0);
  }
}
