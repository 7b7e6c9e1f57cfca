#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "runtime/EffectView.h"
#include "support/LightPackWriter.h"

namespace lp = light_pack;

namespace {

// Picture 100: five 2 x 1 frames of colour index 1..5 (left pixel transparent), 100 ms each.
class PictureSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect_clock::Ticks = [this] { return ticks; };
    lp::Picture p;
    p.Number = 100;
    for (uint8_t i = 1; i <= 5; ++i) {
      p.Palette[i] = uint16_t(0x1000 * i);
      p.Frames.push_back(lp::Solid(uint8_t(i - 1), 2, 1, i));
    }
    manager.MergePack(TLightPackSource::FromBytes(lp::Write({p}, 1)));
    screen.Pixels = pixels.data();
    screen.Width = 8;
    screen.Height = 4;
    screen.Pitch = 16;
    screen.ByteSize = 64;
    screen.PixelCount = 32;
  }
  void TearDown() override {
    effect_clock::Ticks = nullptr;
    effect_view::OffsetX = effect_view::OffsetY = 0;
  }
  std::vector<int> Play(TPictureS& pic, int draws) {
    std::vector<int> shown;
    for (int i = 0; i < draws; ++i) {
      shown.push_back(pic.DrawFrame(screen));
      ticks += 101;
    }
    return shown;
  }
  uint32_t ticks = 5000;
  TCombineBitmapManage manager;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(32, 0x0001);
  rSurface16 screen;
};

}  // namespace

TEST_F(PictureSTest, FramesStepWithTheirDelaysAndWrapOrEnd) {
  struct {
    uint8_t first, last;
    bool repeat, keep;
    std::vector<int> shown;
    uint8_t motionAfter;
  } cases[] = {
      {2, 5, true, false, {2, 3, 4, 5, 2, 3}, 1},
      {1, 3, true, false, {1, 2, 3, 2, 3, 2}, 1},  // a loop from frame 1 comes back to 2
      {1, 3, false, true, {1, 2, 3, 3, 3, 3}, 0},
      {1, 3, false, false, {1, 2, 3, 1, 1, 1}, 0},
      {4, 2, true, false, {4, 3, 4, 3, 4, 3}, 1},  // backward: reaching the last frame wraps
  };
  for (const auto& c : cases) {
    TPictureS pic(manager);
    ASSERT_TRUE(
        pic.StartAnimation(100, 1, c.repeat, c.first, c.last, 2, 1, 0, 0, 0, 1.0f, 0, c.keep, false, 10, 10));
    EXPECT_EQ(Play(pic, 6), c.shown) << int(c.first) << "-" << int(c.last);
    EXPECT_EQ(pic.Motion, c.motionAfter);
  }
}

TEST_F(PictureSTest, ADelayFactorStretchesEveryFrame) {
  TPictureS pic(manager);
  ASSERT_TRUE(pic.StartAnimation(100, 1, true, 1, 5, 2, 1, 0, 0, 0, 2.0f, 0, false, false, 10, 10));
  EXPECT_EQ(Play(pic, 5), (std::vector<int>{1, 1, 2, 2, 3}));
}

TEST_F(PictureSTest, DrawModesPlaceTheTransparentColumnAndScaleStretches) {
  struct {
    uint8_t mode, scaleX;
    std::vector<uint16_t> row;  // pixels 0..4 of row 1
  } cases[] = {
      {0, 10, {0x0001, 0x0001, 0x0001, 0x1000, 0x0001}},
      {16, 10, {0x0001, 0x0001, 0x1000, 0x0001, 0x0001}},  // mirrored
      {0, 20, {0x0001, 0x0001, 0x0001, 0x0001, 0x1000}},   // twice as wide
  };
  for (const auto& c : cases) {
    std::fill(pixels.begin(), pixels.end(), 0x0001);
    TPictureS pic(manager);
    ASSERT_TRUE(
        pic.StartAnimation(100, 1, true, 1, 5, 2, 1, 0, 0, 0, 1.0f, c.mode, false, false, c.scaleX, 10));
    ASSERT_EQ(pic.DrawFrame(screen), 1);
    EXPECT_EQ(std::vector<uint16_t>(pixels.begin() + 8, pixels.begin() + 13), c.row) << int(c.mode);
  }
}

TEST_F(PictureSTest, AMovingPictureLeavesItsExtraOffsetUntilItStands) {
  TPictureS pic(manager);
  ASSERT_TRUE(pic.StartAnimation(100, 2, true, 1, 5, 100, 100, 100, 80, 0.05, 1.0f, 0, false, false, 10, 10));
  pic.SetOffset(7, 0);
  effect_view::OffsetX = 10;
  ticks += 200;
  pic.DrawFrame(screen);
  EXPECT_EQ(pic.Y, 90);
  EXPECT_EQ(pic.ScreenX, 90);  // no extra offset while moving
  ticks += 400;
  pic.DrawFrame(screen);
  EXPECT_EQ(pic.Y, 80);
  EXPECT_TRUE(pic.Arrived);
  pic.DrawFrame(screen);
  EXPECT_EQ(pic.ScreenX, 97);
}

TEST_F(PictureSTest, MissingPicturesAndBadColoursAreRefused) {
  TPictureS pic(manager);
  EXPECT_FALSE(pic.StartAnimation(101, 1, true, 1, 5, 0, 0, 0, 0, 0, 1.0f, 0, false, false, 10, 10));
  EXPECT_EQ(pic.DrawFrame(screen), 0);
  EXPECT_FALSE(pic.SetPicture(101, false, 0, 0));
  ASSERT_TRUE(pic.SetColourEffect(128, 0, 0, 0, 0));
  for (auto bad : {std::array<int, 5>{256, 0, 0, 0, 0}, std::array<int, 5>{0, 361, 0, 0, 0},
                   std::array<int, 5>{0, 0, -101, 0, 0}, std::array<int, 5>{0, 0, 0, 0, 5}}) {
    EXPECT_FALSE(pic.SetColourEffect(bad[0], bad[1], bad[2], bad[3], bad[4]));
    EXPECT_EQ(pic.Level, 128);
  }
}

TEST_F(PictureSTest, ColourKindsPutTheAverageIntoOneChannel) {
  TPictureS pic(manager);
  ASSERT_TRUE(pic.SetColourEffect(255, 0, 0, 0, 2));
  ASSERT_TRUE(pic.StartAnimation(100, 1, true, 1, 5, 2, 1, 0, 0, 0, 1.0f, 0, false, false, 10, 10));
  EXPECT_EQ(pic.Palette[0], 0);
  EXPECT_EQ(pic.Palette[2] & 0x07FF, 0);  // only red is left
  EXPECT_NE(pic.Palette[2], 0);
}

TEST_F(PictureSTest, ATrailOfThreeHoldsAtMostFourCopies) {
  TPictureS pic(manager);
  // Moving one pixel a draw, a copy each draw; copies that played through stay (keep end frame).
  ASSERT_TRUE(
      pic.StartAnimation(100, 2, true, 1, 5, 0, 1, 1000, 1, 0.01, 1.0f, 0, true, false, 10, 10, 3, 50, 0));
  size_t most = 0;
  std::vector<size_t> first;
  for (int i = 0; i < 12; ++i) {
    pic.DrawFrame(screen);
    most = std::max(most, pic.Trail.size());
    if (i < 5) first.push_back(pic.Trail.size());
    ticks += 101;
  }
  EXPECT_EQ(first, (std::vector<size_t>{1, 2, 3, 4, 4}));
  EXPECT_EQ(most, 4u);
  EXPECT_EQ(pic.Trail.back().X, pic.X);  // the newest copy stands where the picture is
  EXPECT_EQ(pic.Frame, 1);               // the picture holds its frame while its copies play
}

TEST_F(PictureSTest, APictureAtItsTargetAddsNoCopiesWhileTheOldOnesPlayOut) {
  TPictureS pic(manager);
  ASSERT_TRUE(
      pic.StartAnimation(100, 2, true, 1, 5, 0, 1, 2, 1, 0.01, 1.0f, 0, false, false, 10, 10, 20, 0, 0));
  std::vector<size_t> sizes;
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    frames.push_back(pic.DrawFrame(screen));
    sizes.push_back(pic.Trail.size());
    ticks += 101;
  }
  EXPECT_EQ(pic.X, 2);
  EXPECT_FALSE(pic.TrailOn);
  // Three copies on the way (0, 1 and 2); each plays frames 1..5 and goes. The picture holds frame 1
  // until it stands at its target, then plays.
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 3, 3, 2, 1, 0, 0}));
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 2, 3, 4, 5, 2}));
  // The first copy played its last frame where it was left, at the start point.
  EXPECT_EQ(pixels[8 + 1], 0x1000 * 5);
}

TEST_F(PictureSTest, MotionThreeCirclesTheDrawingPointOnly) {
  TPictureS pic(manager);
  ASSERT_TRUE(pic.StartAnimation(100, 3, true, 1, 5, 50, 50, 50, 50, 0, 1.0f, 0, false, false, 10, 10));
  pic.Radius = 10;  // nothing sets it in the client; a caller could
  pic.AngleStep = 90;
  pic.AngleInterval = 150;
  std::vector<std::pair<int, int>> at;
  for (int i = 0; i < 5; ++i) {
    pic.DrawFrame(screen);
    at.emplace_back(pic.ScreenX, pic.ScreenY);
    ticks += 101;
  }
  // The angle steps after the point is drawn, once 150 ms have passed.
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{60, 50}, {60, 50}, {60, 50}, {50, 60}, {50, 60}}));
  EXPECT_EQ(pic.X, 50);
  EXPECT_EQ(pic.Y, 50);
}
