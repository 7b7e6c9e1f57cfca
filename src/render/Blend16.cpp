/*
 * Draws onto 5-6-5 buffers along two paths. The placed routines clip once with ClipPlacedSource,
 * fetch a row routine from ActivePixelRoutines and call it for each visible row; those with a
 * source picture share ForPlacedRows for this. DrawIndexedScaled clips with ClipScaledDraw
 * instead, looks each pixel up in the palette and, in modes 2 to 4, mixes it in IndexedPixel.
 * Buffers belong to the caller, and nothing is kept between calls.
 */
#include "render/Blend16.h"

#include <algorithm>

#include "render/Pixel16.h"
#include "render/PixelRoutines.h"
#include "render/ScaledClip.h"
#include "render/Surface16.h"

namespace {

// Runs row(dst, src, srcY, count) over every row of the placed-source clip.
template <typename Row>
void ForPlacedRows(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                   int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect, Row row) {
  PlacedClip c;
  if (!ClipPlacedSource(DstWidth, DstHeight, X, Y, SrcRect, c)) return;
  const int32_t w = c.Src.Right - c.Src.Left;
  for (int32_t y = c.Src.Top; y < c.Src.Bottom; ++y)
    row(RowAt(DstPixels, DstPitch, c.DstY + y - c.Src.Top) + c.DstX,
        RowAt(SrcPixels, SrcPitch, y) + c.Src.Left, y, c.Src.Left, w);
}

}  // namespace

void BlendRectKeyed16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                      int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                      uint16_t Level) {
  const int level = std::min<int>(Level, 256);
  const auto blend = ActivePixelRoutines().BlendRow;
  const uint16_t key = KeyColor;
  ForPlacedRows(
      DstWidth, DstHeight, DstPixels, SrcPixels, DstPitch, SrcPitch, X, Y, SrcRect,
      [&](uint16_t* d, const uint16_t* s, int32_t, int32_t, int32_t w) { blend(d, s, w, key, level); });
}

void AddRectKeyed16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                    int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                    uint16_t Level) {
  const int level = std::min<int>(Level, 256);
  const auto add = ActivePixelRoutines().AddRow;
  const uint16_t key = KeyColor;
  ForPlacedRows(
      DstWidth, DstHeight, DstPixels, SrcPixels, DstPitch, SrcPitch, X, Y, SrcRect,
      [&](uint16_t* d, const uint16_t* s, int32_t, int32_t, int32_t w) { add(d, s, w, key, level); });
}

void BlendRectAlphaMap16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                         const uint8_t* AlphaMap, int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y,
                         const TRect& SrcRect) {
  const auto mix = ActivePixelRoutines().AlphaMapRow;
  // One alpha byte goes with each two-byte pixel: a SrcPitch of 640 bytes means alpha rows of 320.
  const int32_t alphaPitch = SrcPitch / 2;
  ForPlacedRows(DstWidth, DstHeight, DstPixels, SrcPixels, DstPitch, SrcPitch, X, Y, SrcRect,
                [&](uint16_t* d, const uint16_t* s, int32_t sy, int32_t sx, int32_t w) {
                  // sy and sx are the clipped source position, which keeps the alpha byte paired
                  // with its pixel; the cast widens the row product to pointer size.
                  mix(d, s, AlphaMap + static_cast<intptr_t>(sy) * alphaPitch + sx, w);
                });
}

void BlendColorRect16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch, int32_t X,
                      int32_t Y, int32_t Width, int32_t Height, uint32_t ARGB, bool KeepKey) {
  // With no source picture, the fill area itself acts as a source rectangle at (0, 0), so the same
  // clip trims it.
  TRect area{0, 0, Width, Height};
  PlacedClip c;
  if (!ClipPlacedSource(DstWidth, DstHeight, X, Y, area, c)) return;
  // The alpha byte goes in unscaled, so the level here ends at 255, not 256.
  const int level = int(ARGB >> 24);
  const uint16_t color = ARGBTo565(ARGB);
  const auto blend = ActivePixelRoutines().ColorBlendRow;
  const int32_t w = c.Src.Right - c.Src.Left;
  for (int32_t row = 0; row < c.Src.Bottom - c.Src.Top; ++row)
    blend(RowAt(DstPixels, DstPitch, c.DstY + row) + c.DstX, w, color, level, KeepKey, KeyColor);
}

void CopyRectKeyedShadow16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels,
                           const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch, int32_t X,
                           int32_t Y, const TRect& SrcRect, uint16_t ShadowColor, uint16_t Level) {
  const int level = std::min<int>(Level, 256);
  const auto shadow = ActivePixelRoutines().ShadowRow;
  const uint16_t key = KeyColor;
  ForPlacedRows(DstWidth, DstHeight, DstPixels, SrcPixels, DstPitch, SrcPitch, X, Y, SrcRect,
                [&](uint16_t* d, const uint16_t* s, int32_t, int32_t, int32_t w) {
                  shadow(d, s, w, key, ShadowColor, level);
                });
}

namespace {

// One channel field in place: limited to its mask, then cut to it.
inline uint32_t Field(uint32_t v, uint32_t mask) {
  // The limit must come first: red 0xF800 + 0x0800 is 0x10000, which the mask alone would turn
  // into 0 instead of full red.
  return std::min(v, mask) & mask;
}

// Mixes each channel without shifting it down, as the products fit 32 bits. The weights g and e
// add up to 31 but the shift divides by 32, so equal inputs come out a little lower: blue 31 with
// e 15 gives 15 + 14 = 29.
inline uint16_t IndexedPixel(int32_t Mode, uint16_t d, uint16_t p, uint16_t c, uint32_t e) {
  static constexpr uint32_t kMasks[3] = {0xF800, 0x07E0, 0x001F};
  const uint32_t g = 31 - e;
  uint32_t out = 0;
  for (uint32_t m : kMasks) {
    const uint32_t dc = d & m, pc = p & m, cc = c & m;
    switch (Mode) {
      case 2:
        out |= Field(((dc * g) >> 5) + ((pc * e) >> 5), m);
        break;
      case 3:
        out |= Field(dc + ((pc * e) >> 5), m);
        break;
      // The tint ignores d: the picture's colour is mixed with c and replaces what was there.
      default:  // 4
        out |= Field(((pc * g) >> 5) + ((cc * e) >> 5), m);
        break;
    }
  }
  return static_cast<uint16_t>(out);
}

}  // namespace

void DrawIndexedScaled(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint8_t* Data,
                       const uint16_t* Palette, int32_t DstPitch, int32_t DataPitch, TRect& DstRect,
                       TRect& SrcRect, int32_t Mode, uint32_t ARGB) {
  // Refused calls return before the clip, so both rectangles are then unchanged.
  if (Data == nullptr || DstPixels == nullptr || Palette == nullptr || Mode < 0 || Mode > 4) return;
  int64_t stepX = 0, stepY = 0;
  if (!ClipScaledDraw(DstWidth, DstHeight, DstRect, SrcRect, stepX, stepY)) return;
  const uint32_t e = (ARGB >> 24) >> 3;
  const uint16_t colour = ARGBTo565(ARGB);
  for (int32_t j = 0; j < DstRect.Bottom - DstRect.Top; ++j) {
    // Steps are in hundredths of a source pixel: a stepY of 50 reads rows 0, 0, 1, 1 for j 0 to 3.
    // The 64-bit step also widens the product with DataPitch.
    const uint8_t* src = Data + (SrcRect.Top + stepY * j / 100) * DataPitch + SrcRect.Left;
    uint16_t* dst = RowAt(DstPixels, DstPitch, DstRect.Top + j) + DstRect.Left;
    for (int32_t i = 0; i < DstRect.Right - DstRect.Left; ++i) {
      const uint16_t p = Palette[src[stepX * i / 100]];
      // Mode 0 writes every pixel. The other modes test the looked-up colour, not the index, so
      // any palette entry holding 0 leaves the destination alone.
      if (Mode == 0) {
        dst[i] = p;
      } else if (p != 0) {
        dst[i] = Mode == 1 ? p : IndexedPixel(Mode, dst[i], p, colour, e);
      }
    }
  }
}
