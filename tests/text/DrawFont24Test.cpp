/*
 * Checks TextOut24, which blends glyphs of 16 coverage levels into a 16-bit target. SetUp gives a
 * few glyphs known coverage, installs the fonts and points the font at a black 60 x 30 target.
 * Each test then draws and reads single pixels or counts the changed ones, covering blending,
 * clipping, underline, box and outline.
 */
#include <gtest/gtest.h>

#include "text/DrawFont.h"
#include "text/FontFixture.h"

namespace {

using fixture::Pair;

constexpr uint32_t kWhite = 0xFFFFFF;

class DrawFont24Test : public testing::Test {
 protected:
  void SetUp() override {
    // 'A': full coverage at (0, 0) and coverage 8 at (1, 0); 'B' solid; A1 48 one pixel at (5, 3).
    fixture::SetCoverage(fonts.half24, 'A' - 32, 12, 0, 0, 15);
    fixture::SetCoverage(fonts.half24, 'A' - 32, 12, 1, 0, 8);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 12; ++x) fixture::SetCoverage(fonts.half24, 'B' - 32, 12, x, y, 15);
    }
    fixture::SetCoverage(fonts.full24, fixture::Big5GlyphIndex(0xA1, 0x48), 24, 5, 3, 15);
    fonts.InstallInto(font);
    font.SetMainTarget(target.width, target.height, target.pixels.data());
  }

  fixture::Fonts fonts;
  // The folder does not exist, so the glyphs come from the fixture's arrays alone.
  TDrawFont font{"/nonexistent-font-folder"};
  fixture::Target target{60, 30};
};

TEST_F(DrawFont24Test, BlendsCoverageIntoTheTarget) {
  font.TextOut24(2, 1, "A" + Pair(0xA1, 0x48), kWhite, 0, 0);
  // White over black: channel = c + ((0 - c) * (16 - coverage)) >> 4.
  EXPECT_EQ(target.At(2, 1), (29 << 11) | (59 << 5) | 29);
  // The shift rounds down: for red at coverage 8, -31 * 8 = -248, which shifted by 4 is -16,
  // leaving 15.
  EXPECT_EQ(target.At(3, 1), (15 << 11) | (31 << 5) | 15);
  // A single-byte glyph advances 12 pixels, so the pair starts at x = 14.
  EXPECT_EQ(target.At(14 + 5, 1 + 3), (29 << 11) | (59 << 5) | 29);
  EXPECT_EQ(target.CountNot(0), 3);
}

TEST_F(DrawFont24Test, NothingWhenTheTextDoesNotFitVertically) {
  // At y = 7 the 24 rows would end at 31 in a target of 30. Below, y = 6 just fits.
  font.TextOut24(0, target.height - 23, "A", kWhite, 0, 0);
  font.TextOut24(-1, 0, "A", kWhite, 0, 0);
  font.TextOut24(0, -1, "A", kWhite, 0, 0);
  font.TextOut24(0, 0, "A", kWhite, 0, 6);
  EXPECT_EQ(target.CountNot(0), 0);
  font.TextOut24(0, target.height - 24, "A", kWhite, 0, 0);
  EXPECT_EQ(target.CountNot(0), 2);
}

TEST_F(DrawFont24Test, FullWidthPastTheRightEdgeEndsTheText) {
  // 40 + 24 passes the width of 60, so the pair is dropped, and the 'A' is not drawn in its place
  // either.
  font.TextOut24(40, 0, Pair(0xA1, 0x48) + "A", kWhite, 0, 0);
  EXPECT_EQ(target.CountNot(0), 0);
}

TEST_F(DrawFont24Test, HalfWidthGlyphAtTheRightEdgeIsClipped) {
  fixture::Target narrow(30, 26, 0x1234);
  font.SetTarget(narrow.width, narrow.height, narrow.pixels.data());
  // Six of the twelve columns fit. Without the clip, x = 30 of one row would land at x = 0 of the
  // next.
  font.TextOut24(24, 1, "B", kWhite, 0, 0);
  for (int y = 1; y < 25; ++y) {
    for (int x = 24; x < 30; ++x) ASSERT_NE(narrow.At(x, y), 0x1234) << x << "," << y;
  }
  EXPECT_EQ(narrow.CountNot(0x1234), 6 * 24);  // nothing spilled into the next row
}

TEST_F(DrawFont24Test, UnderlineAndBoxUseTheSecondColour) {
  font.TextOut24(2, 2, "AA", kWhite, 0xFF0000, 4);
  // Two cells of 12 give x = 2 to 25, and the line lies on the last of the 24 rows, 2 + 23.
  for (int x = 2; x < 26; ++x) EXPECT_EQ(target.At(x, 25), 0x001F) << x;
  EXPECT_EQ(target.At(26, 25), 0);
  target.pixels.assign(target.pixels.size(), 0);
  font.TextOut24(50, 2, "AA", kWhite, 0xFF0000, 5);
  EXPECT_EQ(target.At(52, 5), 0x001F);
  EXPECT_EQ(target.At(59, 25), 0x001F);
  EXPECT_EQ(target.At(50, 26), 0);
  EXPECT_EQ(target.At(49, 2), 0);
}

TEST_F(DrawFont24Test, OutlineDrawsTheEightNeighboursFirst) {
  font.TextOut24(5, 3, "A", 0xFFFFFF, 0xFF0000, 2);
  EXPECT_NE(target.At(4, 2), 0);
  EXPECT_NE(target.At(4, 4), 0);
  // The second colour has no red, so a high red value can only come from the white text pass.
  EXPECT_GT(target.At(5, 3) >> 11, 20);  // the text pass lands on top
}

}  // namespace
