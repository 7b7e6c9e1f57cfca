/*
 * Tests drawing 8-bit indexed pictures onto 16-bit targets in eight orientations and four kinds
 * (copy, half, level, add), and resizing such pictures. Small cases compare with literal grids and
 * values; large ones compare a clipped drawing with an unclipped one, a turned drawing with that
 * of a transposed picture, and pixels with a per-pixel calculation. The fixture sets the pixel
 * layout before each drawing test, and it must be in place before masks are read or colours mixed.
 * Index 0 leaves the target as it was.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "render/BlendEngine.h"
#include "render/IndexedBlit.h"
#include "render/PixelMath.h"

namespace {

using render_test::GuardedSurface;

// A target record over a guarded surface.
rSurface16 TargetOf(GuardedSurface& s) {
  // The record borrows the pixels of s, so s must outlive it. PixelCount leaves out row padding,
  // which only Pitch accounts for.
  rSurface16 t;
  t.Width = s.Width();
  t.Height = s.Height();
  t.Pitch = s.Pitch();
  t.Pixels = s.Pixels();
  t.PixelCount = t.Width * t.Height;
  t.ByteSize = t.PixelCount * 2;
  return t;
}

// bytes owns the pixels and pic only points at them. A copied Picture would still point into the
// original's bytes, and pic must not go to FreeIndexedPicture, since the memory belongs to the
// vector.
struct Picture {
  std::vector<uint8_t> bytes;
  rIndexedPicture pic;
  Picture(int w, int h, std::vector<uint8_t> data) : bytes(std::move(data)) {
    pic.Width = w;
    pic.Height = h;
    pic.Size = w * h;
    pic.Pixels = bytes.data();
  }
};

// With this palette a copied pixel holds its own index, which lets Grid print it.
std::vector<uint16_t> IdentityPalette() {
  std::vector<uint16_t> p(256);
  for (int i = 0; i < 256; ++i) p[i] = uint16_t(i);
  return p;
}

// Gives one string for each row, with '.' for 0. Only values 1 to 9 print as digits, so pictures
// compared this way need small indices; the tests here stop at 6.
std::vector<std::string> Grid(const GuardedSurface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) row += s.At(x, y) == 0 ? '.' : char('0' + s.At(x, y));
    rows.push_back(row);
  }
  return rows;
}

class IndexedBlit : public ::testing::Test {
 protected:
  void SetUp() override { InitPixelFormat(4, 4, 0xF800, surface_); }
  // KindResults switches the engine to the 555 layout and that setting outlives the fixture, so it
  // is set back here, which happens even after a failed ASSERT.
  void TearDown() override {
    FreeSurface16(surface_);
    SetEngineLayout(true);
  }
  rSurface16 surface_;
};

// An orientation number reads as bits: 4 swaps rows and columns first, then 1 mirrors the result
// left to right and 2 turns it upside down. So 5 first gives 14, 25, 36 and then 41, 52, 63. The
// picture's corner lands at (1, 1) whatever the orientation.
TEST_F(IndexedBlit, OrientationTable) {
  Picture p(3, 2, {1, 2, 3, 4, 5, 6});
  const auto palette = IdentityPalette();
  const std::vector<std::string> expected[8] = {
      {".....", ".123.", ".456.", ".....", "....."}, {".....", ".321.", ".654.", ".....", "....."},
      {".....", ".456.", ".123.", ".....", "....."}, {".....", ".654.", ".321.", ".....", "....."},
      {".....", ".14..", ".25..", ".36..", "....."}, {".....", ".41..", ".52..", ".63..", "....."},
      {".....", ".36..", ".25..", ".14..", "....."}, {".....", ".63..", ".52..", ".41..", "....."},
  };
  for (int o = 0; o < 8; ++o)
    for (int kind = 0; kind < 4; ++kind) {
      GuardedSurface s(5, 5);
      rSurface16 t = TargetOf(s);
      // Level 255 draws as a copy; half and add over 0 give the colour halved or unchanged.
      IndexedBlitTable[o][kind](p.pic, t, 1, 1, palette.data(), 255, 0);
      if (kind == ikHalf) continue;  // halving breaks the digits; its values are checked below
      EXPECT_EQ(Grid(s), expected[o]) << "orientation " << o << " kind " << kind;
      EXPECT_TRUE(s.Intact());
    }
}

// Offsets count from the anchor, and mirroring reflects them with the picture. With anchor (3, 2)
// and OffsetX 1, column 0 lands at x = 4, or at 3 - 1 = 2 when mirrored, with the rest running
// left from there. In turned orientations the offsets change axes too: orientation 4 starts at x =
// 3 - 1 = 2 and y = 2 + 1 = 3.
TEST_F(IndexedBlit, AnchorStepMirrorsAboutTheAnchor) {
  Picture p(3, 2, {1, 2, 3, 4, 5, 6});
  p.pic.OffsetX = 1;
  p.pic.OffsetY = -1;
  const auto palette = IdentityPalette();
  struct Case {
    int orientation;
    std::vector<std::string> grid;
  } cases[] = {
      {0, {"........", "....123.", "....456.", "........", "........", "........"}},
      {1, {"........", "321.....", "654.....", "........", "........", "........"}},
      {2, {"........", "........", "....456.", "....123.", "........", "........"}},
      {4, {"........", "........", "........", "..14....", "..25....", "..36...."}},
      {5, {"........", "........", "........", "...41...", "...52...", "...63..."}},
  };
  for (const Case& c : cases) {
    GuardedSurface s(8, 6);
    rSurface16 t = TargetOf(s);
    DrawIndexedCopy(c.orientation, p.pic, t, 3, 2, palette.data(), 1);
    EXPECT_EQ(Grid(s), c.grid) << c.orientation;
  }
  // OffsetX 0: column 0 at the anchor, the rest to its right, or to its left when mirrored.
  p.pic.OffsetX = 0;
  p.pic.OffsetY = 0;
  GuardedSurface a(6, 2), b(6, 2);
  rSurface16 ta = TargetOf(a), tb = TargetOf(b);
  DrawIndexedCopy(0, p.pic, ta, 2, 0, palette.data(), 1);
  DrawIndexedCopy(1, p.pic, tb, 2, 0, palette.data(), 1);
  EXPECT_EQ(Grid(a), (std::vector<std::string>{"..123.", "..456."}));
  EXPECT_EQ(Grid(b), (std::vector<std::string>{"321...", "654..."}));
}

// colour fills the whole palette, under is the target before the call and expected the result.
// is565 set to false selects the 555 layout.
struct KindCase {
  const char* what;
  bool is565;
  int kind;
  uint8_t level;
  uint16_t colour, under, expected;
};

TEST_F(IndexedBlit, KindResults) {
  // Halving drops the low bit of each channel: 31, 63, 31 over 0 gives 15, 31, 15, which is
  // 0x7BEF. A level shifted right by 3 counts 32nds: 64 is 8/32, so white over black gives 7, 15,
  // 7, or 0x39E7. Some levels leave that scale: 123 and 133 must equal the exact half, 250 the
  // exact copy, and 5 to 7 leave the target unchanged.
  const KindCase cases[] = {
      {"half of white over black", true, ikHalf, 0, 0xFFFF, 0x0000, 0x7BEF},
      {"half of equal even colours", true, ikHalf, 0, 0x4208, 0x4208, 0x4208},
      {"add red saturates", true, ikAdd, 0, 0xF800, 0x0800, 0xF800},
      {"add blue saturates", true, ikAdd, 0, 0x0010, 0x0010, 0x001F},
      {"add keeps channels apart", true, ikAdd, 0, 0xFFFF, 0xFFFF, 0xFFFF},
      {"add 555 green saturates", false, ikAdd, 0, 0x0200, 0x0200, 0x03E0},
      {"add 555 no spill", false, ikAdd, 0, 0x7FFF, 0x7FFF, 0x7FFF},
      {"add 555 red saturates", false, ikAdd, 0, 0x4000, 0x4000, 0x7C00},
      {"half 555", false, ikHalf, 0, 0x7FFF, 0x0000, 0x3DEF},
      {"level 5 draws nothing", true, ikLevel, 5, 0xFFFF, 0x1234, 0x1234},
      {"level 6 keeps", true, ikLevel, 6, 0xFFFF, 0x1234, 0x1234},
      {"level 7 keeps", true, ikLevel, 7, 0xFFFF, 0x1234, 0x1234},
      {"level 123 is half", true, ikLevel, 123, 0xFFFF, 0x0000, 0x7BEF},
      {"level 133 is half", true, ikLevel, 133, 0xFFFF, 0x0000, 0x7BEF},
      {"level 250 is copy", true, ikLevel, 250, 0xABCD, 0x1234, 0xABCD},
      {"level 64 is a quarter", true, ikLevel, 64, 0xFFFF, 0x0000, 0x39E7},
      {"level 64 downwards", true, ikLevel, 64, 0x0000, 0xFFFF, 0xBDF8},
      {"level 200 of full green does not overflow", true, ikLevel, 200, 0x07E0, 0x0000, 0x0620},
      {"level 200 of full green downwards", true, ikLevel, 200, 0x0000, 0x07E0, 0x01A0},
  };
  // 40 pixels so the wide forms take them through their lanes and their tail.
  std::vector<uint8_t> bytes(40, 1);
  // Index 0 is transparent, so pixel 4 keeps the old colour; 255 in the last pixel reaches the end
  // of the palette from the tail.
  bytes[4] = 0;
  bytes[39] = 255;
  for (const PixelRoutines* form : render_test::kForms) {
    render_test::RoutinesScope scope(form);
    for (const KindCase& c : cases) {
      // Has to precede the blit, since the results of half, level and add depend on where the
      // channels lie.
      SetEngineLayout(c.is565);
      Picture p(40, 1, bytes);
      std::vector<uint16_t> palette(256, c.colour);
      GuardedSurface s(40, 1, c.under);
      rSurface16 t = TargetOf(s);
      PlainIndexedBlit(0, c.kind)(p.pic, t, 0, 0, palette.data(), c.level, 0);
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(s.At(x, 0), x == 4 ? c.under : c.expected) << c.what << " at " << x << " " << form->Name;
    }
  }
}

// A picture is drawn only if it has pixels, positive sides and a Size that covers Width * Height:
// 5 is too small for 3 x 2. The target starts at 9 and the indices are 1, so a drawing would show.
TEST_F(IndexedBlit, EmptyOrInconsistentPicturesDrawNothing) {
  std::vector<uint8_t> bytes(6, 1);
  const auto palette = IdentityPalette();
  struct Case {
    const char* what;
    int size, w, h;
    bool pixels;
  } cases[] = {{"size 0", 0, 3, 2, true},
               {"no pixels", 6, 3, 2, false},
               {"size short of the rows", 5, 3, 2, true},
               {"zero width", 6, 0, 2, true},
               {"negative height", 6, 3, -2, true}};
  for (const Case& c : cases)
    for (int o = 0; o < 8; ++o)
      for (int k = 0; k < 4; ++k) {
        rIndexedPicture pic;
        pic.Size = c.size;
        pic.Width = c.w;
        pic.Height = c.h;
        pic.Pixels = c.pixels ? bytes.data() : nullptr;
        GuardedSurface s(4, 4, 9);
        rSurface16 t = TargetOf(s);
        IndexedBlitTable[o][k](pic, t, 0, 0, palette.data(), 64, 0);
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) ASSERT_EQ(s.At(x, y), 9) << c.what;
      }
}

// Every orientation and kind at every placement of the clipping table: the clipped drawing shows
// what an unclipped drawing on a larger target shows, and nothing outside the target changes.
TEST_F(IndexedBlit, ClippingTable) {
  // The margin of 40 keeps the larger drawing unclipped: the 60 x 40 picture at (-5, -5) moves to
  // (35, 35) and ends at (95, 75), inside 120 x 100. A bigger picture or offset may need a bigger
  // M.
  constexpr int TW = 40, TH = 20, M = 40;
  std::mt19937 rng(7);
  std::vector<uint16_t> palette(256);
  for (auto& p : palette) p = uint16_t(rng());
  struct Placement {
    int x, y, w, h;
  };
  std::vector<Placement> places = {{3, 2, 9, 5},  {-4, 2, 9, 5},    {35, 2, 9, 5}, {3, -3, 9, 5},
                                   {3, 17, 9, 5}, {-9, 2, 9, 5},    {40, 2, 9, 5}, {3, -5, 9, 5},
                                   {3, 20, 9, 5}, {-5, -5, 60, 40}, {0, 0, 1, 1},  {39, 19, 1, 1}};
  for (int w = 1; w <= 33; ++w) {
    places.push_back({1, 1, w, 2});
    places.push_back({TW - w + 1, TH - 2, w, 3});
  }
  GuardedSurface under(TW + 2 * M, TH + 2 * M);
  under.FillRandom(rng);
  for (const PixelRoutines* form : render_test::kForms) {
    render_test::RoutinesScope scope(form);
    for (const Placement& pl : places) {
      std::vector<uint8_t> bytes(size_t(pl.w) * pl.h);
      for (auto& b : bytes) b = rng() % 3 == 0 ? 0 : uint8_t(rng());
      Picture p(pl.w, pl.h, bytes);
      for (int o = 0; o < 8; ++o)
        for (int k = 0; k < 4; ++k) {
          GuardedSurface big = under;
          rSurface16 tb = TargetOf(big);
          IndexedBlitTable[o][k](p.pic, tb, pl.x + M, pl.y + M, palette.data(), 77, 0);
          GuardedSurface small(TW, TH);
          // The small target starts with the matching part of the background, because half, level
          // and add mix with what is already there.
          for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x) small.At(x, y) = under.At(x + M, y + M);
          rSurface16 ts = TargetOf(small);
          IndexedBlitTable[o][k](p.pic, ts, pl.x, pl.y, palette.data(), 77, 0);
          ASSERT_TRUE(small.Intact())
              << o << "/" << k << " at " << pl.x << "," << pl.y << " " << pl.w << "x" << pl.h;
          for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x)
              ASSERT_EQ(small.At(x, y), big.At(x + M, y + M))
                  << o << "/" << k << " at " << pl.x << "," << pl.y << " " << pl.w << "x" << pl.h << " "
                  << form->Name;
        }
    }
  }
}

// A turned orientation of a picture larger than the bands it is gathered in draws what the matching
// unturned orientation draws of the picture turned over its diagonal, clipped or not.
TEST_F(IndexedBlit, TurnedDrawsTheTransposedPicture) {
  constexpr int PW = 37, PH = 40, TW = 64, TH = 60;
  std::mt19937 rng(11);
  std::vector<uint16_t> palette(256);
  for (auto& p : palette) p = uint16_t(rng());
  std::vector<uint8_t> bytes(size_t(PW) * PH), turned(bytes.size());
  for (auto& b : bytes) b = rng() % 3 == 0 ? 0 : uint8_t(rng());
  // Column c of row r goes to column r of row c, so the turned copy has rows of PH bytes.
  for (int r = 0; r < PH; ++r)
    for (int c = 0; c < PW; ++c) turned[size_t(c) * PH + r] = bytes[size_t(r) * PW + c];
  Picture p(PW, PH, bytes), t(PH, PW, turned);
  GuardedSurface under(TW, TH);
  under.FillRandom(rng);
  for (const PixelRoutines* form : render_test::kForms) {
    render_test::RoutinesScope scope(form);
    // The turned picture is 40 wide and 37 high: (3, 5) shows it whole, (-7, -9) cuts it left and
    // top, (40, 30) right and bottom.
    for (const auto& [x, y] : {std::pair{3, 5}, std::pair{-7, -9}, std::pair{40, 30}})
      for (int o = 4; o < 8; ++o)
        for (int k = 0; k < 4; ++k) {
          GuardedSurface a = under, b = under;
          rSurface16 ta = TargetOf(a), tb = TargetOf(b);
          IndexedBlitTable[o][k](p.pic, ta, x, y, palette.data(), 77, 0);
          // Taking 4 away removes the swap of rows and columns, which the transposed picture
          // already carries; the mirror bits stay the same.
          IndexedBlitTable[o - 4][k](t.pic, tb, x, y, palette.data(), 77, 0);
          ASSERT_TRUE(a.Intact());
          for (int yy = 0; yy < TH; ++yy)
            for (int xx = 0; xx < TW; ++xx)
              ASSERT_EQ(a.At(xx, yy), b.At(xx, yy))
                  << o << "/" << k << " at " << x << "," << y << " " << form->Name;
        }
  }
}

// Every form, orientation and kind at each clip edge against the one-pixel arithmetic: a picture
// wide and tall enough for the turned forms' bands of 16 rows and the rows' wide lanes and tails.
TEST_F(IndexedBlit, EveryOrientationAtEveryEdgeMatchesThePixelModel) {
  constexpr int PW = 37, PH = 50, TW = 64, TH = 60;
  // Not one of the levels with a special result in KindResults, so plain blending by 77 >> 3 = 9
  // parts of 32 describes it.
  constexpr uint8_t kLevel = 77;
  std::mt19937 rng(45);
  std::vector<uint16_t> palette(256);
  for (auto& p : palette) p = uint16_t(rng());
  std::vector<uint8_t> bytes(size_t(PW) * PH);
  for (auto& b : bytes) b = rng() % 4 == 0 ? 0 : uint8_t(rng());
  Picture p(PW, PH, bytes);
  GuardedSurface under(TW, TH);
  under.FillRandom(rng);
  // Read after SetUp has chosen the layout; the masks must match the one the routines draw with.
  const PixelLayout& lay = EngineLayout();
  const pixel_math::IndexedMasks masks{lay.HalfMask, lay.RedMask, lay.GreenMask, lay.BlueMask,
                                       lay.SpreadMask};
  const auto mix = [&](int kind, uint16_t s, uint16_t d) -> uint16_t {
    switch (kind) {
      case ikCopy:
        return s;
      case ikHalf:
        return pixel_math::IndexedHalf(s, d, masks);
      case ikLevel:
        return pixel_math::IndexedLevel(s, d, kLevel >> 3, masks.spread);
      default:
        return pixel_math::IndexedAdd(s, d, masks);
    }
  };
  // Picture column and row shown at offset (u, v) from the drawn rectangle's corner.
  const auto source = [&](int o, int u, int v) -> std::pair<int, int> {
    switch (o) {
      case 0:
        return {u, v};
      case 1:
        return {PW - 1 - u, v};
      case 2:
        return {u, PH - 1 - v};
      case 3:
        return {PW - 1 - u, PH - 1 - v};
      case 4:
        return {v, u};
      case 5:
        return {v, PH - 1 - u};
      case 6:
        return {PW - 1 - v, u};
      default:
        return {PW - 1 - v, PH - 1 - u};
    }
  };
  // The places cover the inside, each single edge, three corners, and (63, 59), where only one
  // pixel stays visible.
  const std::pair<int, int> places[] = {{6, 4},   {-11, 5}, {40, 3},   {5, -13},        {3, 30},
                                        {-9, -7}, {35, 25}, {-20, 40}, {TW - 1, TH - 1}};
  for (const PixelRoutines* form : render_test::kForms) {
    render_test::RoutinesScope scope(form);
    for (const auto& [x0, y0] : places)
      for (int o = 0; o < 8; ++o)
        for (int k = 0; k < 4; ++k) {
          GuardedSurface s = under;
          rSurface16 t = TargetOf(s);
          IndexedBlitTable[o][k](p.pic, t, x0, y0, palette.data(), kLevel, 0);
          ASSERT_TRUE(s.Intact());
          const int w = o >= 4 ? PH : PW, h = o >= 4 ? PW : PH;
          for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x) {
              const int u = x - x0, v = y - y0;
              uint16_t want = under.At(x, y);
              if (u >= 0 && v >= 0 && u < w && v < h) {
                const auto [c, r] = source(o, u, v);
                const uint8_t index = bytes[size_t(r) * PW + c];
                if (index != 0) want = mix(k, palette[index], want);
              }
              ASSERT_EQ(s.At(x, y), want) << form->Name << " orientation " << o << " kind " << k << " at "
                                          << x0 << "," << y0 << " pixel " << x << "," << y;
            }
        }
  }
}

// Pixels and both offsets scale together, while FrameDelay is copied as it is. dst ends up owning
// new memory, which has to be freed here.
TEST(ScaleIndexedPicture, DoublingRepeatsEveryColumnAndRow) {
  Picture src(3, 2, {1, 2, 3, 4, 5, 6});
  src.pic.OffsetX = -3;
  src.pic.OffsetY = 5;
  src.pic.FrameDelay = 120;
  rIndexedPicture dst;
  ScaleIndexedPicture(src.pic, dst, 2.0f, 2.0f);
  ASSERT_NE(dst.Pixels, nullptr);
  EXPECT_EQ(dst.Width, 6);
  EXPECT_EQ(dst.Height, 4);
  EXPECT_EQ(dst.Size, 24);
  EXPECT_EQ(dst.OffsetX, -6);
  EXPECT_EQ(dst.OffsetY, 10);
  EXPECT_EQ(dst.FrameDelay, 120);
  const std::vector<uint8_t> want = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6};
  EXPECT_EQ(std::vector<uint8_t>(dst.Pixels, dst.Pixels + 24), want);
  FreeIndexedPicture(dst);
}

TEST(ScaleIndexedPicture, SizesAndBounds) {
  // w and h are expected even when no pixels result. 5 * 0.3 = 1.5 rounds to 2, and column k then
  // shows source column k * 5 / 2, that is 0 and 2, with values 1 and 3. A width of 5000 is
  // allowed and 5200 refused, while a height of 6000 passes. 4000 x 800000000 would not fit a
  // 32-bit size.
  struct Case {
    const char* what;
    int sw, sh;
    float fx, fy;
    int w, h;
    bool pixels;
    std::vector<uint8_t> firstRow;
  } cases[] = {
      {"shrink 5 to 2 rounds up", 5, 1, 0.3f, 1.0f, 2, 1, true, {1, 3}},
      {"stretch 2 to 5", 2, 1, 2.5f, 1.0f, 5, 1, true, {1, 1, 1, 2, 2}},
      {"widest", 2500, 1, 2.0f, 1.0f, 5000, 1, true, {}},
      {"too wide", 2600, 1, 2.0f, 1.0f, 5200, 1, false, {}},
      {"tall", 1, 3000, 1.0f, 2.0f, 1, 6000, true, {1}},
      {"size beyond 32 bits", 4, 4, 1000.0f, 200000000.0f, 4000, 800000000, false, {}},
      {"zero width", 4, 4, 0.0f, 1.0f, 0, 4, false, {}},
      {"zero height", 4, 4, 1.0f, 0.0f, 4, 0, false, {}},
      {"negative factor", 4, 4, -1.0f, 1.0f, -4, 4, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(size_t(c.sw) * c.sh);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i % c.sw + 1);
    Picture src(c.sw, c.sh, bytes);
    src.pic.OffsetX = 3;
    src.pic.FrameDelay = 40;
    rIndexedPicture dst;
    dst.Pixels = static_cast<uint8_t*>(std::malloc(4));  // replaced pixels are freed
    dst.Size = 4;
    dst.OffsetX = -9;
    dst.FrameDelay = 7;
    ScaleIndexedPicture(src.pic, dst, c.fx, c.fy);
    EXPECT_EQ(dst.Width, c.w) << c.what;
    EXPECT_EQ(dst.Height, c.h) << c.what;
    // A refused resize must leave Pixels null although Size still says 4; the blits draw nothing
    // from a picture in that state.
    EXPECT_EQ(dst.Pixels != nullptr, c.pixels) << c.what;
    if (c.pixels) {
      EXPECT_EQ(dst.Size, c.w * c.h) << c.what;
      EXPECT_EQ(dst.FrameDelay, 40) << c.what;
      EXPECT_EQ(std::vector<uint8_t>(dst.Pixels, dst.Pixels + c.firstRow.size()), c.firstRow) << c.what;
    } else {
      // Stopped: only the two sizes changed.
      EXPECT_EQ(dst.Size, 4) << c.what;
      EXPECT_EQ(dst.OffsetX, -9) << c.what;
      EXPECT_EQ(dst.FrameDelay, 7) << c.what;
    }
    FreeIndexedPicture(dst);
  }
  // A source without pixels gives the sizes and no pixels.
  rIndexedPicture empty, dst;
  empty.Width = 3;
  empty.Height = 3;
  // Unlike a refused resize, this one goes on to set Size, 6 * 6 = 36, and only the pixels are
  // left out.
  ScaleIndexedPicture(empty, dst, 2.0f, 2.0f);
  EXPECT_EQ(dst.Width, 6);
  EXPECT_EQ(dst.Size, 36);
  EXPECT_EQ(dst.Pixels, nullptr);
}

TEST(ScaleIndexedPicture, LastColumnShowsTheLastSourceColumn) {
  std::vector<uint8_t> bytes(7 * 3);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i + 1);
  Picture src(7, 3, bytes);
  rIndexedPicture dst;
  ScaleIndexedPicture(src.pic, dst, 2.0f, 1.0f);
  ASSERT_EQ(dst.Width, 14);
  // The integer division gives 13 * 7 / 14 = 6 for the last column, so the source's right edge is
  // shown and no column beyond it is read.
  for (int k = 0; k < 14; ++k) EXPECT_EQ(dst.Pixels[k], bytes[k * 7 / 14]) << k;
  for (int j = 0; j < 3; ++j) EXPECT_EQ(dst.Pixels[j * 14 + 13], bytes[j * 7 + 6]);
  FreeIndexedPicture(dst);
}

}  // namespace
