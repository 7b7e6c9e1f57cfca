/*
 * Keeps drawn glyph pictures in fixed pools of cells and finds them again by code, style and
 * colours. A lookup that the inline direct index cannot answer probes a hash table; on a miss it
 * takes the next cell round-robin, files it under the new key and returns it with Code -1 for the
 * caller to draw. Cells, Slots, KeyOf and LastCell describe the same pool, so whatever reuses or
 * empties a cell must keep them in step.
 */
#include "text/GlyphCache.h"

#include <algorithm>
#include <new>

#include "text/Big5GB.h"

void GlyphPixelsFree::operator()(uint16_t* p) const {
  ::operator delete[](p, std::align_val_t{kGlyphCellAlign});
}

// The memory comes uninitialised, so a caller must fill it before FindInk reads it. A count of 0
// still gets room for one pixel. GlyphPixelsFree must pass the same alignment, as aligned memory
// has to be released the way it was obtained.
GlyphPixels AllocateGlyphPixels(size_t count) {
  void* p =
      ::operator new[](std::max<size_t>(count, 1) * sizeof(uint16_t), std::align_val_t{kGlyphCellAlign});
  return GlyphPixels(static_cast<uint16_t*>(p));
}

GlyphCache& HalfWidthGlyphCache() {
  static GlyphCache cache(100, 96);
  return cache;
}

GlyphCache& FullWidthGlyphCache(int size) {
  static GlyphCache cache12(400, kBig5TableSize);
  static GlyphCache cache16(400, kBig5TableSize);
  return size == 12 ? cache12 : cache16;
}

namespace {

uint32_t HashOf(const GlyphKey& k) {
  uint64_t h = (uint64_t{static_cast<uint32_t>(k.Code)} << 8 | k.Style) * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t{k.TextColor} << 32 | k.SecondColor) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return static_cast<uint32_t>(h >> 16) & 0xFFFF;
}

size_t SlotCount(size_t cells) {
  // At least four slots per cell leave three quarters of the table empty, so every probe loop
  // meets a 0. 100 cells give 512 slots, 400 give 2048.
  size_t n = 64;
  while (n < cells * 4) n *= 2;
  return n;
}

// Removes the slot of cell `index` filed under `hash`, shifting later entries of the probe run
// back so that no lookup stops early at the hole.
void RemoveSlot(std::vector<uint32_t>& slots, uint32_t hash, size_t index) {
  const size_t mask = slots.size() - 1;
  size_t i = hash & mask;
  while (slots[i] != 0 && slots[i] != (hash << 16 | uint32_t(index + 1))) i = (i + 1) & mask;
  if (slots[i] == 0) return;
  for (size_t j = (i + 1) & mask; slots[j] != 0; j = (j + 1) & mask) {
    // The home comes from the hash bits kept in the slot itself, so the table must not exceed
    // 65536 slots.
    const size_t home = (slots[j] >> 16) & mask;
    // Entry j may move into the hole at i unless its home lies cyclically in (i, j].
    const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (homeBetween) continue;
    slots[i] = slots[j];
    i = j;
  }
  slots[i] = 0;
}

}  // namespace

GlyphCache::GlyphCache(size_t cells, size_t glyphs)
    : Cells(cells), Slots(SlotCount(cells), 0), KeyOf(cells), LastCell(glyphs, 0) {}

GlyphCell& FindGlyphCellByKey(GlyphCache& cache, int32_t glyph, int32_t code, uint8_t style,
                              uint32_t textColor, uint32_t secondColor) {
  const GlyphKey key{code, style, textColor, secondColor};
  const uint32_t hash = HashOf(key);
  const size_t mask = cache.Slots.size() - 1;
  uint16_t* last = static_cast<size_t>(glyph) < cache.LastCell.size()
                       ? &cache.LastCell[static_cast<size_t>(glyph)]
                       : nullptr;
  for (size_t i = hash & mask; cache.Slots[i] != 0; i = (i + 1) & mask) {
    const uint32_t slot = cache.Slots[i];
    if (slot >> 16 != hash) continue;
    GlyphCell& cell = cache.Cells[(slot & 0xFFFF) - 1];
    if (CellHolds(cell, code, style, textColor, secondColor)) {
      if (last) *last = static_cast<uint16_t>(slot & 0xFFFF);
      return cell;
    }
  }
  cache.Cursor = (cache.Cursor + 1) % cache.Cells.size();
  if (last) *last = static_cast<uint16_t>(cache.Cursor + 1);
  std::optional<GlyphKey>& old = cache.KeyOf[cache.Cursor];
  // The old key must leave the table before KeyOf is overwritten, as its hash is the way back to
  // its slot.
  if (old) RemoveSlot(cache.Slots, HashOf(*old), cache.Cursor);
  old = key;
  size_t i = hash & mask;
  while (cache.Slots[i] != 0) i = (i + 1) & mask;
  cache.Slots[i] = hash << 16 | uint32_t(cache.Cursor + 1);
  GlyphCell& cell = cache.Cells[cache.Cursor];
  // The new key is filed already, but Code -1 makes CellHolds refuse the cell until the caller has
  // built it.
  cell.Code = -1;
  return cell;
}

void DrawGlyphBits(int cellWidth, int cellHeight, int stride, uint16_t* cellPixels, int glyphHeight,
                   int glyphWidth, uint16_t colour, int rowOffset, int columnOffset,
                   const uint8_t* glyphBits) {
  const int bits = glyphWidth * glyphHeight;
  for (int i = 0; i < bits; ++i) {
    const int row = rowOffset + i / glyphWidth;
    if (row >= cellHeight) return;
    // Bits run on across rows: at width 12, bit 12 is row 1, column 0, read from byte 1 with mask
    // 0x08.
    if (!(glyphBits[i >> 3] & (0x80 >> (i & 7)))) continue;
    const int column = columnOffset + i % glyphWidth;
    if (row < 0 || column < 0 || column >= cellWidth) continue;
    cellPixels[row * stride + column] = colour;
  }
}

void FindInk(GlyphCell& cell, int cellWidth, int cellHeight) {
  const int stride = GlyphCellStride(cellWidth);
  const uint16_t* pixels = cell.Pixels.get();
  int left = cellWidth, right = 0, top = cellHeight, bottom = 0;
  for (int row = 0; row < cellHeight; ++row) {
    const uint16_t* line = pixels + row * stride;
    for (int column = 0; column < cellWidth; ++column) {
      if (line[column] == kGlyphKey) continue;
      left = std::min(left, column);
      right = std::max(right, column + 1);
      top = std::min(top, row);
      bottom = row + 1;
    }
  }
  if (right == 0) left = top = 0;
  // A box narrower than 8 is widened to 8 inside the cell: the wide forms of the keyed rows take
  // 8 pixels in one group and fewer one by one.
  if (right > 0 && right - left < 8 && cellWidth >= 8) {
    // In a cell 14 wide, ink in columns 10 and 11 gives left = min(10, 6) = 6 and right = 14, so
    // the box stays inside.
    left = std::min(left, cellWidth - 8);
    right = left + 8;
  }
  cell.InkLeft = static_cast<uint8_t>(left);
  cell.InkTop = static_cast<uint8_t>(top);
  cell.InkWidth = static_cast<uint8_t>(right - left);
  cell.InkHeight = static_cast<uint8_t>(bottom - top);
}

void FreeGlyphCaches() {
  for (GlyphCache* cache : {&HalfWidthGlyphCache(), &FullWidthGlyphCache(12), &FullWidthGlyphCache(16)}) {
    // Assigning a fresh cell frees its pixels, so a pixel pointer taken earlier is dead after
    // this.
    for (GlyphCell& cell : cache->Cells) cell = GlyphCell{};
    for (auto& key : cache->KeyOf) key.reset();
    std::fill(cache->Slots.begin(), cache->Slots.end(), 0);
    std::fill(cache->LastCell.begin(), cache->LastCell.end(), 0);
    cache->Cursor = 0;
  }
}
