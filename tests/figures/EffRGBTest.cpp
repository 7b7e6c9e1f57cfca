/*
 * Checks the glow colour table built from the palettes of two small pictures, and its use in
 * drawing weapon-light figures. Each test writes the pictures it needs before building the table
 * from the same folder. Expected colours come from the formula that fills the palettes, so a wrong
 * set, row or column shows up as a different value.
 */
#include "figures/FigureFixture.h"
#include "render/EffRGB.h"
#include "support/PictureFixtures.h"

namespace figures_test {
namespace {

using pictures_test::Rgb;

// Palette entry i of set n: red i, green 255 - i, blue n.
void WriteGlowPicture(const std::string& folder, int n) {
  // The table reads the palette and not the pixels: the four pixels use entries 0 to 3, yet the
  // tests ask for entry 255.
  std::vector<Rgb> palette;
  for (int i = 0; i < 256; ++i) palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(n)});
  pictures_test::WriteFile(folder + "menu/skins2/default/EffRGB" + std::to_string(n) + ".bmp",
                           pictures_test::MakeBmp8(2, 2, palette, {0, 1, 2, 3}));
}

uint32_t Entry(int set, int row, int column) {
  // Rows count from 1 and columns from 0. Set 2, row 3, column 7 is entry 39, or 0x27D802 with red
  // in the high byte.
  const int i = (row - 1) * 16 + column;
  return uint32_t(set) | uint32_t(255 - i) << 8 | uint32_t(i) << 16;
}

class EffRGBTest : public FigureTest {};

TEST_F(EffRGBTest, ColoursComeByRowAndColumnAndOutOfRangeGivesPureGreen) {
  WriteGlowPicture(Folder(), 1);
  WriteGlowPicture(Folder(), 2);
  TEffRGB glow(Folder());
  struct Case {
    uint8_t set, row, column;
    uint32_t expected;
  };
  // Columns above 15 wrap modulo 15, so 16, 17 and 30 give 1, 2 and 0, while 15 itself stays.
  const Case cases[] = {
      {1, 1, 0, Entry(1, 1, 0)},       {1, 16, 15, Entry(1, 16, 15)},  {2, 3, 7, Entry(2, 3, 7)},
      {0, 1, 0, TEffRGB::kPureGreen},  {3, 1, 0, TEffRGB::kPureGreen}, {1, 0, 5, TEffRGB::kPureGreen},
      {1, 17, 0, TEffRGB::kPureGreen}, {1, 2, 17, Entry(1, 2, 2)},     {1, 2, 16, Entry(1, 2, 1)},
      {1, 2, 30, Entry(1, 2, 0)},      {1, 2, 15, Entry(1, 2, 15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(glow.Color(c.set, c.row, c.column), c.expected)
        << int(c.set) << "/" << int(c.row) << "/" << int(c.column);
}

TEST_F(EffRGBTest, WithoutTheFirstPictureEveryEntryStaysZero) {
  WriteGlowPicture(Folder(), 2);
  TEffRGB glow(Folder());
  // Zero comes back even for row 0, which gives green in a loaded table, and for set 2, whose
  // picture does exist.
  for (uint8_t set : {0, 1, 2})
    for (uint8_t row : {0, 1, 16}) EXPECT_EQ(glow.Color(set, row, 3), 0u);
}

TEST_F(EffRGBTest, WithoutTheSecondPictureOnlyTheFirstSetLoads) {
  WriteGlowPicture(Folder(), 1);
  TEffRGB glow(Folder());
  EXPECT_EQ(glow.Color(1, 4, 4), Entry(1, 4, 4));
  EXPECT_EQ(glow.Color(2, 4, 4), 0u);
}

// The weapon-light sets (kinds 27 and 47) take entries 251..253 from the glow table: a figure with
// column 15 gets columns 15, 1 and 2.
TEST_F(EffRGBTest, GlowSetsTakeThreeConsecutiveColours) {
  WriteGlowPicture(Folder(), 1);
  EffRGB = std::make_unique<TEffRGB>(Folder());
  fa::Figure f = OneAction(1000, {fa::SolidFrame(3, 3, 0)});
  f.Actions[0][0].Indices = {251, 252, 253, 251, 252, 253, 251, 252, 253};
  Write("002w", {f});
  Write("002l", {f});
  struct Glowing : TSpriteFigure {
    int refreshed = 0;
    // The test sets the glow set and row only here, so the draw must call this before it looks up
    // colours.
    void RefreshGlowChoice() override {
      ++refreshed;
      GlowSet = 1;
      GlowRow = 2;
    }
  };
  // Keeps the top 5, 6 and 5 bits of red, green and blue; entry 31 of set 1 becomes 0x1F00.
  auto pack = [](uint32_t c) { return uint16_t((c >> 19 & 31) << 11 | (c >> 10 & 63) << 5 | (c >> 3 & 31)); };
  for (int kind : {27, 28}) {
    auto set = Set(kind == 27 ? "002w" : "002l", kind);
    Glowing fig;
    fig.ScreenX = 100;
    fig.ScreenY = 150;
    fig.GlowColumn = 15;
    Clear();
    uint8_t count = 0, frame = 0;
    set->DrawFigure(1000, 0, count, frame, fig, 255, 1, 255, 0, 0);
    if (kind == 27) {
      EXPECT_EQ(fig.refreshed, 1);
      EXPECT_EQ(At(99, 147), pack(Entry(1, 2, 15)));
      EXPECT_EQ(At(100, 147), pack(Entry(1, 2, 1)));
      EXPECT_EQ(At(101, 147), pack(Entry(1, 2, 2)));
    } else {
      EXPECT_EQ(fig.refreshed, 0);
      EXPECT_EQ(At(99, 147), uint16_t(251 >> 3 << 11 | 251 >> 2 << 5 | 251 >> 3));  // its own grey
    }
  }
  // The table is a global, so it is dropped before other tests draw.
  EffRGB.reset();
}

}  // namespace
}  // namespace figures_test
