// Picture-strip fonts: cells, signs, proportional widths, scaling and the letter baseline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/CL_Font.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::Rgb;
using widgets_test::WidgetTest;

// Fills the columns of a glyph cell that are meant to be transparent; the measured width of a
// proportional glyph leaves them out.
constexpr Rgb kKey{0, 255, 0};

// Glyph j of a strip is drawn in red j * 16 + 8, so a screen pixel names its glyph.
Rgb GlyphColour(int glyph) {
  // Red keeps five bits on the screen. Glyph 3 gives 56, stored as 7; GlyphAt turns that back into
  // 56 and 56 / 16 = 3. This works for glyphs 0 to 15, as 16 would overflow the byte and look like
  // 0.
  return Rgb{static_cast<uint8_t>(glyph * 16 + 8), 0, 200};
}

int GlyphAt(uint16_t pixel) {
  // White is the untouched background. A glyph colour has no green, so it cannot be mistaken for
  // it.
  if (pixel == 0xFFFF) return -1;
  return ((pixel >> 11) << 3) / 16;
}

class StripFontTest : public WidgetTest {
 protected:
  void TearDown() override {
    // The font is a global whose message callback points at the fixture, so it must not outlive
    // the test.
    StripFont.reset();
    WidgetTest::TearDown();
  }
  // A horizontal strip of equal 4 x 6 cells.
  void HorizontalStrip(const std::string& name, int cells, int width = 0) {
    // A width of 0 means a strip that fits its cells exactly; another value makes one that does
    // not divide evenly.
    Picture(name, width ? width : cells * 4, 6, [](int x, int) { return GlyphColour(x / 4); });
  }
  // A vertical strip of 8 x 6 cells whose glyph j is opaque in columns first(j)..last(j).
  void ProportionalStrip(const std::string& name) {
    // Eleven cells of six rows. Glyph 1 is opaque in columns 3 to 4 and the others in 1 to 6, so
    // digits of two widths can be compared.
    Picture(name, 8, 11 * 6, [](int x, int y) {
      const int glyph = y / 6;
      const bool narrow = glyph == 1;
      const bool opaque = narrow ? (x >= 3 && x <= 4) : (x >= 1 && x <= 6);
      return opaque ? GlyphColour(glyph) : kKey;
    });
  }
  // The glyphs drawn along one row, one entry per column run of a glyph.
  std::vector<int> GlyphsAlong(int y) const {
    std::vector<int> runs;
    // Starting at -2 keeps the white left of the first glyph from counting as a gap. Equal glyphs
    // that touch merge into one run, so "888" without gaps yields a single 8.
    int last = -2;
    for (int x = 0; x < kW; ++x) {
      const int g = GlyphAt(At(x, y));
      if (g != last && g >= 0) runs.push_back(g);
      if (g < 0 && last >= 0) runs.push_back(-1);  // a gap
      last = g;
    }
    if (!runs.empty() && runs.back() == -1) runs.pop_back();
    return runs;
  }
  // Left, top, right, bottom (inclusive) of everything drawn.
  std::array<int, 4> Bounds() const {
    // If nothing is drawn, the right and bottom edges stay -1, which a test can check for.
    std::array<int, 4> b{kW, kH, -1, -1};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(x, y) != 0xFFFF)
          b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
    return b;
  }
  std::vector<std::string> messages;
  TCL_Font& Load() {
    // The strips are read while the font is built, so a test has to create its pictures before
    // calling this.
    StripFont = std::make_unique<TCL_Font>([this](const std::string& m) { messages.push_back(m); });
    return *StripFont;
  }
};

TEST_F(StripFontTest, SignsAreCellsOnlyInFontsThatHaveThem) {
  HorizontalStrip("Num_YRN", 10);
  HorizontalStrip("Num_YBNs", 15);
  TCL_Font& font = Load();
  // Font 2 has 15 cells, with "+" in cell 10 and "=" in cell 14. Seven cells of 4 px are 28 wide,
  // so centred on 100 they cover 86 to 113.
  font.DrawNumber(100, 50, "12+3=45", 2, 10);
  EXPECT_EQ(GlyphsAlong(50), (std::vector<int>{1, 2, 10, 3, 14, 4, 5}));
  EXPECT_EQ(Bounds(), (std::array<int, 4>{86, 47, 113, 52})) << "seven cells centred on (100, 50)";
  pixels.assign(pixels.size(), 0xFFFF);
  font.DrawNumber(100, 50, "12+3=45", 1, 10);
  // Font 1 has the ten digits alone, so each sign shows as an empty cell.
  EXPECT_EQ(GlyphsAlong(50), (std::vector<int>{1, 2, -1, 3, -1, 4, 5}));
  EXPECT_EQ(font.NumberWidth("12+3=45", 1, 10), 28) << "a sign without a glyph still takes a cell";
}

TEST_F(StripFontTest, ScaleStretchesAroundTheSamePoint) {
  HorizontalStrip("Num_YRN", 10);
  TCL_Font& font = Load();
  const struct {
    int32_t scale;
    std::array<int, 4> bounds;
  } cases[] = {
      {10, {98, 47, 101, 52}},
      {20, {96, 44, 103, 55}},
      {15, {97, 46, 102, 54}},
  };
  for (const auto& c : cases) {
    pixels.assign(pixels.size(), 0xFFFF);
    font.DrawNumber(100, 50, "7", 1, c.scale);
    EXPECT_EQ(Bounds(), c.bounds) << c.scale;
  }
  EXPECT_EQ(font.NumberWidth("77", 1, 0), 0) << "scale 0 is one tenth: 4 px become 0";
}

TEST_F(StripFontTest, ProportionalDigitsPackByTheirOpaqueColumns) {
  ProportionalStrip("Num_MBN");
  TCL_Font& font = Load();
  EXPECT_EQ(font.Numbers[4].Layout, 3);
  // The width is the last opaque column minus the first, without adding one: 4 - 3 = 1 for a "1"
  // and 6 - 1 = 5 for an "8".
  EXPECT_EQ(font.NumberWidth("111", 4, 10), 3 * (4 - 3));
  EXPECT_EQ(font.NumberWidth("888", 4, 10), 3 * (6 - 1));
  EXPECT_EQ(font.NumberWidth("1x1", 4, 10), 2 + 8) << "no glyph: one cell";
  font.DrawNumber(100, 50, "111", 4, 10);
  const auto narrow = Bounds();
  pixels.assign(pixels.size(), 0xFFFF);
  font.DrawNumber(100, 50, "888", 4, 10);
  const auto wide = Bounds();
  EXPECT_LT(narrow[2] - narrow[0], wide[2] - wide[0]);
  EXPECT_EQ(GlyphsAlong(50), (std::vector<int>{8})) << "the glyphs touch without gaps";
}

TEST_F(StripFontTest, SmallLettersSitBelowTheCapitals) {
  // Capitals red, small letters blue; each row opaque in columns 1..4 of 6.
  Picture("Word_MYC", 6, 27 * 8, [](int x, int) { return x >= 1 && x <= 4 ? Rgb{248, 0, 0} : kKey; });
  Picture("Word_MYL", 6, 26 * 8, [](int x, int) { return x >= 1 && x <= 4 ? Rgb{0, 0, 248} : kKey; });
  TCL_Font& font = Load();
  font.DrawLetters(100, 50, "Round", 1, 10);
  int capitalTop = kH, smallTop = kH;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (At(x, y) == 0xF800) capitalTop = std::min(capitalTop, y);
      if (At(x, y) == 0x001F) smallTop = std::min(smallTop, y);
    }
  // An 8-px cell centred on 50 starts at 50 - 4 = 46.
  EXPECT_EQ(capitalTop, 46);
  EXPECT_EQ(smallTop, 48) << "2 px lower at scale 10";
  // Each letter is opaque in columns 1 to 4 and measures 4 - 1 = 3.
  EXPECT_EQ(font.LettersWidth("Round", 1, 10), 5 * 3);
  EXPECT_EQ(font.LettersWidth("R d", 1, 10), 2 * 3) << "a blank measures nothing";
}

TEST_F(StripFontTest, ABadStripIsReportedOnceAndAMissingOneDrawsNothing) {
  HorizontalStrip("Num_YRN", 10, 41);
  TCL_Font& font = Load();
  EXPECT_EQ(messages, std::vector<std::string>{"Num_YRN read error"});
  // 41 px for ten cells is an error, yet the strip stays usable with 41 / 10 = 4 px per cell. A
  // strip that is absent gets picture -1 and no message.
  EXPECT_EQ(font.Numbers[1].CellWidth, 4) << "the cell size is truncated";
  EXPECT_EQ(font.Numbers[2].Picture, -1);
  EXPECT_EQ(font.NumberWidth("12", 2, 10), 0);
  // No strip was supplied for any of these three, so the screen must stay white.
  font.DrawNumber(100, 50, "12", 2, 10);
  font.DrawLetters(100, 50, "Ab", 3, 10);
  font.DrawNumber(100, 50, "12", 11, 10);
  EXPECT_EQ(Bounds()[2], -1);
}

}  // namespace
