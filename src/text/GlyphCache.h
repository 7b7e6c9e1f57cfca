#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Ready-made glyph pictures for the 12- and 16-pixel fonts, so that drawing a character again in
// the same size, style and colours is one colour-keyed copy. Shared by all fonts for the whole run.

// The transparent value of cell pictures; a glyph colour that converts to it stays invisible.
constexpr uint16_t kGlyphKey = 0x0841;

// Cell pictures start on a 64-byte line and their rows lie GlyphCellStride pixels apart, so a row
// never straddles two lines and the wide keyed rows read each row in whole groups.
constexpr size_t kGlyphCellAlign = 64;
constexpr int GlyphCellStride(int cellWidth) {
  return (cellWidth + 15) / 16 * 16;
}

struct GlyphPixelsFree {
  void operator()(uint16_t* p) const;
};
using GlyphPixels = std::unique_ptr<uint16_t[], GlyphPixelsFree>;
// `count` pixels on a kGlyphCellAlign boundary.
GlyphPixels AllocateGlyphPixels(size_t count);

struct GlyphCell {
  int32_t Code = -1;  // glyph byte offset in its font; -1 = empty or invalid
  uint32_t TextColor = 0;
  uint32_t SecondColor = 0;
  uint8_t Style = 0;
  // The box holding every pixel that is not the key, at least 8 wide (all 0 for a blank cell):
  // only it is copied, as the key pixels around a glyph leave the target as it is.
  uint8_t InkLeft = 0, InkTop = 0, InkWidth = 0, InkHeight = 0;
  GlyphPixels Pixels;  // (glyph H + 2) rows of GlyphCellStride(glyph W + 2), allocated on first use
};

// Sets the cell's ink box from its pixels.
void FindInk(GlyphCell& cell, int cellWidth, int cellHeight);

// What a cell is found by.
struct GlyphKey {
  int32_t Code = -1;
  uint8_t Style = 0;
  uint32_t TextColor = 0;
  uint32_t SecondColor = 0;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphCache {
  // `glyphs`: how many glyphs the cached fonts hold (the direct index's size).
  GlyphCache(size_t cells, size_t glyphs);
  std::vector<GlyphCell> Cells;
  size_t Cursor = 0;
  // Cells by key, so a line of text finds each glyph without walking hundreds of cells: an
  // open-addressed table (linear probing) whose slots hold the low 16 bits of the key's hash and
  // the cell's index + 1 (0 = empty). A found cell is still checked against the key.
  std::vector<uint32_t> Slots;
  std::vector<std::optional<GlyphKey>> KeyOf;  // the key each cell is indexed under
  // By glyph number, the cell (index + 1, 0 = none) the glyph was last found in or built in. Text
  // mostly draws a glyph in the style and colours it had last time, so this is tried first; the
  // cell is checked against the key, as it may have been rebuilt for another since.
  std::vector<uint16_t> LastCell;
};

GlyphCache& HalfWidthGlyphCache();          // 100 cells, single-byte glyphs of sizes 12 and 16
GlyphCache& FullWidthGlyphCache(int size);  // 400 cells each for sizes 12 and 16

inline bool CellHolds(const GlyphCell& cell, int32_t code, uint8_t style, uint32_t textColor,
                      uint32_t secondColor) {
  return cell.Code == code && cell.Pixels && cell.Style == style && cell.TextColor == textColor &&
         cell.SecondColor == secondColor;
}

// FindGlyphCell past the direct index.
GlyphCell& FindGlyphCellByKey(GlyphCache& cache, int32_t glyph, int32_t code, uint8_t style,
                              uint32_t textColor, uint32_t secondColor);

// The ready cell with this key, or the next cell round-robin with Code -1, to be built. `glyph` is
// the glyph's number in its font (code / bytes per glyph).
inline GlyphCell& FindGlyphCell(GlyphCache& cache, int32_t glyph, int32_t code, uint8_t style,
                                uint32_t textColor, uint32_t secondColor) {
  if (static_cast<size_t>(glyph) < cache.LastCell.size()) {
    if (const uint16_t last = cache.LastCell[static_cast<size_t>(glyph)]) {
      GlyphCell& cell = cache.Cells[last - 1];
      if (CellHolds(cell, code, style, textColor, secondColor)) return cell;
    }
  }
  return FindGlyphCellByKey(cache, glyph, code, style, textColor, secondColor);
}

// Writes the set bits of a 1-bit glyph (rows top to bottom, most significant bit first, rows not
// padded) in colour into a cell picture at (column offset, row offset); cell rows lie `stride`
// pixels apart. Columns outside the cell are skipped; the walk stops at the first row below the cell.
void DrawGlyphBits(int cellWidth, int cellHeight, int stride, uint16_t* cellPixels, int glyphHeight,
                   int glyphWidth, uint16_t colour, int rowOffset, int columnOffset,
                   const uint8_t* glyphBits);

// Frees every cell picture and empties the caches.
void FreeGlyphCaches();
