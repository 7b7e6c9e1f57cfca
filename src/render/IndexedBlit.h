#pragma once
#include <cstdint>

#include "render/Surface16.h"

// An 8-bit palette-indexed picture: Size = Width * Height index bytes, row by row, no padding.
// Index 0 is transparent. Pixels are allocated with std::malloc by ScaleIndexedPicture and
// released with FreeIndexedPicture.
struct rIndexedPicture {
  int32_t Size = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t OffsetX = 0;  // from the anchor point to the left column
  int32_t OffsetY = 0;  // from the anchor point to the top row
  uint16_t FrameDelay = 0;
  uint8_t* Pixels = nullptr;
};

void FreeIndexedPicture(rIndexedPicture& Picture);

// The eight orientations: destination pixel (X0 + u, Y0 + v) shows picture pixel
//   0 normal (u, v)            1 mirrored (W-1-u, v)       2 flipped (u, H-1-v)
//   3 turned (W-1-u, H-1-v)    4 transposed (v, u)         5 rotated right (v, H-1-u)
//   6 rotated left (W-1-v, u)  7 anti-transposed (W-1-v, H-1-u)
// Orientations 4 to 7 cover a Height x Width rectangle. With UseOffsets 1 the anchor (X, Y) is
// moved by the picture's offsets so that mirrored forms mirror about the anchor. Palette holds all
// 256 colours.
enum IndexedKind : int { ikCopy = 0, ikHalf = 1, ikLevel = 2, ikAdd = 3 };

void DrawIndexedCopy(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X,
                     int32_t Y, const uint16_t* Palette, uint8_t UseOffsets);
void DrawIndexedHalf(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X,
                     int32_t Y, const uint16_t* Palette, uint8_t UseOffsets);
void DrawIndexedLevel(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X,
                      int32_t Y, const uint16_t* Palette, uint8_t Level, uint8_t UseOffsets);
void DrawIndexedAdd(int Orientation, const rIndexedPicture& Picture, rSurface16& Target, int32_t X, int32_t Y,
                    const uint16_t* Palette, uint8_t UseOffsets);

// One entry of the blit table; Level is read by the level kind only.
using IndexedBlitRoutine = void (*)(const rIndexedPicture& Picture, rSurface16& Target, int32_t X, int32_t Y,
                                    const uint16_t* Palette, uint8_t Level, uint8_t UseOffsets);
IndexedBlitRoutine PlainIndexedBlit(int Orientation, int Kind);

// Nearest-neighbour resize into Dest (its old pixels are freed). A result wider or higher than
// 5001 pixels, or with no width or height, has no pixels.
void ScaleIndexedPicture(const rIndexedPicture& Source, rIndexedPicture& Dest, float FactorX, float FactorY);
