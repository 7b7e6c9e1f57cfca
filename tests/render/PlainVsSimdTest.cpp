// The wide row forms must give the plain forms' pixels exactly, on seeded random rows of every
// length up to a few lanes past the tail, with key pixels, markers and levels mixed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "render/PixelMath.h"
#include "render/PixelRoutines.h"

namespace {

struct RowCase {
  std::vector<uint16_t> src, dst;
  std::vector<uint8_t> alpha;
  uint16_t key, shadow;
  int level;
};

RowCase MakeCase(std::mt19937& rng, int n) {
  RowCase c;
  c.key = uint16_t(rng() % 3 == 0 ? 0 : rng());
  c.shadow = uint16_t(rng());
  c.level = int(rng() % 257);
  for (int i = 0; i < n; ++i) {
    uint16_t s = uint16_t(rng());
    const unsigned pick = rng() % 8;
    if (pick == 0) s = c.key;
    if (pick == 1) s = c.shadow;
    if (pick == 2) s = 0xFFFF;
    c.src.push_back(s);
    c.dst.push_back(rng() % 8 == 0 ? c.key : uint16_t(rng()));
    c.alpha.push_back(uint8_t(rng() % 48));
  }
  // Whole groups of key pixels, which the wide forms skip.
  if (n >= 16 && rng() % 2)
    for (int i = 0; i < 8; ++i) c.src[i] = c.key;
  return c;
}

class PlainVsSimd : public ::testing::TestWithParam<const PixelRoutines*> {};

TEST_P(PlainVsSimd, EveryRowRoutineGivesThePlainPixels) {
  const PixelRoutines& plain = PlainPixelRoutines;
  const PixelRoutines& wide = *GetParam();
  std::mt19937 rng(20261214);
  // Every length up to a few lanes past the tail, and rows around the indexed rows' chunk.
  std::vector<int> lengths;
  for (int n = 0; n <= 70; ++n) lengths.push_back(n);
  for (int n : {511, 512, 513, 1100}) lengths.push_back(n);
  for (int round = 0; round < 40; ++round)
    for (int n : lengths) {
      if (n > 70 && round >= 4) continue;
      const RowCase c = MakeCase(rng, n);
      auto run = [&](auto call) {
        // One pixel of slack on both sides that must survive.
        std::vector<uint16_t> a(n + 2, 0xDEAD), b(n + 2, 0xDEAD);
        std::copy(c.dst.begin(), c.dst.end(), a.begin() + 1);
        std::copy(c.dst.begin(), c.dst.end(), b.begin() + 1);
        call(plain, a.data() + 1);
        call(wide, b.data() + 1);
        return std::make_pair(a, b);
      };
      const auto check = [&](const char* what, auto call) {
        const auto [a, b] = run(call);
        ASSERT_EQ(a, b) << what << " n=" << n << " round " << round;
        ASSERT_EQ(a.front(), 0xDEAD);
        ASSERT_EQ(a.back(), 0xDEAD);
      };
      check("keyed", [&](const PixelRoutines& r, uint16_t* d) { r.KeyedRow(d, c.src.data(), n, c.key); });
      // The same row three times over, as a rectangle with the source read at stride 0.
      if (n > 0) {
        std::vector<uint16_t> ra(size_t(n) * 3, 0xBEEF), rb = ra;
        plain.KeyedRect(ra.data(), n, c.src.data(), 0, n, 3, c.key);
        wide.KeyedRect(rb.data(), n, c.src.data(), 0, n, 3, c.key);
        ASSERT_EQ(ra, rb) << "keyed rect n=" << n;
      }
      check("blend",
            [&](const PixelRoutines& r, uint16_t* d) { r.BlendRow(d, c.src.data(), n, c.key, c.level); });
      check("add",
            [&](const PixelRoutines& r, uint16_t* d) { r.AddRow(d, c.src.data(), n, c.key, c.level); });
      check("shadow", [&](const PixelRoutines& r, uint16_t* d) {
        r.ShadowRow(d, c.src.data(), n, c.key, c.shadow, c.level);
      });
      check("alpha map",
            [&](const PixelRoutines& r, uint16_t* d) { r.AlphaMapRow(d, c.src.data(), c.alpha.data(), n); });
      check("colour", [&](const PixelRoutines& r, uint16_t* d) {
        r.ColorBlendRow(d, n, c.shadow, c.level & 255, c.level % 2 == 0, c.key);
      });
      check("present 15", [&](const PixelRoutines& r, uint16_t* d) { r.Present15Row(d, c.src.data(), n); });
      // Indexed rows read forwards, backwards and down a column of a picture n wide.
      std::vector<uint8_t> picture(size_t(n + 1) * 3);
      for (auto& x : picture) x = rng() % 4 == 0 ? 0 : uint8_t(rng());
      if (n >= 20 && rng() % 2)
        for (int j = 0; j < 16; ++j) picture[j] = 0;
      std::vector<uint16_t> palette(256);
      for (auto& x : palette) x = uint16_t(rng());
      palette[1 + rng() % 255] = 0;  // a black colour is drawn; only index 0 is transparent
      const pixel_math::IndexedMasks m565{0xF7DE, 0xF800, 0x07E0, 0x001F, 0x07E0F81F},
          m555{0x7BDE, 0x7C00, 0x03E0, 0x001F, 0x03E07C1F};
      const struct {
        const uint8_t* first;
        ptrdiff_t step;
        int count;
      } walks[] = {{picture.data(), 1, n},
                   {picture.data() + (n > 0 ? n - 1 : 0), -1, n},
                   {picture.data() + n, n + 1, std::min(n, 3)}};
      for (const auto& w : walks)
        for (const auto* masks : {&m565, &m555}) {
          check("indexed half", [&](const PixelRoutines& r, uint16_t* d) {
            r.IndexedHalfRow(d, w.first, w.step, w.count, palette.data(), *masks);
          });
          check("indexed add", [&](const PixelRoutines& r, uint16_t* d) {
            r.IndexedAddRow(d, w.first, w.step, w.count, palette.data(), *masks);
          });
          check("indexed level", [&](const PixelRoutines& r, uint16_t* d) {
            r.IndexedLevelRow(d, w.first, w.step, w.count, palette.data(), *masks, c.level % 32);
          });
          check("indexed copy", [&](const PixelRoutines& r, uint16_t* d) {
            r.IndexedCopyRow(d, w.first, w.step, w.count, palette.data());
          });
        }
      std::vector<uint8_t> p32a(n * 4 + 4, 0xEE), p32b(n * 4 + 4, 0xEE);
      plain.Present32Row(p32a.data(), c.src.data(), n);
      wide.Present32Row(p32b.data(), c.src.data(), n);
      ASSERT_EQ(p32a, p32b) << "present 32 n=" << n;
    }
}

std::vector<const PixelRoutines*> WideForms() {
  const PixelRoutines* all[kMaxPixelRoutines];
  const int n = AvailablePixelRoutines(all);
  return std::vector<const PixelRoutines*>(all + 1, all + n);
}

// Random colours seldom share a channel, where the level's rounding turns on the lower channels:
// every pair of colours built from the channel values around those edges, at every step.
TEST_P(PlainVsSimd, IndexedLevelOnColoursThatShareChannels) {
  const PixelRoutines& plain = PlainPixelRoutines;
  const PixelRoutines& wide = *GetParam();
  const pixel_math::IndexedMasks m565{0xF7DE, 0xF800, 0x07E0, 0x001F, 0x07E0F81F},
      m555{0x7BDE, 0x7C00, 0x03E0, 0x001F, 0x03E07C1F};
  for (const auto* masks : {&m565, &m555}) {
    const int greenTop = masks->green >> 5, redShift = masks == &m565 ? 11 : 10;
    const int fives[] = {0, 1, 15, 16, 30, 31},
              greens[] = {0, 1, greenTop / 2, greenTop / 2 + 1, greenTop - 1, greenTop};
    std::vector<uint16_t> palette(256, 0);
    size_t at = 1;
    for (int r : fives)
      for (int g : greens)
        for (int b : fives) palette[at++] = uint16_t(r << redShift | g << 5 | b);
    std::vector<uint8_t> picture(216);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(1 + i);
    for (size_t t = 1; t <= 216; ++t)
      for (int a = 0; a < 32; ++a) {
        std::vector<uint16_t> p(216, palette[t]), w(216, palette[t]);
        plain.IndexedLevelRow(p.data(), picture.data(), 1, 216, palette.data(), *masks, a);
        wide.IndexedLevelRow(w.data(), picture.data(), 1, 216, palette.data(), *masks, a);
        ASSERT_EQ(p, w) << "under colour " << t << " step " << a;
      }
  }
}

// The colour blend's wide form works each channel in a product's high half and packs without
// masks: every target pixel under colours at the channels' ends and between, at every level.
TEST_P(PlainVsSimd, ColourBlendOnEveryPixelAtEveryLevel) {
  const PixelRoutines& plain = PlainPixelRoutines;
  const PixelRoutines& wide = *GetParam();
  std::vector<uint16_t> every(65536);
  for (size_t i = 0; i < every.size(); ++i) every[i] = uint16_t(i);
  for (const uint16_t colour : {0x0000, 0xFFFF, 0x07E0, 0xF81F, 0x8410, 0x5AEB})
    for (int level = 0; level <= 255; ++level) {
      std::vector<uint16_t> p = every, w = every;
      plain.ColorBlendRow(p.data(), int(p.size()), colour, level, level % 3 == 0, 0x8410);
      wide.ColorBlendRow(w.data(), int(w.size()), colour, level, level % 3 == 0, 0x8410);
      ASSERT_EQ(p, w) << "colour " << colour << " level " << level;
    }
}

// Keyed rects as glyph ink boxes are drawn: narrow, up to a few bands of rows, each source row its
// own, into a wider target whose pixels beside the rect must survive.
TEST_P(PlainVsSimd, KeyedRectsOfManyRowsGiveThePlainPixels) {
  const PixelRoutines& wide = *GetParam();
  std::mt19937 rng(20261216);
  constexpr int kStride = 40, kSrcStride = 16;
  for (int width = 1; width <= 33; ++width)
    for (int rows : {1, 2, 7, 17, 18, 19, 36, 40}) {
      const uint16_t key = uint16_t(rng() % 3 == 0 ? 0 : rng());
      std::vector<uint16_t> src(size_t(rows) * std::max(width, kSrcStride)), a(size_t(rows + 2) * kStride);
      for (auto& p : src) p = rng() % 3 == 0 ? key : uint16_t(rng());
      for (auto& p : a) p = uint16_t(rng());
      std::vector<uint16_t> b = a;
      const ptrdiff_t srcStride = std::max(width, kSrcStride);
      PlainPixelRoutines.KeyedRect(a.data() + kStride + 3, kStride, src.data(), srcStride, width, rows, key);
      wide.KeyedRect(b.data() + kStride + 3, kStride, src.data(), srcStride, width, rows, key);
      ASSERT_EQ(a, b) << "width " << width << " rows " << rows;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PlainVsSimd, ::testing::ValuesIn(WideForms()),
                         [](const auto& info) { return std::string(info.param->Name); });

TEST(PixelRoutines, ForcingPlainAndBack) {
  SelectPixelRoutines(true);
  EXPECT_EQ(&ActivePixelRoutines(), &PlainPixelRoutines);
  SelectPixelRoutines(false);
  EXPECT_EQ(&ActivePixelRoutines(), WideForms().back());
}

}  // namespace
