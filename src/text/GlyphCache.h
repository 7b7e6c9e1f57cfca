#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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

struct GlyphCache {
  explicit GlyphCache(size_t cells);
  std::vector<GlyphCell> Cells;
  size_t Cursor = 0;
  // Cells by key, so a line of text finds each glyph without walking hundreds of cells: an
  // open-addressed table (linear probing) whose slots hold the low 16 bits of the key's hash and
  // the cell's index + 1 (0 = empty). A found cell is still checked against the key.
  std::vector<uint32_t> Slots;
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
