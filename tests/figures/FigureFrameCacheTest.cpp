#include "figures/FigureFixture.h"
#include "render/EffRGB.h"
#include "render/FigureFrameCache.h"
#include "support/PictureFixtures.h"

namespace figures_test {
namespace {

// A figure drawn through the frame cache against the same figure drawn with every pixel put
// through its palette: the whole back buffer must match, on the first draw (which only marks the
// frame), the second (which converts it) and those that copy it.
class FigureFrameCacheTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    TFigureFrameCache::Shared().Clear();
  }
  void TearDown() override {
    TFigureFrameCache::Enabled = true;
    TFigureFrameCache::Shared().Clear();
    EffRGB.reset();
    FigureTest::TearDown();
  }

  // Two actions of different sizes (widths not a multiple of 4), transparent runs of every length
  // and empty rows, indices over the dyed ranges, the glow entries and the outline entries.
  static fa::Figure Patterned(uint8_t shade) {
    fa::Figure f = OneAction(1000, {});
    f.Actions.clear();
    for (int a = 0; a < 2; ++a) {
      const int w = a == 0 ? 37 : 22, h = a == 0 ? 29 : 41;
      fa::Frame frame = fa::SolidFrame(w, h, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int run = (x + 3 * y) % 19;
          const bool empty = a == 1 && (y < 3 || y == 20);  // whole rows with nothing to copy
          frame.Indices[size_t(y) * w + x] =
              empty || run < 1 + y % 11 ? 0 : uint8_t(5 + (x * 31 + y * 17 + a) % 251);
        }
      f.Actions.push_back({frame});
    }
    for (int i = 0; i < 256; ++i)
      fa::SetColour(f.Colours, i, uint8_t(i ^ shade), uint8_t(i * 3 + shade), uint8_t(255 - i));
    return f;
  }

  struct Look {
    uint8_t dye = 4;
    bool hidden = false;
    bool mirror = false;
    int action = 0;
  };
  TSpriteFigure Make(int x, int y, const Look& l) {
    TSpriteFigure f;
    f.ScreenX = x;
    f.ScreenY = y;
    f.PickIndex = 5;
    for (int i = 0; i < 45; ++i) f.DyeDigits[i] = uint8_t((l.dye + i) % 10);
    f.HideBodyColours = l.hidden;
    f.Mirror = l.mirror;
    return f;
  }
  std::vector<uint16_t> DrawOnce(Trole_show& set, int x, int y, const Look& l, bool cached) {
    TFigureFrameCache::Enabled = cached;
    Clear();
    TSpriteFigure f = Make(x, y, l);
    uint8_t count = 0, frame = 0;
    set.DrawFigure(1000, l.action, count, frame, f, 255, 1, 255, 0, 0);
    return pixels;
  }
  // The plain draw, then the converting draw and the copying draw, each compared whole.
  void ExpectSame(Trole_show& set, int x, int y, const Look& l) {
    const std::vector<uint16_t> plain = DrawOnce(set, x, y, l, false);
    EXPECT_EQ(DrawOnce(set, x, y, l, true), plain) << "converting draw";
    EXPECT_EQ(DrawOnce(set, x, y, l, true), plain) << "copying draw";
  }
};

TEST_F(FigureFrameCacheTest, CachedDrawsMatchThePlainDrawEverywhere) {
  Write("002", {Patterned(0)});
  struct Case {
    const char* what;
    int x, y;
    Look look;
    uint8_t mapKind = 1;
    uint8_t figureKind = 0;
    bool fight = false;
    uint8_t scaleA = 10, scaleB = 10;
    int edge = 0;  // 1 left, 2 top, 3 right, 4 bottom: the plain draw reaches that edge
  };
  const Case cases[] = {
      {"inside", 100, 150, {}},
      {"second action", 100, 150, {4, false, false, 1}},
      {"dyed", 100, 150, {9}},
      {"hidden body colours", 100, 150, {2, true}},
      {"mirrored", 100, 150, {7, false, true}},
      {"clipped left", 3, 150, {}, 1, 0, false, 10, 10, 1},
      {"clipped top", 100, 12, {}, 1, 0, false, 10, 10, 2},
      {"clipped right", 197, 150, {}, 1, 0, false, 10, 10, 3},
      {"clipped bottom", 100, 210, {}, 1, 0, false, 10, 10, 4},
      {"clipped corner, mirrored", 2, 8, {6, false, true}, 1, 0, false, 10, 10, 1},
      {"halved on a map of kind 0", 100, 150, {3}, 0},
      {"halved, clipped left", 4, 150, {3}, 0, 0, false, 10, 10, 1},
      {"grown (kind 22)", 100, 150, {5}, 1, 22},
      {"grown, clipped bottom", 100, 205, {5}, 1, 22, false, 10, 10, 4},
      {"grown, clipped right and mirrored", 196, 150, {5, false, true, 1}, 1, 22, false, 10, 10, 3},
      {"fight scale", 100, 150, {8}, 1, 0, true, 13, 7},
      {"fight scale, clipped top", 100, 15, {8}, 1, 0, true, 13, 7, 2},
  };
  auto set = Set("002", 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = {};
    world.LocalMapKind = c.mapKind;
    world.InFight = c.fight;
    const auto draw = [&](bool cached) {
      TFigureFrameCache::Enabled = cached;
      Clear();
      TSpriteFigure f = Make(c.x, c.y, c.look);
      f.Kind = c.figureKind;
      f.ScaleA = c.scaleA;
      f.ScaleB = c.scaleB;
      uint8_t count = 0, frame = 0;
      set->DrawFigure(1000, c.look.action, count, frame, f, 255, 1, 255, 0, 0);
      return pixels;
    };
    const std::vector<uint16_t> plain = draw(false);
    const Box box = FigureTest::Drawn();
    ASSERT_GT(box.Width(), 0);
    if (c.edge == 1) { EXPECT_EQ(box.Left, 0); }
    if (c.edge == 2) { EXPECT_EQ(box.Top, 0); }
    if (c.edge == 3) { EXPECT_EQ(box.Right, kW - 1); }
    if (c.edge == 4) { EXPECT_EQ(box.Bottom, kH - 1); }
    const size_t before = TFigureFrameCache::Shared().Size();
    for (const char* pass : {"first draw", "second draw", "third draw"}) EXPECT_EQ(draw(true), plain) << pass;
    EXPECT_LE(TFigureFrameCache::Shared().Size(), before + 1);
    EXPECT_GE(TFigureFrameCache::Shared().Size(), 1u);
  }
}

// Whatever changes the pixels between two draws of the same frame changes what the cache gives:
// the dye, hidden body colours, going back to an earlier dye, the glow colours, and a reload of the
// figure's data from another archive.
TEST_F(FigureFrameCacheTest, ChangesBetweenDrawsReachTheCachedFrame) {
  Write("002", {Patterned(0)});
  auto set = Set("002", 21);
  std::vector<uint16_t> previous;
  for (const Look& l : {Look{4}, Look{9}, Look{9, true}, Look{4}, Look{1, false, true}, Look{1}}) {
    SCOPED_TRACE(::testing::Message()
                 << "dye " << int(l.dye) << (l.hidden ? " hidden" : "") << (l.mirror ? " mirrored" : ""));
    DrawOnce(*set, 100, 150, l, true);  // kept for the next look's comparison too
    ExpectSame(*set, 100, 150, l);
    const std::vector<uint16_t> now = DrawOnce(*set, 100, 150, l, true);
    EXPECT_NE(now, previous);
    previous = now;
  }

  // The same figure id from another archive, loaded again into its slot.
  Write("003", {Patterned(90)});
  set->AddArchive("003");
  for (int s = 1; s <= set->List().SlotCount(); ++s) set->List().FreeSlot(s);
  const std::vector<uint16_t> reloaded = DrawOnce(*set, 100, 150, Look{1}, true);
  auto fresh = Set("003", 21);
  EXPECT_EQ(reloaded, DrawOnce(*fresh, 100, 150, Look{1}, false));
  EXPECT_NE(reloaded, previous);
}

// One figure drawn again and again keeps its last palette per set: whatever changes between its
// draws (the dye, hidden colours, an earlier dye again, the mirror, another set on the same memo
// place, the figure data reloaded, a set made anew) draws as a fresh figure does through a set
// that never drew it, frame cache on or off.
TEST_F(FigureFrameCacheTest, AFigureDrawnAgainDrawsAsAFreshOneThroughEveryChange) {
  Write("002", {Patterned(0)});
  Write("003", {Patterned(60)});
  Write("patch", {Patterned(150)});
  auto first = Set("002", 21);
  auto second = Set("003", 41);  // kinds 21 and 41 share a memo place
  struct Step {
    const char* what;
    int set;  // 0 first, 1 second
    Look look;
    int change = 0;  // 1: first takes the patch and lets its slots go; 2: first is made anew
  };
  const Step steps[] = {
      {"first", 0, {4}},
      {"again", 0, {4}},
      {"dyed", 0, {9}},
      {"hidden", 0, {9, true}},
      {"earlier dye", 0, {4}},
      {"mirrored", 0, {4, false, true}},
      {"other set, same place", 1, {4}},
      {"back to the first set", 0, {4}},
      {"reloaded", 0, {4}, 1},
      {"reloaded, again", 0, {4}},
      {"made anew", 0, {4}, 2},
      {"made anew, other dye", 0, {7}},
  };
  const auto draw = [&](Trole_show& set, TSpriteFigure& f, int action) {
    Clear();
    uint8_t count = 0, frame = 0;
    set.DrawFigure(1000, action, count, frame, f, 255, 1, 255, 0, 0);
    return pixels;
  };
  for (bool cached : {true, false}) {
    TSpriteFigure kept;
    bool patched = false;
    for (const Step& st : steps) {
      SCOPED_TRACE(::testing::Message() << st.what << (cached ? " cached" : " plain"));
      if (st.change == 1) {
        first->AddArchive("patch");
        for (int s = 1; s <= first->List().SlotCount(); ++s) first->List().FreeSlot(s);
        patched = true;
      } else if (st.change == 2) {
        first.reset();
        first = Set("002", 21);
        patched = false;
      }
      TSpriteFigure look = Make(100, 150, st.look);
      look.PaletteMemo = kept.PaletteMemo;
      kept = look;
      TFigureFrameCache::Enabled = cached;
      const std::vector<uint16_t> got = draw(st.set == 0 ? *first : *second, kept, st.look.action);

      auto fresh = st.set == 0 ? Set("002", 21) : Set("003", 41);
      if (st.set == 0 && patched) fresh->AddArchive("patch");
      TSpriteFigure other = Make(100, 150, st.look);
      TFigureFrameCache::Enabled = false;
      const std::vector<uint16_t> expected = draw(*fresh, other, st.look.action);
      EXPECT_EQ(got, expected);
    }
  }
}

TEST_F(FigureFrameCacheTest, GlowColoursNameTheirOwnFrames) {
  std::vector<pictures_test::Rgb> palette;
  for (int i = 0; i < 256; ++i) palette.push_back({uint8_t(i), uint8_t(255 - i), 7});
  pictures_test::WriteFile(Folder() + "menu/skins2/default/EffRGB1.bmp",
                           pictures_test::MakeBmp8(2, 2, palette, {0, 1, 2, 3}));
  EffRGB = std::make_unique<TEffRGB>(Folder());
  Write("002w", {Patterned(0)});
  auto set = Set("002w", 27);
  struct Glowing : TSpriteFigure {
    uint8_t column = 0;
    void RefreshGlowChoice() override {
      GlowSet = 1;
      GlowRow = 2;
      GlowColumn = column;
    }
  };
  const auto draw = [&](uint8_t column, bool cached) {
    TFigureFrameCache::Enabled = cached;
    Clear();
    Glowing f;
    static_cast<TSpriteFigure&>(f) = Make(100, 150, Look{});
    f.column = column;
    uint8_t count = 0, frame = 0;
    set->DrawFigure(1000, 0, count, frame, f, 255, 1, 255, 0, 0);
    return pixels;
  };
  std::vector<uint16_t> previous;
  for (uint8_t column : {3, 9, 3}) {
    SCOPED_TRACE(int(column));
    const std::vector<uint16_t> plain = draw(column, false);
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(draw(column, true), plain) << pass;
    EXPECT_NE(plain, previous);
    previous = plain;
  }
}

// The cache holds at most its byte limit, dropping the least recently used frames first, until an
// eighth of the limit is free besides the new frame.
TEST_F(FigureFrameCacheTest, TheLeastRecentlyUsedFramesGoPastTheLimit) {
  TFigureFrameCache cache(4 * 240);  // four frames of 10 x 10 with their spans
  const auto key = [](int n) {
    TFigureFrameCache::Key k;
    k.Stream = 1;
    k.Palette = uint64_t(n);
    k.Width = k.DrawnWidth = 10;
    k.Height = k.DrawnHeight = 10;
    return k;
  };
  for (int n = 1; n <= 4; ++n) ASSERT_NE(cache.Insert(key(n)), nullptr);
  EXPECT_NE(cache.Find(key(1)), nullptr);
  EXPECT_NE(cache.Find(key(3)), nullptr);  // 2, then 4, are now the oldest
  ASSERT_NE(cache.Insert(key(5)), nullptr);
  EXPECT_EQ(cache.Find(key(2)), nullptr);
  EXPECT_EQ(cache.Find(key(4)), nullptr);
  for (int n : {1, 3, 5}) EXPECT_NE(cache.Find(key(n)), nullptr) << n;
  EXPECT_EQ(cache.Bytes(), 720u);
  EXPECT_EQ(cache.Size(), 3u);
  TFigureFrameCache::Key big = key(6);
  big.DrawnWidth = 50;
  EXPECT_EQ(cache.Insert(big), nullptr);  // alone larger than the limit
  EXPECT_EQ(cache.Size(), 3u);

  // A mark costs a few bytes and holds no pixels; the next ask finds it.
  EXPECT_FALSE(cache.SeenBefore(key(7)));
  EXPECT_EQ(cache.Find(key(7)), nullptr);
  EXPECT_TRUE(cache.SeenBefore(key(7)));
  EXPECT_EQ(cache.Bytes(), 784u);
  ASSERT_NE(cache.Insert(key(7)), nullptr);
  EXPECT_NE(cache.Find(key(7)), nullptr);
  EXPECT_EQ(cache.Bytes(), 960u);
}

}  // namespace
}  // namespace figures_test
