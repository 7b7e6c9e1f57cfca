/*
 * Reads, writes and draws the packed 4-bit emblem. The drawing code takes each pixel through
 * GetEnsignPixel and looks its index up in the shared EnsignPalette, so BuildEnsignPalette has to
 * run first: while the table is still zero-filled, every pixel counts as transparent.
 */
#include "army/Ensign.h"

#include <string_view>

#include "platform/FileRead.h"
#include "platform/Paths.h"

uint8_t GetEnsignPixel(const TEnsignPixels& Block, int P) {
  if (P < 0 || P >= kEnsignSide * kEnsignSide) return 15;
  // Two pixels share a byte: P = 5 gives byte 2 * 1 + 0 = 2 and, being odd, its low nibble.
  const uint8_t b = Block[size_t(2 * (P / 4) + (P % 4) / 2)];
  return P % 2 == 0 ? uint8_t(b >> 4) : uint8_t(b & 0x0F);
}

void SetEnsignPixel(TEnsignPixels& Block, int P, uint8_t Index) {
  if (P < 0 || P >= kEnsignSide * kEnsignSide) return;
  uint8_t& b = Block[size_t(2 * (P / 4) + (P % 4) / 2)];
  b = P % 2 == 0 ? uint8_t((b & 0x0F) | (Index & 0x0F) << 4) : uint8_t((b & 0xF0) | (Index & 0x0F));
}

void BuildEnsignPalette() {
  EnsignPalette = {0x8000, 0xF800, 0xFC00, 0xFFE0, 0x07E0, 0x0400, 0x041F, 0x841F,
                   0x0014, 0x8010, 0xF810, 0xFC18, 0x0020, 0x8410, 0xFFFF, 0x0000};
}

void DrawEnsignToBuffer(int32_t Width, int32_t Height, const TEnsignPixels& Block, int32_t Y, int32_t X,
                        int32_t Pitch, uint16_t* Buffer) {
  if (!Buffer || Pitch <= 0) return;
  for (int r = 0; r < kEnsignSide; ++r) {
    const int32_t y = Y + r;
    if (y < 0 || y >= Height) continue;
    // Pitch counts bytes, not pixels, so the row is found through a byte pointer; the 64-bit
    // product cannot overflow.
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Buffer) + int64_t(y) * Pitch);
    for (int c = 0; c < kEnsignSide; ++c) {
      const int32_t x = X + c;
      if (x < 0 || x >= Width) continue;
      const uint16_t colour = EnsignPalette[GetEnsignPixel(Block, kEnsignSide * c + r)];
      if (colour != 0) row[x] = colour;
    }
  }
}

bool ReadEnsignFile(const std::string& NativePath, TEnsignPixels& Block) {
  const platform::FileContents file = platform::ReadWholeFile(NativePath, 64 * 1024);
  // The length is checked before the first byte is copied, so a short file cannot leave Block half
  // overwritten.
  if (!file.Ok() || file.Text().size() < Block.size()) return false;
  const std::string_view text = file.Text();
  for (size_t i = 0; i < Block.size(); ++i) Block[i] = uint8_t(text[i]);
  return true;
}

bool WriteEnsignFile(const std::string& NativePath, const TEnsignPixels& Block) {
  return platform::WriteFileAtomically(
      NativePath, std::string_view(reinterpret_cast<const char*>(Block.data()), Block.size()));
}
