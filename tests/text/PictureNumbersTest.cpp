/*
 * Checks which rectangles and picture indices come out when numbers and words are drawn as
 * pictures, without any real image. A recording drawer is installed first, the load calls resolve
 * strip names through it, and the draw calls then end up as entries in its call list. The tests
 * compare those entries in order, since the order of drawing is part of what they check.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "text/PictureNumbers.h"

namespace {

// One recorded draw; stretched tells StretchDraw from DrawPartAt.
struct Call {
  int index;
  CellRect dest, src;
  bool stretched;
};

// Hands out an index per known name and records every draw.
class RecordingDrawer : public PictureDrawer {
 public:
  // A name outside the map gives -1, the same value NumberPicture reports for a kind without a
  // picture.
  int FindPicture(const std::string& name) override {
    auto it = known.find(name);
    return it == known.end() ? -1 : it->second;
  }
  void DrawPartAt(int index, const CellRect& dest, const CellRect& src) override {
    calls.push_back({index, dest, src, false});
  }
  void StretchDraw(int index, const CellRect& dest, const CellRect& src) override {
    calls.push_back({index, dest, src, true});
  }
  // The 800 x 600 size is what the off-screen test measures its cells against.
  int ScreenWidth() const override { return 800; }
  int ScreenHeight() const override { return 600; }

  std::map<std::string, int> known{{"Num_YRN", 100}, {"Number_sb", 102}, {"Number_IB", 112},
                                   {"Num_Y1", 120},  {"Word_LR", 200},   {"Word_SR", 201}};
  std::vector<Call> calls;
};

class PictureNumbersTest : public testing::Test {
 protected:
  // The drawer goes in before the loads, because they look the strips up through it.
  void SetUp() override {
    SetPictureDrawer(&drawer);
    LoadNumberPictures();
    LoadWordPictures();
  }
  // The drawer is a member of the fixture, so the global pointer to it is cleared before it is
  // destroyed.
  void TearDown() override { SetPictureDrawer(nullptr); }
  RecordingDrawer drawer;
};

TEST_F(PictureNumbersTest, LooksUpTheStripsOnce) {
  EXPECT_EQ(NumberPicture(0), 100);
  EXPECT_EQ(NumberPicture(12), 112);
  EXPECT_EQ(NumberPicture(20), 120);
  EXPECT_EQ(NumberPicture(1), -1);
  EXPECT_EQ(NumberPicture(21), -1);
}

TEST_F(PictureNumbersTest, NegativeNumberDrawsItsDigitsWithoutASign) {
  DrawPictureNumber(100, 50, -25, 0, 4, false, false);
  ASSERT_EQ(drawer.calls.size(), 2u);
  EXPECT_EQ(drawer.calls[0].src.Left, 40);  // digit 2 of a 20-pixel strip
  EXPECT_EQ(drawer.calls[0].src.Width(), 20);
  EXPECT_EQ(drawer.calls[0].src.Height(), 23);
  EXPECT_EQ(drawer.calls[0].dest.Left, 100);
  EXPECT_EQ(drawer.calls[0].dest.Top, 50);
  // The target is 27 high while the source is 23, yet the call is a plain part draw and not a
  // stretch.
  EXPECT_EQ(drawer.calls[0].dest.Height(), 27);
  EXPECT_EQ(drawer.calls[1].src.Left, 100);  // digit 5
  EXPECT_EQ(drawer.calls[1].dest.Left, 120);
  EXPECT_FALSE(drawer.calls[1].stretched);
  EXPECT_EQ(drawer.calls[1].index, 100);
}

TEST_F(PictureNumbersTest, UnknownKindOrLayoutDrawsNothing) {
  DrawPictureNumber(100, 50, 7, 21, 4, false, false);
  DrawPictureNumber(100, 50, 7, -1, 4, false, false);
  DrawPictureNumber(100, 50, 7, 0, 15, false, false);
  // The padded variant must refuse layout 15 as well.
  DrawPictureNumberPadded(100, 50, 7, 0, 15, 3);
  EXPECT_TRUE(drawer.calls.empty());
}

TEST_F(PictureNumbersTest, CentredNumberStartsHalfItsWidthLeft) {
  DrawPictureNumber(100, 50, 123, 12, 9, true, true);
  ASSERT_EQ(drawer.calls.size(), 3u);
  // Layout 9 steps 10 pixels per digit, so three digits are 30 wide and start at 100 - 15 = 85;
  // the third lies at 85 + 20 = 105.
  EXPECT_EQ(drawer.calls[0].dest.Left, 85);
  EXPECT_EQ(drawer.calls[2].dest.Left, 105);
  EXPECT_TRUE(drawer.calls[0].stretched);
}

TEST_F(PictureNumbersTest, PaddedDigitsAreCentredOnTheirOwnPlaces) {
  DrawPictureNumberPadded(100, 50, 7, 20, 14, 3);
  ASSERT_EQ(drawer.calls.size(), 3u);
  // 7 padded to three places reads 007; digit 7 starts at 7 * 20 = 140 in the strip.
  const int expectedSrc[] = {0, 0, 140};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drawer.calls[i].dest.Left, 100 + 20 * i - 10);
    EXPECT_EQ(drawer.calls[i].dest.Width(), 20);
    EXPECT_EQ(drawer.calls[i].src.Left, expectedSrc[i]);
    EXPECT_TRUE(drawer.calls[i].stretched);
  }
  drawer.calls.clear();
  DrawPictureNumberPadded(0, 0, 1234, 20, 14, 0);  // natural length
  EXPECT_EQ(drawer.calls.size(), 4u);
}

TEST_F(PictureNumbersTest, DigitsOffTheScreenAreSkipped) {
  DrawPictureNumber(-25, 50, 123, 0, 4, false, false);  // first cell spans -25..-5
  DrawPictureNumber(790, 50, 45, 0, 4, false, false);   // second cell starts at 810
  ASSERT_EQ(drawer.calls.size(), 3u);
  // The second cell runs from -5 to 15 and is partly visible, so it is still drawn. The three
  // calls lie at -5, 15 and 790.
  EXPECT_EQ(drawer.calls[0].dest.Left, -5);
  EXPECT_EQ(drawer.calls[2].dest.Left, 790);
}

TEST_F(PictureNumbersTest, LettersStepAndDrawLastFirst) {
  DrawPictureLetters(100, 40, "A b", 0, 1.0, 30, 0, false, false);
  // The space makes no call but takes its step: A at 100, the gap at 130, b at 160. A is 33 wide
  // with a step of 30, so drawing from last to first leaves the earlier letter on top where
  // neighbours overlap.
  ASSERT_EQ(drawer.calls.size(), 2u);
  EXPECT_EQ(drawer.calls[0].index, 201);  // small b from the next strip, drawn first
  EXPECT_EQ(drawer.calls[0].dest.Left, 160);
  EXPECT_EQ(drawer.calls[0].src.Top, 34);
  EXPECT_EQ(drawer.calls[0].src.Width(), 29);
  EXPECT_EQ(drawer.calls[1].index, 200);
  EXPECT_EQ(drawer.calls[1].dest.Left, 100);
  EXPECT_EQ(drawer.calls[1].src.Width(), 33);
}

TEST_F(PictureNumbersTest, ScaledCentredLetters) {
  DrawPictureLetters(400, 80, "Win", 0, 2.5, 50, 0, true, true);
  ASSERT_EQ(drawer.calls.size(), 3u);
  const Call& w = drawer.calls[2];
  // Three steps of 50 make 150, so the word starts 75 left of the centre. W was drawn last and is
  // therefore calls[2].
  EXPECT_EQ(w.dest.Left, 400 - 75);
  EXPECT_EQ(w.dest.Width(), 82);                // 82.5 rounds to even
  EXPECT_EQ(w.dest.Height(), 85);               // 85.0
  EXPECT_EQ(drawer.calls[0].dest.Width(), 72);  // 72.5 rounds to even
  EXPECT_TRUE(w.stretched);
  drawer.calls.clear();
  DrawPictureLetters(0, 0, "ab", 5, 1.0, 30, 0, false, false);  // no strip after the last set
  DrawPictureLetters(0, 0, "AB", 6, 1.0, 30, 0, false, false);
  // Passes with no calls at all as well as with calls that carry index -1.
  for (const Call& c : drawer.calls) EXPECT_EQ(c.index, -1);
}

}  // namespace
