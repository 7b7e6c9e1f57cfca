/*
 * Checks the map's effect manager: weather, fireworks, countdown, celebration, water balls and the
 * title light. Server messages or start calls set an effect up, and the run and draw calls then
 * advance it by the installed clock, which these tests move by hand. Drawing goes to a small
 * 16-bit back buffer that the fixture owns, and pictures come from light packs built in memory.
 * The manager, the picture store, the player and the clock are reached through globals, so each
 * test has to leave them cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "characters/Player.h"
#include "map/CombineBitmapManage.h"
#include "map/FT_EffectManage.h"
#include "platform/Clock.h"
#include "render/FigureServices.h"
#include "runtime/ClientGlobals.h"
#include "runtime/EffectView.h"
#include "support/LightPackWriter.h"

namespace lp = light_pack;

namespace {

class EffectManageTest : public ::testing::Test {
 protected:
  // Installs a clock that stands still until told to move, and a 64 x 32 screen. The pitch is in
  // bytes: 64 pixels of two bytes make 128.
  void SetUp() override {
    clock.SetTickCount(100000);
    platform::InstallClock(&clock);
    ScreenWidth = 64;
    ScreenHeight = 32;
    // The surface points straight into the vector's storage, so pixels may be refilled but must
    // not grow, which could move it.
    screen.Pixels = pixels.data();
    screen.Width = 64;
    screen.Height = 32;
    screen.Pitch = 128;
    screen.ByteSize = 64 * 32 * 2;
    screen.PixelCount = 64 * 32;
    figure_services::BackBuffer = &screen;
  }
  // The effects member is destroyed only after this function, when the picture store is already
  // gone, so its pictures must be returned here. The globals that point into the fixture are
  // cleared for the same reason: the fixture dies next.
  void TearDown() override {
    figure_services::BackBuffer = nullptr;
    effects.StopAll();  // its pictures go back before the packs
    CombineBitmapManage.reset();
    Player.reset();
    platform::InstallClock(nullptr);
  }
  // Pictures of one 1 x 1 frame for the firework numbers.
  void FireworkPictures() {
    std::vector<lp::Picture> pictures;
    for (uint16_t n = 14054; n <= 14063; ++n) {
      lp::Picture p;
      p.Number = n;
      p.Frames.push_back(lp::Solid(0, 1, 1, 1));
      pictures.push_back(std::move(p));
    }
    CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
    CombineBitmapManage->MergePack(TLightPackSource::FromBytes(lp::Write(pictures, 1)));
  }
  // Compares with the fill value 0xFFFF, so the buffer must have been filled with it beforehand,
  // and drawing in pure white would go unnoticed.
  bool ScreenUntouched() const {
    for (uint16_t p : pixels)
      if (p != 0xFFFF) return false;
    return true;
  }

  platform::FakeClock clock;
  TFT_EffectManage effects;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(64 * 32, 0xFFFF);
  rSurface16 screen;
};

// Built from iterators, because messages contain zero bytes that would end a C string early.
std::string Msg(std::vector<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Each case uses a fresh manager, so particles counted are those made by one first and one second
// pass. Rain and stars are tested together: that pair gives ten drops, one star and a darkened
// screen.
TEST_F(EffectManageTest, WeatherBitsChooseThePasses) {
  struct {
    uint8_t bits;
    bool darkened;
    int32_t rain, stars, leaves, snow;
  } cases[] = {
      {0x04 | 0x10, true, 10, 1, 0, 0}, {0x08, false, 0, 0, 0, 0},  // no weather of its own
      {0x01, false, 0, 0, 1, 0},        {0x02, false, 0, 0, 0, 1}, {0x00, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TFT_EffectManage e;
    // Repaints the screen, since a case that darkens it would otherwise spoil the next check. The
    // size does not change, so the surface keeps pointing at the same storage.
    pixels.assign(pixels.size(), 0xFFFF);
    e.WeatherBits = c.bits;
    e.DrawWeatherFirst(rWeatherView{0, 0, 64, 32});
    e.DrawWeatherSecond(rWeatherView{0, 0, 64, 32});
    SCOPED_TRACE(int(c.bits));
    EXPECT_EQ(!ScreenUntouched(), c.darkened);
    EXPECT_EQ(e.ActiveParticles(TFT_EffectManage::kRain), c.rain);
    EXPECT_EQ(e.ActiveParticles(TFT_EffectManage::kStars), c.stars);
    EXPECT_EQ(e.ActiveParticles(TFT_EffectManage::kLeaves), c.leaves);
    EXPECT_EQ(e.ActiveParticles(TFT_EffectManage::kSnow), c.snow);
  }
}

// The second byte selects the kind and the third carries its value. The weather starts at 0x20 so
// that an ignored message can be told from one that acts; the leaves message replaces the bits,
// giving 0x01 and not 0x21.
TEST_F(EffectManageTest, SceneEffectMessages) {
  struct {
    std::vector<uint8_t> payload;
    uint8_t weatherAfter;
    int8_t countdownAfter;
  } cases[] = {
      {{120, 52, 3}, 0x01, 0},                        // leaves
      {{120, 52, 4}, 0x20, 0},                        // kind 52 needs byte 3 = 3
      {{120, 2, 15}, 0x20, 15}, {{120, 2}, 0x20, 0},  // short: dropped
      {{120, 9, 3}, 0x20, 0},
  };
  for (const auto& c : cases) {
    TFT_EffectManage e;
    e.WeatherBits = 0x20;
    e.RevEffect(Msg(c.payload));
    EXPECT_EQ(e.WeatherBits, c.weatherAfter) << int(c.payload[1]);
    EXPECT_EQ(e.Countdown, c.countdownAfter) << int(c.payload[1]);
  }
}

// Coordinates arrive low byte first: 0xF4, 0x01 is 244 + 256 = 500. The last byte is the number of
// fireworks. The row is centred on x + 10, so the first of five stands at 510 - 2 * 70 = 370.
TEST_F(EffectManageTest, FiveFireworksStandSeventyPixelsApart) {
  FireworkPictures();
  effects.RevEffect(Msg({120, 3, 0xF4, 0x01, 200, 0, 5}));  // x 500, y 200
  EXPECT_EQ(effects.ThrownCount, 5);
  effects.RunThrownEffects();
  std::vector<int32_t> xs;
  for (const rThrownEffect& e : effects.Thrown)
    if (!e.Idle()) xs.push_back(e.Fire->PosX);
  EXPECT_EQ(xs, (std::vector<int32_t>{370, 440, 510, 580, 650}));
}

TEST_F(EffectManageTest, FireworksPlayTwiceThenFreeTheirSlot) {
  FireworkPictures();
  effects.RevEffect(Msg({120, 3, 100, 0, 100, 0, 1}));
  // The limit of ten runs makes a firework that does not end fail the test instead of hanging it.
  for (int i = 0; i < 10 && effects.ThrownCount > 0; ++i) {
    effects.RunThrownEffects();
    clock.Advance(200);
  }
  EXPECT_EQ(effects.ThrownCount, 0);
  EXPECT_TRUE(effects.Thrown[0].Idle());
}

// The picture store exists but holds no pack, so the message is accepted and no slot stays
// occupied.
TEST_F(EffectManageTest, FireworksWithoutPicturesShowNothing) {
  CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
  effects.RevEffect(Msg({120, 3, 100, 0, 100, 0, 3}));
  EXPECT_EQ(effects.ThrownCount, 0);
}

// The size starts at 30 for 15 and for each number from 10 down, and at 10 for 14 to 11. Seventeen
// seconds are two more than the numbers last: the count stays at 1 and its size no longer shrinks.
TEST_F(EffectManageTest, CountdownFromFifteen) {
  effects.StartCountdown(15);
  // (number, size after the first frame of each second): a number drawn at size 30 has shrunk to
  // 26 after its frame, one drawn at size 10 stays at 10.
  std::vector<std::pair<int, int>> seen;
  for (int second = 0; second < 17; ++second) {
    effects.RunCountdownAndCelebration();
    seen.emplace_back(effects.Countdown, effects.CountdownSize);
    clock.Advance(1000);
  }
  const std::vector<std::pair<int, int>> expected = {
      {15, 26}, {14, 10}, {13, 10}, {12, 10}, {11, 10}, {10, 26}, {9, 26}, {8, 26}, {7, 26},
      {6, 26},  {5, 26},  {4, 26},  {3, 26},  {2, 26},  {1, 26},  {1, 26}, {1, 26}};
  EXPECT_EQ(seen, expected);
}

// Six frames of 16 ms stay within the first second, so the number does not change and only the
// shrinking shows. It stops at 10.
TEST_F(EffectManageTest, CountdownSizeShrinksByFourPerFrame) {
  effects.StartCountdown(15);
  std::vector<int> sizes;
  for (int frame = 0; frame < 6; ++frame) {
    effects.RunCountdownAndCelebration();
    sizes.push_back(effects.CountdownSize);
    clock.Advance(16);
  }
  EXPECT_EQ(sizes, (std::vector<int>{26, 22, 18, 14, 10, 10}));
}

// Starting a celebration cancels a running countdown. The loop allows 1000 frames of 50 ms, 50
// seconds, before it gives up.
TEST_F(EffectManageTest, ATextCelebrationEndsAfterItsTextArrives) {
  effects.StartCountdown(3);
  effects.StartCelebration(1);
  EXPECT_EQ(effects.Countdown, 0);
  int frames = 0;
  while (effects.CelebrationOn && frames < 1000) {
    effects.RunCountdownAndCelebration();
    clock.Advance(50);
    ++frames;
  }
  EXPECT_FALSE(effects.CelebrationOn);
  EXPECT_EQ(effects.CelebrationKind, 0);
  EXPECT_EQ(effects.CelebrationHeight, 140);
}

// StartCelebration has already zeroed the countdown number, so the celebration flag is what
// ClearCountdown still has to drop; the size must be 0 too.
TEST_F(EffectManageTest, ClearCountdownStopsEverything) {
  effects.StartCountdown(9);
  effects.StartCelebration(1);
  effects.ClearCountdown();
  EXPECT_FALSE(effects.CountdownRunning());
  EXPECT_FALSE(effects.CelebrationOn);
  EXPECT_EQ(effects.CountdownSize, 0);
}

// The message holds two figure ids of four bytes each, low byte first, after its type byte. The
// target counts as hit if it is still close to the landing point: 15 pixels away is a hit, 30 is a
// miss.
TEST_F(EffectManageTest, WaterBallHitsOnlyATargetThatStayed) {
  struct {
    int32_t moved;
    bool hit;
  } cases[] = {{0, true}, {15, true}, {30, false}};
  for (const auto& c : cases) {
    TFT_EffectManage e;
    Player = std::make_unique<TPlayer>();
    Player->Id = 7;
    Player->MapX = 100;
    Player->MapY = 100;
    // Thrown by the player at itself: the landing point is where it stood.
    e.RevThrowItem(Msg({141, 7, 0, 0, 0, 7, 0, 0, 0, 1}));
    ASSERT_EQ(e.WaterBallCount, 1);
    rWaterBall& w = *e.WaterBalls[0];
    Player->MapX += c.moved;
    // Starts from action 8, so that action 30 afterwards can only come from the hit.
    Player->SetAction(8);
    w.Ball.Number = 0;  // the flight ended
    // Two runs bring the ball to state 3 whether it hit or not. The record must survive both,
    // since w still refers to it.
    e.RunWaterBalls();
    e.RunWaterBalls();
    EXPECT_EQ(w.State, 3);
    EXPECT_EQ(Player->Action == 30, c.hit) << c.moved;
  }
}

// Covers an unknown id in the first place, an unknown id in the second and a message cut off
// inside the first id. None may take a slot or change the player's action.
TEST_F(EffectManageTest, WaterBallOfAnUnknownFigureIsIgnored) {
  Player = std::make_unique<TPlayer>();
  Player->Id = 7;
  Player->SetAction(8);
  effects.RevThrowItem(Msg({141, 99, 0, 0, 0, 7, 0, 0, 0, 1}));
  effects.RevThrowItem(Msg({141, 7, 0, 0, 0, 99, 0, 0, 0, 1}));
  effects.RevThrowItem(Msg({141, 7, 0, 0}));
  EXPECT_EQ(effects.WaterBallCount, 0);
  EXPECT_EQ(Player->Action, 8);
}

TEST_F(EffectManageTest, TheTitleLightPlaysOnceFromItsFrameOnTheScreenCentre) {
  lp::Picture light;
  light.Number = 14065;
  light.Palette[1] = 0xF800;
  for (uint8_t i = 0; i < 20; ++i) light.Frames.push_back(lp::Solid(i, 3, 3, 1));
  CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
  CombineBitmapManage->MergePack(TLightPackSource::FromBytes(lp::Write({light}, 1)));
  // The screen is cleared to 0 here because the check below looks for a pixel that is not 0.
  std::fill(pixels.begin(), pixels.end(), 0);
  effect_view::OffsetX = 500;  // the map's view does not move a screen light
  effects.StartTitleEffect(15);
  ASSERT_TRUE(effects.TitleEffectPlaying());
  effects.DrawTitleEffect();
  // Index 16 * 64 + 33 is row 16, column 33, one pixel right of the centre and inside the 3 x 3
  // frame. Shifted by the view offset of 500, the light would miss this 64-pixel screen.
  EXPECT_NE(pixels[16 * 64 + 33], 0) << "drawn at the centre (32, 16)";
  EXPECT_EQ(effect_view::OffsetX, 500);
  int draws = 1;
  while (effects.TitleEffectPlaying() && draws < 40) {
    clock.Advance(150);  // past each frame's 100 ms
    effects.DrawTitleEffect();
    ++draws;
  }
  // The view offset is a global that TearDown does not restore.
  effect_view::OffsetX = 0;
  EXPECT_FALSE(effects.TitleEffectPlaying()) << "it ends after its last frame";
  EXPECT_GE(draws, 5);
  EXPECT_LE(draws, 7) << "frames 15..20, not the whole picture";
}

// Starting without a picture leaves the effect off, and drawing it anyway must be harmless.
TEST_F(EffectManageTest, TheTitleLightWithoutItsPictureDrawsNothing) {
  CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
  effects.StartTitleEffect(15);
  EXPECT_FALSE(effects.TitleEffectPlaying());
  effects.DrawTitleEffect();
  EXPECT_TRUE(ScreenUntouched());
}
