#pragma once
#include <cstdint>

#include "render/Rect.h"

// Blends of 5-6-5 buffers. The clipped routines place SrcRect at (X, Y) as the keyed copy does and
// do nothing when that misses the destination. Levels above 256 count as 256.

void BlendRectKeyed16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                      int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                      uint16_t Level);
void AddRectKeyed16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                    int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                    uint16_t Level);
// AlphaMap: one byte (0..31) per source pixel, rows of SrcPitch / 2 bytes.
void BlendRectAlphaMap16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint16_t* SrcPixels,
                         const uint8_t* AlphaMap, int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y,
                         const TRect& SrcRect);
void BlendColorRect16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, int32_t DstPitch, int32_t X,
                      int32_t Y, int32_t Width, int32_t Height, uint32_t ARGB, bool KeepKey);
void CopyRectKeyedShadow16(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels,
                           const uint16_t* SrcPixels, int32_t DstPitch, int32_t SrcPitch, int32_t X,
                           int32_t Y, const TRect& SrcRect, uint16_t ShadowColor, uint16_t Level);

// Draws an 8-bit picture (Palette: 256 5-6-5 colours) scaled from SrcRect onto DstRect, clipped to
// the destination; both rectangles are moved in place by the clip. Modes: 0 copy, 1 keyed (index
// colour 0 transparent), 2 alpha, 3 add, 4 tint with the ARGB colour; A >> 3 is the weight.
void DrawIndexedScaled(int32_t DstWidth, int32_t DstHeight, uint16_t* DstPixels, const uint8_t* Data,
                       const uint16_t* Palette, int32_t DstPitch, int32_t DataPitch, TRect& DstRect,
                       TRect& SrcRect, int32_t Mode, uint32_t ARGB);
