/*
 * Checks animated sprites by painting them into a small 16-bit pixel buffer and reading the
 * colours back. A test starts a light, moves the clock ms forward and calls Update or Draw: Update
 * moves the light towards its target, and Draw paints the current frame and then steps to the next
 * once the delay has passed. The four frames have four colours, so a pixel tells which frame was
 * painted. A light whose Number is 0 has ended or was refused at its start.
 */
#include <gtest/gtest.h>

#include "characters/BmpLightInfoProcess.h"
#include "characters/CharacterSeams.h"
#include "characters/Light.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "support/PictureFixtures.h"

namespace {

using pictures_test::Bytes;

// A cache with pictures "L10047" and "glow" of four 1 x 1 frames in four colours, and a screen.
class LightTest : public ::testing::Test {
 protected:
  // The height leaves room for the arc test, where a sprite at y 100 is lifted by 83 to y 17.
  static constexpr int kW = 16, kH = 128;
  void SetUp() override {
    Memo1.Clear();
    // The clock counts in days, so milliseconds are divided by the 86400000 of one day.
    character_seams::Clocks.Now = [this] { return ms / 86400000.0; };
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    const Bytes frames =
        pictures_test::MakeBmp24(1, 4, {{255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    folder.Write("menu/skins/default/L10047.bmp", frames);
    folder.Write("menu/skins/default/glow.bmp", frames);
    screen.Width = kW;
    screen.Height = kH;
    // The pitch is in bytes, two for each pixel.
    screen.Pitch = kW * 2;
    pixels.assign(size_t(kW) * kH, 0);
    screen.Pixels = pixels.data();
    Se_CachePicDB->SetTargetDraw(&screen);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
  }
  void TearDown() override {
    Se_CachePicDB.reset();
    character_seams::Clocks = {};
  }
  // The colour drawn at the bottom-centre point (x, y) of a 1 x 1 frame.
  uint16_t At(int x, int y) const { return pixels[size_t(y - 1) * kW + x]; }

  double ms = 1000;
  pictures_test::TempFolder folder;
  rSurface16 screen;
  std::vector<uint16_t> pixels;
};

constexpr uint16_t kRed = 0xF800, kYellow = 0xFFE0, kBlue = 0x001F, kWhite = 0xFFFF;

TEST_F(LightTest, PlayOnceDrawsEachFrameThenEnds) {
  TLight light;
  ASSERT_TRUE(
      light.StartNumbered(10047, 50, 1, 4, 4, TLight::kPlayOnce, 5, 5, 255, false, 0, 0, 0, 0, 1, 1.0));
  EXPECT_EQ(light.PictureName, "L10047");
  std::vector<uint16_t> seen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(light.Number, 0);
    // The delay is 50, so 51 is enough for one step with each Draw.
    ms += 51;
    light.Draw();
    seen.push_back(At(5, 5));
  }
  EXPECT_EQ(seen, (std::vector<uint16_t>{kRed, kYellow, kBlue, kWhite}));
  EXPECT_EQ(light.Number, 0);
}

TEST_F(LightTest, FramesRunBackwardAndHoldOrLoopAtTheEnd) {
  // A first frame above the last runs backward: 4, 3, 2. Without looping it then holds 2 and Draw
  // ends up returning false, while with looping it goes back to the first frame and Draw still
  // returns true.
  struct {
    uint8_t first, last;
    bool loop;
    std::vector<uint8_t> frames;
    bool lastResult;
  } cases[] = {{4, 2, false, {4, 3, 2, 2}, false}, {1, 2, true, {1, 2, 1, 2}, true}};
  for (const auto& c : cases) {
    TLight light;
    ASSERT_TRUE(light.Start("L10047", 10, c.first, c.last, 4, 0, 5, 5, 255, c.loop, 0, 0, 0, 0, 1, 1.0));
    std::vector<uint8_t> frames;
    bool result = true;
    for (int i = 0; i < 4; ++i) {
      frames.push_back(light.CurrentFrame());
      ms += 11;
      result = light.Draw();
    }
    EXPECT_EQ(frames, c.frames) << int(c.first);
    EXPECT_EQ(result, c.lastResult) << int(c.first);
  }
}

TEST_F(LightTest, ALightAtTheOriginIsNeverDrawn) {
  TLight light;
  ASSERT_TRUE(light.StartNumbered(10047, 50, 1, 4, 4, 0, 0, 0, 255, false, 0, 0, 0, 0, 1, 1.0));
  // Draw still returns true, so the result does not tell whether anything was painted.
  EXPECT_TRUE(light.Draw());
  EXPECT_EQ(pixels, std::vector<uint16_t>(pixels.size(), 0));
}

TEST_F(LightTest, SetUpsThatNameNoFrameAreRefused) {
  struct {
    uint8_t first, last, per;
  } cases[] = {{0, 3, 4}, {1, 0, 4}, {1, 3, 0}};
  for (auto c : cases) {
    TLight light;
    Memo1.Clear();
    EXPECT_FALSE(
        light.StartNumbered(10047, 50, c.first, c.last, c.per, 0, 5, 5, 255, false, 0, 0, 0, 0, 1, 1.0));
    EXPECT_EQ(light.Number, 0);
    EXPECT_EQ(Memo1.Count(), 1u);
    EXPECT_TRUE(light.Draw());
  }
}

TEST_F(LightTest, FlightsEndOrStayOnTheTarget) {
  for (uint8_t kind : {TLight::kFlyAndEnd, TLight::kFlyAndStay}) {
    TLight light;
    ASSERT_TRUE(light.StartNumbered(10047, 50, 1, 4, 4, kind, 5, 5, 255, false, 0, 10, 5, 0.1, 1, 1.0));
    ms += 30;  // 3 px
    light.Update();
    EXPECT_EQ(light.X, 8);
    ms += 30;
    light.Update();
    // Of the 5 px, 2 are left, less than the step of 3, so x stops at 10. Reaching the target does
    // not end the light yet; for kFlyAndEnd that happens on the next Update.
    EXPECT_EQ(light.X, 10);
    EXPECT_NE(light.Number, 0);
    ms += 30;
    light.Update();
    EXPECT_EQ(light.Number == 0, kind == TLight::kFlyAndEnd);
    EXPECT_EQ(light.X, 10);
  }
}

TEST_F(LightTest, AnArcLiftsTheSpriteOnlyWhileDrawing) {
  TLight light;
  ASSERT_TRUE(
      light.Start("glow", 1000, 1, 4, 4, TLight::kArcAndEnd, 1, 100, 255, false, 0, 15, 100, 0.1, 1, 1.0));
  // The way from x 1 to 15 is 14 px, so 70 ms at 0.1 px per ms covers 7 px, half of it.
  EXPECT_EQ(light.JumpLength, 14);
  ms += 70;  // half way
  light.Update();
  light.Draw();
  EXPECT_EQ(light.X, 8);
  EXPECT_EQ(light.Y, 100);  // the kept y is put back
  int lifted = -1;
  for (int y = 1; y <= kH; ++y)
    if (At(8, y) == kRed) lifted = 100 - y;
  EXPECT_EQ(lifted, 83);
}

TEST_F(LightTest, ABitmapLightStepStartsItsRecordInItsSlotAndStepsIt) {
  TBmpLightInfoProcess process;
  process.Record.Name = "glow";
  process.Record.DelayMs = 50;
  process.Record.Last = 4;
  process.Record.PerRow = 4;
  process.Record.Motion = TLight::kPlayOnce;
  // The point must not be the origin, since a light at 0, 0 is not painted.
  process.Record.X = process.Record.Y = 5;
  process.Record.Slot = 3;
  process.Start();
  ASSERT_NE(process.Light(3), nullptr);
  EXPECT_EQ(process.Light(2), nullptr);
  EXPECT_TRUE(process.Light(3)->FollowEffectOffset);
  ms += 51;
  process.StepAndDraw(3);
  EXPECT_EQ(At(5, 5), kRed);
  // An empty name or a slot past the ten starts nothing.
  process.Record.Name.clear();
  process.Record.Slot = 4;
  process.Start();
  process.Record.Name = "glow";
  // Slots run from 0 to 9, so 10 is the first one refused.
  process.Record.Slot = 10;
  process.Start();
  for (int slot : {4, 10}) EXPECT_EQ(process.Light(slot), nullptr);
  process.FreeLights();
  EXPECT_EQ(process.Light(3), nullptr);
}

}  // namespace
