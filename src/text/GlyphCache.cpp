#include "text/GlyphCache.h"

GlyphCache& HalfWidthGlyphCache() {
  static GlyphCache cache(100);
  return cache;
}

GlyphCache& FullWidthGlyphCache(int size) {
  static GlyphCache cache12(400);
  static GlyphCache cache16(400);
  return size == 12 ? cache12 : cache16;
}

GlyphCell& FindGlyphCell(GlyphCache& cache, int32_t code, uint8_t style, uint32_t textColor,
                         uint32_t secondColor) {
  const GlyphKey key{code, style, textColor, secondColor};
  if (const auto found = cache.Index.find(key); found != cache.Index.end()) {
    GlyphCell& cell = cache.Cells[found->second];
    if (cell.Pixels && cell.Code == code && cell.Style == style && cell.TextColor == textColor &&
        cell.SecondColor == secondColor) {
      return cell;
    }
    cache.KeyOf[found->second].reset();
    cache.Index.erase(found);
  }
  cache.Cursor = (cache.Cursor + 1) % cache.Cells.size();
  std::optional<GlyphKey>& old = cache.KeyOf[cache.Cursor];
  if (old) cache.Index.erase(*old);
  old = key;
  cache.Index[key] = cache.Cursor;
  GlyphCell& cell = cache.Cells[cache.Cursor];
  cell.Code = -1;
  return cell;
}

void DrawGlyphBits(int cellWidth, int cellHeight, uint16_t* cellPixels, int glyphHeight, int glyphWidth,
                   uint16_t colour, int rowOffset, int columnOffset, const uint8_t* glyphBits) {
  const int bits = glyphWidth * glyphHeight;
  for (int i = 0; i < bits; ++i) {
    const int row = rowOffset + i / glyphWidth;
    if (row >= cellHeight) return;
    if (!(glyphBits[i >> 3] & (0x80 >> (i & 7)))) continue;
    const int column = columnOffset + i % glyphWidth;
    if (row < 0 || column < 0 || column >= cellWidth) continue;
    cellPixels[row * cellWidth + column] = colour;
  }
}

void FreeGlyphCaches() {
  for (GlyphCache* cache : {&HalfWidthGlyphCache(), &FullWidthGlyphCache(12), &FullWidthGlyphCache(16)}) {
    for (GlyphCell& cell : cache->Cells) cell = GlyphCell{};
    for (auto& key : cache->KeyOf) key.reset();
    cache->Index.clear();
    cache->Cursor = 0;
  }
}
