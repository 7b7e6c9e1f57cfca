#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "text/GlyphCache.h"

namespace {

// Against a plain model of the round-robin cache: over many finds of keys from a small pool (so
// keys are evicted, found again and share probe runs, and a glyph's last cell is often stale or
// holds another colour), every find returns the cell the model says holds the key, or the next
// cell round-robin to be built. Glyph numbers run past the direct index, which must not matter.
TEST(GlyphCacheIndex, FindsWhatTheRoundRobinHoldsThroughEvictions) {
  for (size_t cells : {3u, 20u, 100u}) {
    GlyphCache cache(cells, 30);
    std::map<std::tuple<int32_t, uint32_t>, size_t> model;  // (code, colour) -> cell
    std::vector<std::optional<std::tuple<int32_t, uint32_t>>> held(cells);
    size_t cursor = 0;
    std::mt19937 rng(static_cast<unsigned>(cells));
    for (int step = 0; step < 20000; ++step) {
      const int32_t glyph = static_cast<int32_t>(rng() % 40), code = glyph * 32;
      const uint32_t colour = rng() % 4;
      const auto key = std::make_tuple(code, colour);
      GlyphCell& cell = FindGlyphCell(cache, glyph, code, 2, colour, 0);
      const size_t at = static_cast<size_t>(&cell - cache.Cells.data());
      if (const auto found = model.find(key); found != model.end()) {
        ASSERT_EQ(at, found->second) << "step " << step;
        continue;
      }
      cursor = (cursor + 1) % cells;
      ASSERT_EQ(at, cursor) << "step " << step;
      ASSERT_EQ(cell.Code, -1);
      if (held[cursor]) model.erase(*held[cursor]);
      held[cursor] = key;
      model[key] = cursor;
      // Build it, as the font does; now and then a build fails and the cell stays empty.
      if (rng() % 16 == 0) {
        model.erase(key);
        held[cursor].reset();
        continue;
      }
      if (!cell.Pixels) cell.Pixels = AllocateGlyphPixels(1);
      cell.Code = code;
      cell.Style = 2;
      cell.TextColor = colour;
      cell.SecondColor = 0;
    }
  }
}

}  // namespace
