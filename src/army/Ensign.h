#pragma once
#include <array>
#include <cstdint>
#include <string>

// The army emblem: 24 x 24 pixels of 4 bits over a fixed 16-colour palette, stored column by column
// (pixel p = 24 x + y; p's byte 2 (p div 4) + (p mod 4 div 2), even p the high nibble).
using TEnsignPixels = std::array<uint8_t, 288>;

inline constexpr int kEnsignSide = 24;
inline std::array<uint16_t, 16> EnsignPalette{};

uint8_t GetEnsignPixel(const TEnsignPixels& Block, int P);
void SetEnsignPixel(TEnsignPixels& Block, int P, uint8_t Index);
void BuildEnsignPalette();
// Draws the emblem with its top-left corner at (X, Y) into a 16-bit buffer, clipped per pixel;
// palette value 0 is transparent.
void DrawEnsignToBuffer(int32_t Width, int32_t Height, const TEnsignPixels& Block, int32_t Y, int32_t X,
                        int32_t Pitch, uint16_t* Buffer);
// A single-emblem file of exactly 288 bytes at a native path; false when missing or short (Block
// unchanged).
bool ReadEnsignFile(const std::string& NativePath, TEnsignPixels& Block);
bool WriteEnsignFile(const std::string& NativePath, const TEnsignPixels& Block);
