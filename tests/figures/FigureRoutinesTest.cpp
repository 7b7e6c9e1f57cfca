/*
 * Checks the optimised row routines for figures against simpler references, pixel for pixel. The
 * first test draws whole scaled and clipped pictures with DrawFigureScaled under each form and
 * compares them with DrawIndexedScaled. The second calls the row functions directly and compares
 * them with PlainFigureRoutines. Both use fixed random seeds, so a failing case comes back on the
 * next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "render/Blend16.h"
#include "render/FigureRoutines.h"
#include "render/RenderFixture.h"

namespace {

using render_test::GuardedSurface;

// Every form of the figure rows draws exactly what the indexed scaled blit draws, on every mode,
// scale and clip; nothing outside the destination changes.
TEST(FigureRoutinesTest, EveryFormMatchesTheIndexedScaledBlit) {
  std::mt19937 rng(7);
  // The pitch is three bytes wider than the row, and those bytes hold random indices too, so
  // stepping by width instead of pitch shows up as wrong pixels.
  constexpr int kSrcW = 37, kSrcH = 23, kPitch = 40;
  std::vector<uint8_t> data(size_t(kPitch) * kSrcH);
  for (auto& b : data) b = rng() % 3 == 0 ? 0 : uint8_t(rng());
  // A transparent margin, wider than any form's lanes, on the first rows.
  for (int y = 0; y < 6; ++y) std::fill_n(data.begin() + y * kPitch, 33, uint8_t{0});
  std::vector<uint16_t> palette(256);
  for (auto& p : palette) p = uint16_t(rng());
  palette[0] = 0;
  palette[17] = 0;  // a transparent colour behind a non-zero index
  for (int i = 0; i < 40; ++i) data[size_t(rng() % data.size())] = 17;
  // Index 0 is transparent only through its colour: a palette that shows it draws the margin.
  std::vector<uint16_t> showsZero = palette;
  showsZero[0] = 0x1234;

  struct Area {
    const char* what;
    TRect dst, src;
  };
  // Destinations may start below zero or end past the 64 by 48 surface; the last two entries also
  // take only part of the source. The 1.4 comes from 52 / 37 and 32 / 23.
  const Area areas[] = {
      {"same size inside", {5, 4, 5 + kSrcW, 4 + kSrcH}, {0, 0, kSrcW, kSrcH}},
      {"half size", {10, 10, 10 + 18, 10 + 11}, {0, 0, kSrcW, kSrcH}},
      {"1.4 times", {0, 0, 52, 32}, {0, 0, kSrcW, kSrcH}},
      {"clipped left and top", {-9, -5, -9 + kSrcW, -5 + kSrcH}, {0, 0, kSrcW, kSrcH}},
      {"clipped right and bottom", {50, 40, 50 + kSrcW * 2, 40 + kSrcH}, {0, 0, kSrcW, kSrcH}},
      {"wholly outside", {70, 0, 90, 10}, {0, 0, kSrcW, kSrcH}},
      {"zero width", {5, 5, 5, 20}, {0, 0, kSrcW, kSrcH}},
      {"one column", {3, 3, 4, 20}, {5, 0, 6, kSrcH}},
      {"part of the source", {1, 2, 34, 20}, {3, 1, 36, 19}},
  };
  const uint32_t colours[] = {0xFFFFFFFF, 0x8C40FF20, 0x00123456, 0x7F000000};
  // Each form goes through 9 areas, 2 palettes, 5 modes and 4 colours, which is 360 pairs of
  // draws.
  for (const PixelRoutines* form : render_test::kForms) {
    for (const Area& a : areas) {
      for (const std::vector<uint16_t>* colourSet : {&palette, &showsZero}) {
        for (int mode = 0; mode <= 4; ++mode) {
          for (uint32_t argb : colours) {
            SCOPED_TRACE(std::string(form->Name) + " " + a.what + " mode " + std::to_string(mode) + " " +
                         std::to_string(argb) + (colourSet == &palette ? "" : " colour 0 shown"));
            GuardedSurface expected(64, 48), actual(64, 48);
            // Both surfaces start from the same random pixels, because blended results depend on
            // what lies beneath and a skipped pixel must keep its old value.
            expected.FillRandom(rng);
            for (int y = 0; y < 48; ++y)
              for (int x = 0; x < 64; ++x) actual.At(x, y) = expected.At(x, y);
            // Each draw gets its own rectangles, so an adjustment made by one cannot carry over to
            // the other.
            TRect d1 = a.dst, s1 = a.src, d2 = a.dst, s2 = a.src;
            DrawIndexedScaled(64, 48, expected.Pixels(), data.data(), colourSet->data(), expected.Pitch(),
                              kPitch, d1, s1, mode, argb);
            {
              // The braces end the scope right after this draw; the reference above has already
              // run outside it.
              render_test::RoutinesScope scope(form);
              DrawFigureScaled(64, 48, actual.Pixels(), data.data(), colourSet->data(), actual.Pitch(),
                               kPitch, d2, s2, mode, argb);
            }
            ASSERT_EQ(actual.Raw(), expected.Raw());
            ASSERT_TRUE(actual.Intact());
          }
        }
      }
    }
  }
}

// Row widths 1..33 and a start misaligned by one pixel, each mode (0: the look-up of a conversion),
// each form against plain.
TEST(FigureRoutinesTest, WideRowsMatchPlainOnEveryWidth) {
  std::mt19937 rng(11);
  std::vector<uint16_t> palette(256);
  for (auto& p : palette) p = uint16_t(rng());
  palette[0] = 0;
  // Reads start at idx + 1 and the widest row takes 33, so indices 1 to 33 are used.
  uint8_t idx[40];
  for (auto& b : idx) b = rng() % 4 == 0 ? 0 : uint8_t(rng());
  for (const PixelRoutines* pixelForm : render_test::kForms) {
    render_test::RoutinesScope scope(pixelForm);
    const FigureRoutines& wide = ActiveFigureRoutines();
    // A form that resolves to the plain routines would only be compared with itself.
    if (&wide == &PlainFigureRoutines) continue;
    // Going through each width covers full groups of pixels as well as leftovers: with 16 at a
    // time, 33 is two groups and one pixel, 31 one group and fifteen.
    for (int count = 1; count <= 33; ++count) {
      for (int mode = 0; mode <= 4; ++mode) {
        // Modes 0 and 1 take no e, so for them the three rounds differ only in their random
        // destination.
        for (int e : {0, 16, 31}) {
          // Rows are written from element 1, so element 0 and at least the last seven stay outside
          // the row and reveal a write beyond either end.
          uint16_t a[41], b[41];
          for (int i = 0; i < 41; ++i) a[i] = b[i] = uint16_t(rng());
          auto run = [&](const FigureRoutines& r, uint16_t* dst) {
            switch (mode) {
              case 0:
                r.LookupRow(dst + 1, idx + 1, count, palette.data());
                break;
              case 1:
                r.KeyedRow(dst + 1, idx + 1, count, palette.data());
                break;
              case 2:
                r.AlphaRow(dst + 1, idx + 1, count, palette.data(), e);
                break;
              case 3:
                r.AddRow(dst + 1, idx + 1, count, palette.data(), e);
                break;
              default:
                r.TintRow(dst + 1, idx + 1, count, palette.data(), 0xA5F3, e);
                break;
            }
          };
          run(PlainFigureRoutines, a);
          run(wide, b);
          // Compares all 41 elements, not just the count drawn, so the untouched ends are checked
          // as well.
          ASSERT_TRUE(std::equal(a, a + 41, b))
              << wide.Name << " width " << count << " mode " << mode << " e " << e;
        }
      }
    }
  }
}

}  // namespace
