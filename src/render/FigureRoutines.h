#pragma once
#include <cstdint>

#include "render/Rect.h"

// The row loops of figure drawing: destination pixel i takes palette[idx[i]]; a palette colour of 0
// leaves the pixel. E is the weight 0..31 (the top five bits of the ARGB level), G = 31 - E.
// The table follows the pixel routines' choice (plain, SSE2 or AVX2), so forcing those plain
// forces these too.
struct FigureRoutines {
  const char* Name;
  void (*KeyedRow)(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette);
  // Each channel: D * G / 32 + P * E / 32.
  void (*AlphaRow)(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, int e);
  // Each channel: D + P * E / 32, saturating.
  void (*AddRow)(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, int e);
  // Each channel: P * G / 32 + C * E / 32; the destination is not read.
  void (*TintRow)(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, uint16_t colour,
                  int e);
  // dst[i] = palette[idx[i]], 0 included.
  void (*LookupRow)(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette);
};

extern const FigureRoutines PlainFigureRoutines;
extern const FigureRoutines Sse2FigureRoutines;
extern const FigureRoutines Avx2FigureRoutines;

// The table matching the pixel routines in use.
const FigureRoutines& ActiveFigureRoutines();

// Draws an 8-bit picture scaled from SrcRect onto DstRect exactly as DrawIndexedScaled does (same
// steps, clip and modes), through the rows above.
void DrawFigureScaled(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint8_t* Data,
                      const uint16_t* Palette, int32_t DstPitch, int32_t DataPitch, TRect& DstRect,
                      TRect& SrcRect, int32_t Mode, uint32_t ARGB);

// Puts a Width x Height frame of indices (rows DataPitch bytes apart; with Flip the last row first)
// through Palette into Out at OutWidth x OutHeight, rows of OutWidth pixels, reading the same source
// pixels as DrawFigureScaled onto a rectangle of that size: the frame ready for a keyed copy. Spans
// gets two numbers a row, the first pixel that is not 0 and one past the last (0, 0 for an empty
// row), so the transparent margins of a figure cost nothing to copy.
void ConvertFigureFrame(const uint8_t* Data, int32_t DataPitch, int32_t Width, int32_t Height,
                        int32_t OutWidth, int32_t OutHeight, bool Flip, const uint16_t* Palette,
                        uint16_t* Out, uint16_t* Spans);

// Keyed copy (0 is transparent) of a converted Width x Height frame with its Spans to (X, Y),
// clipped to the destination.
void DrawConvertedFigure(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch,
                         const uint16_t* Data, const uint16_t* Spans, int32_t Width, int32_t Height,
                         int32_t X, int32_t Y);
