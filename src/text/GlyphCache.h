#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// Ready-made glyph pictures for the 12- and 16-pixel fonts, so that drawing a character again in
// the same size, style and colours is one colour-keyed copy. Shared by all fonts for the whole run.

// The transparent value of cell pictures; a glyph colour that converts to it stays invisible.
constexpr uint16_t kGlyphKey = 0x0841;

struct GlyphCell {
  int32_t Code = -1;  // glyph byte offset in its font; -1 = empty or invalid
  uint32_t TextColor = 0;
  uint32_t SecondColor = 0;
  uint8_t Style = 0;
  std::unique_ptr<uint16_t[]> Pixels;  // (glyph W + 2) x (glyph H + 2), allocated on first use
};

// What a cell is found by.
struct GlyphKey {
  int32_t Code = -1;
  uint8_t Style = 0;
  uint32_t TextColor = 0;
  uint32_t SecondColor = 0;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const {
    const uint64_t a = (uint64_t{static_cast<uint32_t>(k.Code)} << 8 | k.Style) * 0x9E3779B97F4A7C15ull;
    const uint64_t b = (uint64_t{k.TextColor} << 32 | k.SecondColor) * 0xC2B2AE3D27D4EB4Full;
    const uint64_t h = a ^ (b >> 7) ^ b;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

struct GlyphCache {
  explicit GlyphCache(size_t cells) : Cells(cells), KeyOf(cells) {}
  std::vector<GlyphCell> Cells;
  size_t Cursor = 0;
  // Cells by key, so a line of text finds each glyph without walking hundreds of cells. A cell
  // is checked against its key on every find, so an entry of a cell whose build failed is harmless.
  std::unordered_map<GlyphKey, size_t, GlyphKeyHash> Index;
  std::vector<std::optional<GlyphKey>> KeyOf;  // the key each cell is indexed under
};

GlyphCache& HalfWidthGlyphCache();          // 100 cells, single-byte glyphs of sizes 12 and 16
GlyphCache& FullWidthGlyphCache(int size);  // 400 cells each for sizes 12 and 16

// The ready cell with this key, or the next cell round-robin with Code -1, to be built.
GlyphCell& FindGlyphCell(GlyphCache& cache, int32_t code, uint8_t style, uint32_t textColor,
                         uint32_t secondColor);

// Writes the set bits of a 1-bit glyph (rows top to bottom, most significant bit first, rows not
// padded) in colour into a cell picture at (column offset, row offset). Columns outside the cell
// are skipped; the walk stops at the first row below the cell.
void DrawGlyphBits(int cellWidth, int cellHeight, uint16_t* cellPixels, int glyphHeight, int glyphWidth,
                   uint16_t colour, int rowOffset, int columnOffset, const uint8_t* glyphBits);

// Frees every cell picture and empties the caches.
void FreeGlyphCaches();
