#pragma once
#include <cstdint>
#include <type_traits>

#include "render/Rect.h"

// 16-bit 5-6-5 pixel buffers: colour forms, copies, stretches, fills, frames and presentation.
// Pitches are in bytes. Every buffer here is 5-6-5 whatever the display's own layout; only the
// presentation converts.

// The platform colour value: $00BBGGRR.
using TColor = uint32_t;

uint32_t MakeARGB(uint32_t Alpha, uint32_t Red, uint32_t Green, uint32_t Blue);
uint32_t ColorToARGB(uint32_t Alpha, TColor Color);
uint16_t ColorTo565(TColor Color);
uint16_t ARGBTo565(uint32_t Argb);

// Copies. CopyRect16 does not clip; the other two place SrcRect at (X, Y) and clip that against
// the destination.
void CopyRect16(uint16_t* DstPixels, const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                int32_t DstX, int32_t DstY, const TRect& SrcRect);
void CopyRectClipped16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                       int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect);
void CopyRectKeyed16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                     int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect);

// Nearest-neighbour stretches (sampling at each destination pixel's centre); no clipping, both
// rectangles must lie inside their buffers. An empty rectangle draws nothing.
void StretchRect16(uint16_t* DstPixels, const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                   const TRect& DstRect, const TRect& SrcRect);
void StretchRectKeyed16(uint16_t* DstPixels, const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                        const TRect& DstRect, const TRect& SrcRect);
void StretchRect8(uint8_t* DstPixels, const uint8_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch,
                  const TRect& DstRect, const TRect& SrcRect);

// Fills and frames. Rect is inclusive here; reversed edges are swapped (in the caller's rectangle
// for FillRect16 and TintRect16). The buffer's pitch is Width * 2.
void FillRect16(int32_t Width, int32_t Height, uint16_t* Pixels, TRect& Rect, TColor Color);
void FillRectValue16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch,
                     uint16_t Value, int32_t X, int32_t Y, const TRect& Rect);
void TintRect16(int32_t Width, int32_t Height, uint16_t* Pixels, TRect& Rect, TColor Color);
void OutlineRect16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch, TColor Color,
                   int32_t X, int32_t Y, int32_t Width, int32_t Height);
void FrameRect16(int32_t Width, int32_t Height, uint16_t* Pixels, TRect Rect, TColor Color,
                 uint16_t Thickness);

// Writes a 5-6-5 buffer into a display surface of BitCount 15, 16, 24 or 32 bits per pixel
// (other counts write nothing). PresentBufferRect places the Width x Height buffer at the
// surface's top-left corner and converts the overlap only.
void PresentBuffer(int32_t Width, int32_t Height, void* SurfPixels, const uint16_t* SrcPixels,
                   int32_t BitCount, int32_t SurfPitch, int32_t SrcPitch);
void PresentBufferRect(int32_t SurfWidth, int32_t SurfHeight, void* SurfPixels, int32_t SurfPitch,
                       int32_t BitCount, const uint16_t* SrcPixels, int32_t SrcPitch, int32_t Width,
                       int32_t Height);

// Called at shut-down before the display goes; there is nothing to release.
void DonePixelEngine();

// The placed-source clip of the keyed and clipped routines: SrcRect placed at (X, Y) against a
// DstWidth x DstHeight destination. On success Src is the part of SrcRect to draw and (DstX, DstY)
// where its top-left pixel lands.
struct PlacedClip {
  TRect Src;
  int32_t DstX = 0;
  int32_t DstY = 0;
};
bool ClipPlacedSource(int32_t DstWidth, int32_t DstHeight, int32_t X, int32_t Y, const TRect& SrcRect,
                      PlacedClip& out);

// Row addressing with byte pitches.
template <typename T>
inline T* RowAt(T* pixels, int32_t pitch, int32_t row) {
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(pixels) + static_cast<intptr_t>(pitch) * row);
}
