#pragma once
#include <cstdint>

// Colour operations on the 256-entry 5-6-5 palettes of indexed pictures. Palette routines treat
// all 256 entries; Source and Dest may be the same array.

void PaletteToRgb(const uint16_t* Palette, uint8_t* Triples);  // 768 bytes: R, G, B per entry
void PaletteToGrey(const uint16_t* Source, uint16_t* Dest);
void PaletteToRed(const uint16_t* Source, uint16_t* Dest);
void PaletteToGreen(const uint16_t* Source, uint16_t* Dest);
void PaletteToBlue(const uint16_t* Source, uint16_t* Dest);
void Palette565To555(const uint16_t* Source, uint16_t* Dest);

// Hue (degrees), saturation and value (percent) adjustment of one R, G, B triple in the hexcone
// model; returns the result in 5-6-5.
uint16_t HsvAdjustColour(const uint8_t* Rgb, int16_t HueDelta, int16_t SatDelta, int16_t ValDelta);
// Level / 256 of the way from Colour to Tint.
uint16_t MixColour565(uint16_t Colour, uint16_t Tint, uint8_t Level);
// Each channel times (1 + Pct / 100); 0 keeps the channel.
uint16_t ScaleChannels565(uint16_t Colour, int16_t RedPct, int16_t GreenPct, int16_t BluePct);
// Each channel plus a delta in 8-bit channel units; 0 keeps the channel.
uint16_t OffsetChannels565(uint16_t Colour, int16_t RedDelta, int16_t GreenDelta, int16_t BlueDelta);
