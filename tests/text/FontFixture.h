/*
 * Supplies fonts whose glyphs start empty, the functions that set single pixels in them, and a
 * 16-bit target to draw into. A test marks pixels through Fonts or the Set functions, hands the
 * arrays to a TDrawFont with InstallInto, draws, and reads the result through Target.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/Surface16.h"
#include "text/DrawFont.h"
#include "text/GlyphCache.h"

// Fonts made of empty glyphs in which a test sets single pixels, and a small target to check.
namespace fixture {

inline std::string Pair(int lead, int trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// A lead spans 157 glyphs, so A4 40 gives 3 * 157 = 471. The pair must be valid: nothing checks
// it, and trail 7F would land on the glyph of another trail.
inline int Big5GlyphIndex(int lead, int trail) {
  return (lead - 0xA1) * 157 + (trail <= 0x7E ? trail - 0x40 : 63 + trail - 0xA1);
}

// 1-bit glyphs of width x height, glyph bits not padded between rows.
inline void SetBit(std::vector<uint8_t>& font, size_t glyph, int width, int height, int x, int y) {
  // In a 12 x 12 glyph, pixel (0, 1) is bit 12: byte 1, mask 0x08.
  const size_t bit = static_cast<size_t>(y) * width + x;
  font[glyph * ((width * height + 7) / 8) + bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
}

// 4-bit glyphs: coverage value of pixel (x, y).
inline void SetCoverage(std::vector<uint8_t>& font, size_t glyph, int width, int x, int y, int value) {
  uint8_t& b = font[glyph * (width * 24 / 2) + y * (width / 2) + x / 2];
  // Two pixels share a byte, the even x in the high half. The old half is replaced, so 15 at x = 0
  // and then 8 at x = 1 give 0xF8.
  b = static_cast<uint8_t>(x % 2 == 0 ? (b & 0x0F) | value << 4 : (b & 0xF0) | value);
}

struct Fonts {
  std::vector<uint8_t> half16 = std::vector<uint8_t>(96 * 16);
  // 14758 is 94 leads, A1 to FE, times 157 trails.
  std::vector<uint8_t> full12 = std::vector<uint8_t>(14758 * 18);
  std::vector<uint8_t> full16 = std::vector<uint8_t>(14758 * 32);
  std::vector<uint8_t> half24 = std::vector<uint8_t>(96 * 144);
  std::vector<uint8_t> full24 = std::vector<uint8_t>(157 * 288);  // the first Big5 row only

  void Half(char c, int x, int y) { SetBit(half16, static_cast<uint8_t>(c) - 32, 8, 16, x, y); }
  void Full(int size, std::string pair, int x, int y) {
    const int index = Big5GlyphIndex(static_cast<uint8_t>(pair[0]), static_cast<uint8_t>(pair[1]));
    SetBit(size == 12 ? full12 : full16, index, size, size, x, y);
  }

  void InstallInto(TDrawFont& font) const {
    font.SetFontData(TDrawFont::Font16Half, half16);
    font.SetFontData(TDrawFont::Font12Full, full12);
    font.SetFontData(TDrawFont::Font16Full, full16);
    font.SetFontData(TDrawFont::Font24Half, half24);
    font.SetFontData(TDrawFont::Font24Full, full24);
  }
};

struct Target {
  Target(int w, int h, uint16_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  // Coordinates are not checked; an x past the width reads from the next row.
  uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  int CountNot(uint16_t value) const {
    int n = 0;
    for (uint16_t p : pixels) n += p != value;
    return n;
  }
  int width, height;
  // Fonts draw through data(), so tests clear the target with assign at an unchanged size, which
  // keeps the storage in place.
  std::vector<uint16_t> pixels;
};

}  // namespace fixture
