#pragma once
#include <cstddef>
#include <cstdint>

#include "render/IndexedBlit.h"
#include "render/Surface16.h"

// Shared state of the indexed-picture engine: the pixel layout it computes in, the masks derived
// from it, the blit table and the effect tick.
struct PixelLayout {
  bool Is565 = true;
  uint16_t RedMask = 0xF800;
  uint16_t GreenMask = 0x07E0;
  uint16_t BlueMask = 0x001F;
  uint16_t HalfMask = 0xF7DE;  // each channel's lowest bit cleared
  uint32_t HalfMask32 = 0xF7DEF7DE;
  uint32_t SpreadMask = 0x07E0F81F;  // red and blue low, green moved to the high half
};

const PixelLayout& EngineLayout();
// Sets the layout the engine computes in. The window set-up always keeps 5-6-5, because every
// buffer is 5-6-5; the 5-5-5 form serves palettes converted for a 5-5-5 surface.
void SetEngineLayout(bool is565);
bool IsPixel565();

// (Re)builds a window's surface record for a width x height drawing area and sets the engine up.
// redMask is the display's red mask (0x7C00 on a 5-5-5 display); the engine stays 5-6-5 either
// way and only presentation converts. The new pixels are not cleared.
void InitPixelFormat(int32_t width, int32_t height, uint32_t redMask, rSurface16& Surface);
// Frees a surface record's pixels and clears it.
void FreeSurface16(rSurface16& Surface);

// Whether the processor has the wide integer instructions the fast forms use.
bool CpuHasMmx();

// Allocates Size bytes rounded up to a multiple of 8, uninitialised; P receives the block.
// Release with FreeMemAligned8.
void* GetMemAligned8(void*& P, size_t Size);
void FreeMemAligned8(void* P);

void StampEffectTick();
uint32_t GetEffectTick();

// [orientation 0..7][kind: copy, half, level, add]; empty until the first InitPixelFormat.
extern IndexedBlitRoutine IndexedBlitTable[8][4];
