#pragma once
#include <cstdint>

// A window's 16-bit drawing surface: Width x Height pixels in the 5-6-5 layout, top row first,
// rows without padding (Pitch = Width * 2 bytes). The back buffer, the side window's buffer and the
// text layer's surfaces are such records. Pixels are owned by whoever filled the record
// (InitPixelFormat for window surfaces).
struct rSurface16 {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t ByteSize = 0;
  int32_t Pitch = 0;
  uint16_t* Pixels = nullptr;
  int32_t PixelCount = 0;
};

// The process-wide transparent key of the keyed primitives: 0, switched to 0x0841 by the text
// layer while it builds and draws glyphs.
extern uint16_t KeyColor;
void SetKeyColor(uint16_t value);
