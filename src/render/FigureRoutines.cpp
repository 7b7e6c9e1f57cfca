#include "render/FigureRoutines.h"

#include <algorithm>
#include <vector>

#include "render/FigureMath.h"
#include "render/Pixel16.h"
#include "render/PixelRoutines.h"
#include "render/ScaledClip.h"

namespace {

namespace fm = figure_math;

void KeyedRowPlain(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = palette[idx[i]];
    if (p != 0) dst[i] = p;
  }
}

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

const FigureRoutines PlainFigureRoutines = {"plain", KeyedRowPlain, AlphaRowPlain, AddRowPlain, TintRowPlain};

const FigureRoutines& ActiveFigureRoutines() {
  const PixelRoutines* pixels = &ActivePixelRoutines();
  if (pixels == &Avx2PixelRoutines || pixels == &Avx512PixelRoutines) return Avx2FigureRoutines;
  if (pixels == &Sse2PixelRoutines) return Sse2FigureRoutines;
  return PlainFigureRoutines;
}

void DrawFigureScaled(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint8_t* Data,
                      const uint16_t* Palette, int32_t DstPitch, int32_t DataPitch, TRect& DstRect,
                      TRect& SrcRect, int32_t Mode, uint32_t ARGB) {
  if (Data == nullptr || DstPixels == nullptr || Palette == nullptr || Mode < 0 || Mode > 4) return;
  int64_t stepX = 0, stepY = 0;
  if (!ClipScaledDraw(DstWidth, DstHeight, DstRect, SrcRect, stepX, stepY)) return;
  const FigureRoutines& rows = ActiveFigureRoutines();
  const int e = static_cast<int>((ARGB >> 24) >> 3);
  const uint16_t colour = ARGBTo565(ARGB);
  const int32_t width = DstRect.Right - DstRect.Left;
  // Scaled rows read the same source columns on every row: their offsets are worked out once, and
  // a row's indices gathered into a run (again only when the source row changes), so every mode's
  // row sees consecutive indices.
  thread_local std::vector<int32_t> columns;
  thread_local std::vector<uint8_t> gathered;
  const uint8_t* gatheredFrom = nullptr;
  if (stepX != 100) {
    columns.resize(size_t(width));
    gathered.resize(size_t(width));
    for (int32_t i = 0; i < width; ++i) columns[size_t(i)] = static_cast<int32_t>(stepX * i / 100);
  }
  for (int32_t j = 0; j < DstRect.Bottom - DstRect.Top; ++j) {
    const uint8_t* src = Data + (SrcRect.Top + stepY * j / 100) * DataPitch + SrcRect.Left;
    uint16_t* d = RowAt(DstPixels, DstPitch, DstRect.Top + j) + DstRect.Left;
    const uint8_t* idx = src;
    if (stepX != 100) {
      if (src != gatheredFrom) {
        for (int32_t i = 0; i < width; ++i) gathered[size_t(i)] = src[columns[size_t(i)]];
        gatheredFrom = src;
      }
      idx = gathered.data();
    }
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
  }
}
