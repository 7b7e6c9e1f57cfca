/*
 * Checks one-bit text drawing in sizes 12 and 16: colour codes, styles, clipping, the cache of
 * finished glyph cells, font loading and the small helpers beside them. The first tests use glyphs
 * with a single pixel, so a position or a count of changed pixels says exactly what was drawn. The
 * later ones use random glyph bits and compare whole surfaces, between clipped and unclipped text,
 * between the available pixel routines, and between whole cells and ink boxes. Glyph caches, the
 * DrawFont object and the chosen pixel routines are shared state, so tests that touch them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "render/PixelRoutines.h"
#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "text/GlyphCache.h"
#include "text/wb_Chinese.h"

namespace {

using fixture::Pair;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0xFF0000;  // colour values hold red in the low byte
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kBlue565 = 0x001F;

class DrawFontTest : public testing::Test {
 protected:
  void SetUp() override {
    // The caches are reached through free functions, not through the font, so cells built from
    // another test's glyphs could otherwise be found here.
    FreeGlyphCaches();
    fonts.Half('A', 0, 0);  // one pixel at the glyph's top-left corner
    fonts.Half('%', 0, 0);
    fonts.Half('C', 0, 0);
    fonts.Half('1', 0, 0);
    fonts.Full(16, Pair(0xA4, 0x40), 0, 0);
    fonts.Full(12, Pair(0xA4, 0x40), 0, 0);
    fonts.Full(16, Pair(0xA1, 0x48), 3, 2);
    fonts.InstallInto(font);
    font.SetMainTarget(target.width, target.height, target.pixels.data());
  }
  void TearDown() override { FreeGlyphCaches(); }

  fixture::Fonts fonts;
  TDrawFont font{"/nonexistent-font-folder"};
  fixture::Target target{64, 40};
};

TEST_F(DrawFontTest, ColourCodeSwitchesUntilEnd) {
  // The codes take up no room: "%CR" turns the first 'A' red, "%E" ends the colour, and the second
  // 'A' follows one step after the first.
  font.TextOut16(10, 10, "%CRA%EA", kWhite, 0, 0, true);
  EXPECT_EQ(target.At(10, 10), 0xF800);
  EXPECT_EQ(target.At(18, 10), kWhite565);  // 16-px single-byte step: 8 + 2 - 2
  EXPECT_EQ(target.CountNot(0), 2);
}

TEST_F(DrawFontTest, CodesOffDrawsTheCodeAsText) {
  // With codes off, '%', 'C' and '1' each draw their one pixel, 8 apart.
  font.TextOut16(10, 10, "%C1", kWhite, 0, 0, false);
  EXPECT_EQ(target.At(10, 10), kWhite565);
  EXPECT_EQ(target.At(18, 10), kWhite565);
  EXPECT_EQ(target.At(26, 10), kWhite565);
  EXPECT_EQ(target.CountNot(0), 3);
}

TEST_F(DrawFontTest, CodeNotFollowedByACodeCharacterIsText) {
  // Lower-case 'x' is no code, so "%Cx" takes x = 10, 18 and 26. The first "%C1" takes no room,
  // and the second starts at 34.
  font.TextOut16(10, 10, "%Cx%C1%C1A", kWhite, 0, 0, true);
  EXPECT_EQ(target.At(10, 10), kWhite565);  // '%' drawn; 'x' has no pixels
  EXPECT_EQ(target.At(18, 10), kWhite565);  // 'C'
  // "%C1" switches to code 1; the code right after it is drawn as text in that colour.
  EXPECT_EQ(target.At(34, 10), 0xFB2C);
  EXPECT_EQ(target.At(42, 10), 0xFB2C);
}

TEST_F(DrawFontTest, Size12SingleByteGlyphSitsHigherAndFullWidthFollowsAfter8) {
  // The 16-row glyph is raised by 2 to sit beside 12-row ones. TextOut12 steps 8 here, whereas
  // TextOutSized at size 12 steps 6 after a single byte, as WholeLineIsItsGlyphBits relies on.
  font.TextOut12(10, 10, "A" + Pair(0xA4, 0x40), kWhite, 0, 0, false);
  EXPECT_EQ(target.At(10, 8), kWhite565);
  EXPECT_EQ(target.At(18, 10), kWhite565);
  EXPECT_EQ(target.CountNot(0), 2);
}

TEST_F(DrawFontTest, FullWidthFormOfLessThanUsesTheGlyphOfA148) {
  // The glyph of A3 BC itself is empty in this font, so the pixel at (3, 2) can only come from A1
  // 48.
  font.TextOut16(10, 10, Pair(0xA3, 0xBC), kWhite, 0, 0, false);
  EXPECT_EQ(target.At(13, 12), kWhite565);
  EXPECT_EQ(target.CountNot(0), 1);
}

TEST_F(DrawFontTest, IdeographicSpaceDrawsNothingNotEvenTheBoxButAdvances) {
  font.TextOut16(10, 10, Pair(0xA1, 0x40) + "A", kWhite, kBlue, 0, false);
  EXPECT_EQ(target.At(26, 10), kWhite565);  // 16 + 2 - 2
  EXPECT_EQ(target.CountNot(0), 1);
  target.pixels.assign(target.pixels.size(), 0);
  font.TextOut16(10, 10, Pair(0xA1, 0x40), kWhite, kBlue, 5, false);
  EXPECT_EQ(target.CountNot(0), 0);
}

TEST_F(DrawFontTest, StylesPlaceSecondColourAroundTheGlyph) {
  struct Case {
    int style;
    std::vector<std::pair<int, int>> second;  // offsets from the glyph pixel
    std::pair<int, int> glyph;
  };
  const Case cases[] = {
      {1, {{1, 1}, {0, 1}}, {0, 0}},
      {2, {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}, {0, 0}},
      {3, {}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    target.pixels.assign(target.pixels.size(), 0);
    font.TextOut16(20, 20, "A", kWhite, kBlue, c.style, false);
    for (auto [dx, dy] : c.second) EXPECT_EQ(target.At(20 + dx, 20 + dy), kBlue565) << dx << "," << dy;
    EXPECT_EQ(target.At(20 + c.glyph.first, 20 + c.glyph.second), kWhite565);
    // The count rules out stray pixels: style 2 gives eight neighbours and the glyph, 9 in all,
    // while style 3 moves the glyph by (1, 1) and uses no second colour.
    EXPECT_EQ(target.CountNot(0), static_cast<int>(c.second.size()) + 1);
  }
}

TEST_F(DrawFontTest, Style3KeepsFullWidthGlyphsInPlace) {
  // The shift of style 3 applies to single-byte glyphs only.
  font.TextOut16(20, 20, Pair(0xA4, 0x40), kWhite, kBlue, 3, false);
  EXPECT_EQ(target.At(20, 20), kWhite565);
  EXPECT_EQ(target.CountNot(0), 1);
}

TEST_F(DrawFontTest, UnderlineAndBoxFillTheCell) {
  font.TextOut16(20, 10, "A", kWhite, kBlue, 4, false);
  // 10 x 18 cell at (19, 9): its bottom row is y = 26.
  for (int x = 19; x < 29; ++x) EXPECT_EQ(target.At(x, 26), kBlue565) << x;
  // The underline covers the 10 columns of the cell, which is the 8 x 16 glyph with a border of
  // one pixel on each side; the other pixel is the glyph's own.
  EXPECT_EQ(target.CountNot(0), 10 + 1);
  target.pixels.assign(target.pixels.size(), 0);
  font.TextOut16(20, 10, "A", kWhite, kBlue, 5, false);
  EXPECT_EQ(target.CountNot(0), 10 * 18);
  EXPECT_EQ(target.At(20, 10), kWhite565);
}

TEST_F(DrawFontTest, NearBlackIsInvisibleAndBlanksDrawNothing) {
  // 0x080808 becomes 0x0841 in 565, the key value that is left out when a cell is copied, so text
  // in that colour leaves the target unchanged.
  font.TextOut16(10, 10, "A", 0x080808, 0, 0, false);
  EXPECT_EQ(target.CountNot(0), 0);
  // The draw above may have built a cell, and the checks below need a cache that blanks alone have
  // touched.
  FreeGlyphCaches();
  font.TextOut16(10, 10, " \t  ", kWhite, kBlue, 5, false);
  EXPECT_EQ(target.CountNot(0), 0);
  EXPECT_EQ(HalfWidthGlyphCache().Cursor, 0u);
  for (const GlyphCell& cell : HalfWidthGlyphCache().Cells) EXPECT_FALSE(cell.Pixels);
}

TEST_F(DrawFontTest, CellsAreReusedRoundRobin) {
  GlyphCache& cache = HalfWidthGlyphCache();
  // Red runs through 32 steps of 8 before green moves on, so no two collapse in 565. For i = 100,
  // red is 32 and green 24, which gives 0x20C0.
  auto colour = [](uint32_t i) { return (i % 32) * 8 | ((i / 32) * 8) << 8; };  // 101 distinct 565 values
  // The colour is part of what identifies a cell, so one letter in 101 colours needs 101 builds
  // for 100 cells.
  for (uint32_t i = 0; i < 101; ++i) font.TextOut16(10, 10, "A", colour(i), 0, 0, false);
  // The first build takes cell 1; the 101st build overwrites it.
  EXPECT_EQ(cache.Cursor, 1u);
  EXPECT_EQ(cache.Cells[1].TextColor, ColorTo565(colour(100)));
  // The cursor moves before a cell is taken, so the 100th build wraps round to cell 0.
  EXPECT_EQ(cache.Cells[0].TextColor, ColorTo565(colour(99)));
  // Drawing the same text again finds its cell and builds nothing.
  font.TextOut16(10, 10, "A", colour(99), 0, 0, false);
  EXPECT_EQ(cache.Cursor, 1u);
  // The first colour's cell was overwritten: it is built again, in the next cell.
  font.TextOut16(10, 10, "A", colour(0), 0, 0, false);
  EXPECT_EQ(cache.Cursor, 2u);
  EXPECT_EQ(cache.Cells[2].TextColor, ColorTo565(colour(0)));
  // After 102 builds only 100 slots are in use: overwriting a cell also removes the slot that
  // pointed to its former content.
  EXPECT_EQ(std::count_if(cache.Slots.begin(), cache.Slots.end(), [](uint32_t s) { return s != 0; }), 100);
}

TEST_F(DrawFontTest, ClipsAtTheTargetEdges) {
  fixture::Fonts solid;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) solid.Half('B', x, y);
  }
  solid.InstallInto(font);
  fixture::Target small(12, 12);
  font.SetTarget(small.width, small.height, small.pixels.data());
  // The first glyph covers x = -4 to 3 and is cut at the left and top; the 'B' drawn next covers 8
  // to 15 and is cut at the right and bottom.
  font.TextOut16(-4, -4, "BB", kWhite, 0, 0, false);
  font.TextOut16(8, 8, "B", kWhite, 0, 0, false);
  EXPECT_EQ(small.At(0, 0), kWhite565);
  EXPECT_EQ(small.At(11, 11), kWhite565);
}

// Fonts of random bits (about a quarter set) and a background that differs at every pixel.
struct NoisyText {
  NoisyText() {
    // The fixed seed gives the same glyphs on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (auto* bytes : {&fonts.half16, &fonts.full12, &fonts.full16})
      for (uint8_t& b : *bytes) b = static_cast<uint8_t>(rng() & rng());
  }
  // The value depends on the position alone and wraps to 16 bits, so it is defined for negative
  // coordinates too.
  static uint16_t Background(int x, int y) { return static_cast<uint16_t>(x * 37 + y * 1091 + 5); }
  // Fills a target as if it were cut from a larger surface at (left, top): with left = 30, its
  // first column holds the background of x = 30.
  fixture::Target Filled(int width, int height, int left, int top) const {
    fixture::Target t(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        t.pixels[static_cast<size_t>(y) * width + x] = Background(left + x, top + y);
    return t;
  }
  fixture::Fonts fonts;
};

// Drawn whole in style 0, a line is exactly its glyph bits on the background.
TEST_F(DrawFontTest, WholeLineIsItsGlyphBits) {
  NoisyText noisy;
  noisy.fonts.InstallInto(font);
  const std::string line = "Ab" + Pair(0xA4, 0x40) + "z" + Pair(0xA5, 0xA1) + "Q";
  for (int size : {12, 16}) {
    SCOPED_TRACE(size);
    fixture::Target whole = noisy.Filled(100, 40, 0, 0), expected = whole;
    font.SetTarget(whole.width, whole.height, whole.pixels.data());
    font.TextOutSized(size, 10, 10, line, kWhite, kBlue, 0, false);
    // A glyph of size 12 has 144 bits in 18 bytes, one of size 16 has 32 bytes.
    const int fullBytes = (size * size + 7) / 8;
    int x = 10;
    for (size_t pos = 0; pos < line.size();) {
      const uint8_t c = static_cast<uint8_t>(line[pos]);
      const bool full = c > 0x80;
      const int w = full ? size : 8, h = full ? size : 16, top = full || size == 16 ? 10 : 8;
      const uint8_t* bits =
          full ? (size == 12 ? noisy.fonts.full12 : noisy.fonts.full16).data() +
                     fixture::Big5GlyphIndex(c, static_cast<uint8_t>(line[pos + 1])) * fullBytes
               : noisy.fonts.half16.data() + (c - 32) * 16;
      // Bits run on from row to row without padding. At width 12, i = 12 is the first pixel of row
      // 1 and sits in byte 1 under mask 0x08.
      for (int i = 0; i < w * h; ++i)
        if (bits[i / 8] & (0x80 >> (i % 8)))
          expected.pixels[static_cast<size_t>(top + i / w) * expected.width + x + i % w] = kWhite565;
      pos += full ? 2 : 1;
      // At size 12 a single byte steps 6 though its glyph is 8 wide, so neighbours may overlap by
      // two columns. Only set bits are written, so neither glyph erases the other.
      x += full ? size : size / 2;  // TextOutSized steps 2 pixels less than a cell
    }
    EXPECT_EQ(whole.pixels, expected.pixels);
  }
}

// Text over the target's edges draws what the same text drawn whole shows through that window, in
// every style and size and with every form of the keyed rows, and every form draws the same.
TEST_F(DrawFontTest, ClippedTextIsTheWindowOfTheWholeText) {
  NoisyText noisy;
  noisy.fonts.InstallInto(font);
  const std::string line = "Ab" + Pair(0xA4, 0x40) + "z" + Pair(0xA5, 0xA1) + "Q";
  struct Window {
    int left, top, width, height;
  };
  const Window windows[] = {
      {12, 14, 30, 12},  // cuts glyphs on all four edges
      {30, 0, 17, 40},   // left and right edges inside one full-width glyph
      {0, 22, 100, 3},   // the last rows only
      {-4, -4, 15, 15},  // the first glyph's top-left corner
  };
  const PixelRoutines* forms[kMaxPixelRoutines];
  const int formCount = AvailablePixelRoutines(forms);
  std::map<std::pair<int, int>, std::vector<uint16_t>> firstForm;  // by size and style
  for (int f = 0; f < formCount; ++f)
    for (int size : {12, 16})
      for (int style = 0; style <= 5; ++style) {
        SCOPED_TRACE(testing::Message() << forms[f]->Name << " size " << size << " style " << style);
        UsePixelRoutines(*forms[f]);
        fixture::Target whole = noisy.Filled(100, 40, 0, 0);
        font.SetTarget(whole.width, whole.height, whole.pixels.data());
        font.TextOutSized(size, 10, 10, line, kWhite, kBlue, style, false);
        // The first form's surface serves as the reference for each size and style, and every
        // later form must match it pixel for pixel.
        if (f == 0)
          firstForm[{size, style}] = whole.pixels;
        else
          EXPECT_EQ(whole.pixels, (firstForm[{size, style}]));
        for (const Window& w : windows) {
          fixture::Target part = noisy.Filled(w.width, w.height, w.left, w.top);
          font.SetTarget(part.width, part.height, part.pixels.data());
          // Moving the text by minus the window's corner puts each glyph over the same background
          // as in the whole drawing.
          font.TextOutSized(size, 10 - w.left, 10 - w.top, line, kWhite, kBlue, style, false);
          for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x) {
              const int wx = w.left + x, wy = w.top + y;
              // The window at (-4, -4) reaches outside the whole surface, where there is no pixel
              // to compare with and the plain background is expected instead.
              const uint16_t want = wx >= 0 && wy >= 0 && wx < 100 && wy < 40 ? whole.At(wx, wy)
                                                                              : NoisyText::Background(wx, wy);
              ASSERT_EQ(part.At(x, y), want)
                  << "window " << w.left << "," << w.top << " at " << x << "," << y;
            }
        }
      }
  // UsePixelRoutines takes no font, so its choice would carry over into later tests.
  SelectPixelRoutines(false);
}

// Only a cell's ink box is copied: text draws the same pixels as with whole cells, in every style,
// size and form of the keyed rows, over every edge of the target, with glyphs whose ink leaves
// rows and columns of the cell empty (or the whole cell), and with either colour the key.
TEST_F(DrawFontTest, InkBoxesDrawWhatWholeCellsDraw) {
  NoisyText noisy;
  // Glyph g keeps its bits inside a box of its own: some reach every edge, some none.
  auto keepBox = [](std::vector<uint8_t>& font, size_t glyphs, int width, int height) {
    for (size_t g = 0; g < glyphs; ++g) {
      // For glyph 7 of the 8 x 16 font this gives left 1, right 6, top 2 and bottom 13, so ink
      // stays in columns 1 to 5 and rows 2 to 12.
      const int left = int(g % 3), right = width - int(g / 3 % 4), top = int(g % 5),
                bottom = height - int(g % 4);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          if (x >= left && x < right && y >= top && y < bottom) continue;
          const size_t bit = static_cast<size_t>(y) * width + x;
          font[g * ((width * height + 7) / 8) + bit / 8] &= static_cast<uint8_t>(~(0x80 >> (bit % 8)));
        }
    }
  };
  keepBox(noisy.fonts.half16, 96, 8, 16);
  keepBox(noisy.fonts.full12, 14758, 12, 12);
  keepBox(noisy.fonts.full16, 14758, 16, 16);
  // A small dot, two pixels wide in row 11, leaves nearly all of its cell empty.
  for (int y = 0; y < 16; ++y) noisy.fonts.half16[('.' - 32) * 16 + y] = y == 11 ? 0x18 : 0;
  for (int y = 0; y < 16; ++y) noisy.fonts.half16[('!' - 32) * 16 + y] = 0;  // no ink at all
  noisy.fonts.InstallInto(font);
  const std::string line =
      "P2.0!1" + Pair(0xA4, 0x40) + "z " + Pair(0xA5, 0xA1) + "." + Pair(0xA1, 0x40) + "Q";
  struct Colours {
    uint32_t text, second;
  };
  // 0x080808 is the see-through key, tried as the text colour and as the second colour.
  const Colours colours[] = {{kWhite, kBlue}, {0x080808, kBlue}, {kWhite, 0x080808}};
  struct Place {
    int x, y;
  };
  // The places cut the line at each edge of the 100 x 40 target, push whole glyphs off the left
  // with x = -60, and miss the target altogether with x = 200.
  const Place places[] = {{10, 10}, {-5, 12}, {-60, 5}, {70, 12}, {30, -6},
                          {30, 28}, {-7, -9}, {95, 36}, {200, 10}};
  const PixelRoutines* forms[kMaxPixelRoutines];
  const int formCount = AvailablePixelRoutines(forms);
  for (int f = 0; f < formCount; ++f) {
    UsePixelRoutines(*forms[f]);
    for (int size : {12, 16})
      for (int style = 0; style <= 5; ++style)
        for (const Colours& c : colours)
          for (const Place& p : places) {
            SCOPED_TRACE(testing::Message()
                         << forms[f]->Name << " size " << size << " style " << style << " colours " << c.text
                         << "/" << c.second << " at " << p.x << "," << p.y);
            fixture::Target whole = noisy.Filled(100, 40, 0, 0), inked = whole;
            // Whole-cell copying supplies the expected pixels; both surfaces start from the same
            // background, so a pixel wrongly skipped or written shows up.
            font.WholeCells = true;
            font.SetTarget(whole.width, whole.height, whole.pixels.data());
            font.TextOutSized(size, p.x, p.y, line, c.text, c.second, style, false);
            font.WholeCells = false;
            font.SetTarget(inked.width, inked.height, inked.pixels.data());
            font.TextOutSized(size, p.x, p.y, line, c.text, c.second, style, false);
            ASSERT_EQ(inked.pixels, whole.pixels);
          }
  }
  SelectPixelRoutines(false);
}

TEST_F(DrawFontTest, MissingOrShortFontDrawsNothingFromThatGlyphOn) {
  // The data holds 10 glyphs of 32 bytes, while A4 40 has index 3 * 157 = 471 and would start at
  // byte 15072. Drawing stops there, so the last 'A' is missing as well.
  font.SetFontData(TDrawFont::Font16Full, std::vector<uint8_t>(32 * 10));  // far shorter than its table
  font.TextOut16(10, 10, "A" + Pair(0xA4, 0x40) + "A", kWhite, 0, 0, false);
  EXPECT_EQ(target.At(10, 10), kWhite565);
  EXPECT_EQ(target.CountNot(0), 1);
  font.SetFontData(TDrawFont::Font16Half, {});
  // The cell of the white 'A' is still cached and would be drawn without looking at the font,
  // hiding that its data is gone.
  FreeGlyphCaches();
  target.pixels.assign(target.pixels.size(), 0);
  font.TextOut16(10, 10, "A", kWhite, 0, 0, false);
  EXPECT_EQ(target.CountNot(0), 0);
}

TEST_F(DrawFontTest, InvalidPairsAndALoneLeadByteDrawNothingButAdvance) {
  // 85 is no lead in the font's range and 20 is no trail, yet each pair takes 16 pixels: the
  // letters land at 10 + 16 = 26 and 26 + 8 + 16 = 50.
  font.TextOut16(10, 10, Pair(0x85, 0x40) + "A" + Pair(0xA4, 0x20) + "A" + "\xA4", kWhite, 0, 0, false);
  EXPECT_EQ(target.At(26, 10), kWhite565);
  EXPECT_EQ(target.At(50, 10), kWhite565);
  EXPECT_EQ(target.CountNot(0), 2);
}

TEST_F(DrawFontTest, RenderToBufferDrawsAtTheOriginAndRestoresTheMainTarget) {
  RenderedText r = font.RenderToBuffer(16, "AA", kWhite, 0, false);
  // ASSERT guards the reads of Pixels below, which need a surface of this size.
  ASSERT_EQ(r.Surface.Width, 16);
  ASSERT_EQ(r.Surface.Height, 16);
  // The pitch is in bytes: 16 pixels of 2 bytes.
  EXPECT_EQ(r.Surface.Pitch, 32);
  EXPECT_EQ(r.Surface.Pixels[0], kWhite565);
  EXPECT_EQ(r.Surface.Pixels[8], kWhite565);
  EXPECT_EQ(font.Pixels, target.pixels.data());
  EXPECT_EQ(target.CountNot(0), 0);
}

TEST_F(DrawFontTest, ChineseEntryPointDrawsIntoTheCurrentTarget) {
  // Twb_Chinese::TextOut takes no font and draws through the global DrawFont, so the test has to
  // fill it first.
  DrawFont = std::make_unique<TDrawFont>("/nonexistent-font-folder");
  fonts.InstallInto(*DrawFont);
  fixture::Target side(40, 30);
  DrawFont->SetTarget(side.width, side.height, side.pixels.data());
  EXPECT_EQ(Twb_Chinese::TextOut(5, 6, 0, kWhite, 0, 1, 20, "AAAAAAAAAA", nullptr, 0), 26);
  EXPECT_EQ(side.At(6, 7), kWhite565);   // style 3: one pixel lower and further right
  // Each 'A' steps 8 from x = 6, so this is the fifth one.
  EXPECT_EQ(side.At(38, 7), kWhite565);  // past MaxWidth, one line
  // The return value stays at 26, 20 below the starting y of 6, even for empty text.
  EXPECT_EQ(Twb_Chinese::TextOut(5, 6, 0, kWhite, 0, 1, 20, "", nullptr, 0), 26);
  // CreateDrawFont keeps an existing object, so a font left here would stop the loading test from
  // reading its own folder.
  DrawFont.reset();
}

TEST(DrawFontWidth, ByteLengthTimesTheSizeStep) {
  // The width counts bytes, 7, 8 or 12 pixels each, so a pair counts twice. At size 12 this is
  // neither the step of 6 nor that of 8 used in drawing.
  EXPECT_EQ(TDrawFont::TextWidth("ab\xA4\x40", 12), 28);
  EXPECT_EQ(TDrawFont::TextWidth("ab\xA4\x40", 16), 32);
  EXPECT_EQ(TDrawFont::TextWidth("ab\xA4\x40", 24), 48);
}

TEST(DrawFontColours, ConversionAndCodes) {
  EXPECT_EQ(ColorTo565(0x0000FF), 0xF800);
  EXPECT_EQ(ColorTo565(0x00FF00), 0x07E0);
  EXPECT_EQ(ColorTo565(0xFF0000), 0x001F);
  EXPECT_EQ(ColorTo565(0x080808), 0x0841);
  EXPECT_EQ(ColorTo565(0x91E8F4), ((0xF4 >> 3) << 11) | ((0xE8 >> 2) << 5) | (0x91 >> 3));
  // Codes are case-sensitive, and -1 means no colour; int32_t keeps it apart from every 16-bit
  // value. 'E' is absent because it ends a colour instead of setting one.
  const std::pair<char, int32_t> codes[] = {{'1', 0xFB2C}, {'9', 0xEF5D}, {'A', 0xFA08}, {'D', 0x07FF},
                                            {'P', 0x8010}, {'R', 0xF800}, {'Y', 0xFFE0}, {'r', -1},
                                            {'E', -1},     {'0', -1}};
  for (auto [c, v] : codes) EXPECT_EQ(CodeColor(c), v) << c;
}

TEST(DrawFontFiles, NamesInBothLocales) {
  struct Case {
    int size, kind, series;
    const char* other;
    const char* simplified;
  };
  // Only the full-width fonts have a separate simplified file, marked by a leading S. A kind or
  // series outside the known ones gives an empty name.
  const Case cases[] = {{12, 0, 0, "EM0612.fnt", "EM0612.fnt"},
                        {12, 1, 0, "CM1212.fnt", "SCM1212.fnt"},
                        {16, 0, 0, "EM0816.fnt", "EM0816.fnt"},
                        {16, 1, 0, "CM1616.fnt", "SCM1616.fnt"},
                        {24, 0, 1, "EQ1224.fnt", "EQ1224.fnt"},
                        {24, 1, 1, "CQ2424.fnt", "SCQ2424.fnt"},
                        {16, 2, 0, "", ""},
                        {16, 0, 2, "", ""}};
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  for (const Case& c : cases) {
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(TDrawFont::FontFileName(c.size, c.kind, c.series), c.other);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(TDrawFont::FontFileName(c.size, c.kind, c.series), c.simplified);
  }
  // The old pointer is tested for null only; the text comes from the copy, since setenv may have
  // invalidated what it points to.
  saved ? setenv("LC_ALL", keep.c_str(), 1) : unsetenv("LC_ALL");
}

TEST(DrawFontFiles, LoadsTheFilesFoundInTheFontFolderWithoutRegardToCase) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("fonts-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "font");
  // 96 glyphs of 16 bytes make 1536. The temporary stream is closed at the end of the statement,
  // so the data is in the file before the font reads it.
  std::ofstream(root / "font" / "em0816.FNT", std::ios::binary) << std::string(1536, '\x01');
  std::ofstream(root / "font" / "CQ2424.fnt", std::ios::binary) << std::string(100, '\x02');
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  // This is no simplified locale, so CQ2424.fnt is the name looked for, not SCQ2424.fnt.
  setenv("LC_ALL", "C", 1);
  TDrawFont& font = CreateDrawFont(root.string() + "/");
  saved ? setenv("LC_ALL", keep.c_str(), 1) : unsetenv("LC_ALL");
  EXPECT_EQ(&CreateDrawFont("/elsewhere/"), &font);  // created once
  EXPECT_EQ(font.Loaded, 1);
  EXPECT_EQ(font.FontData(TDrawFont::Font16Half).size(), 1536u);
  // A file shorter than its table is kept at the size it has.
  EXPECT_EQ(font.FontData(TDrawFont::Font24Full).size(), 100u);
  EXPECT_TRUE(font.FontData(TDrawFont::Font16Full).empty());
  // This ends the life of the object behind the reference font, so it has to follow the last
  // check.
  DrawFont.reset();
  std::filesystem::remove_all(root);
}

}  // namespace
