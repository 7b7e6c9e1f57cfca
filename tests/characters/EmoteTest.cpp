/*
 * Tests the emote picture of a map figure. ShowEmote creates it and places it from the figure's
 * position, height, action, map kind and mount; DrawEmote then moves it with the figure and
 * removes it when its time is over. A fake clock and a small picture pack stand behind both.
 */
#include <algorithm>

#include "CharacterFixtures.h"
#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "runtime/EffectView.h"
#include "support/LightPackWriter.h"

using characters_test::CharacterTest;

namespace {

// Emote pictures 10083 + code for the codes the cases use.
class EmoteTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    effect_clock::Ticks = [this] { return ticks; };
    std::vector<light_pack::Picture> pictures;
    // The pack needs a picture for each code used below; code 50, for instance, looks up number
    // 10133.
    for (uint16_t code : {50, 113, 119}) {
      light_pack::Picture p;
      p.Number = uint16_t(10083 + code);
      p.Palette[1] = 0xFFFF;
      for (uint8_t i = 0; i < 5; ++i) p.Frames.push_back(light_pack::Solid(i, 4, 4, 1));
      pictures.push_back(p);
    }
    CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
    CombineBitmapManage->MergePack(TLightPackSource::FromBytes(light_pack::Write(pictures, 1)));
  }
  void TearDown() override {
    CharacterTest::TearDown();
    CombineBitmapManage.reset();
    effect_clock::Ticks = nullptr;
  }
};

}  // namespace

// The first case gives 300 - 90 - 20 = 190. Against that, action 26 lowers code 50 by 70, action
// 46 by 26 and map kind 0 by 45, while a mount of 24 raises it to 166.
TEST_F(EmoteTest, TheEmoteStartsOverTheHeadByActionRidingAndCode) {
  struct {
    uint8_t code, action, mapKind;
    uint16_t mount;
    int32_t x, y;
    uint8_t motion;
  } cases[] = {
      {50, 8, 1, 0, 400, 190, 2},  {113, 26, 1, 0, 400, 190, 2}, {50, 26, 1, 0, 400, 260, 2},
      {50, 46, 1, 0, 400, 216, 2}, {50, 8, 0, 0, 400, 235, 2},   {50, 8, 1, 24, 400, 166, 2},
      {119, 8, 1, 0, 390, 220, 1},
  };
  for (const auto& c : cases) {
    TMapNpc npc(1801);
    npc.ScreenX = 400;
    npc.ScreenY = 300;
    npc.FigureHeight = 90;
    npc.Action = c.action;
    npc.MapKind = c.mapKind;
    npc.Riding = c.mount != 0;
    npc.MountHeight = c.mount;
    npc.ShowEmote(c.code);
    ASSERT_TRUE(npc.EmotePicture) << int(c.code);
    const TPictureS& p = *npc.EmotePicture;
    EXPECT_EQ(p.X, c.x) << int(c.code) << "/" << int(c.action);
    EXPECT_EQ(p.Y, c.y) << int(c.code) << "/" << int(c.action);
    EXPECT_EQ(p.Motion, c.motion);
    EXPECT_EQ(p.TargetY, c.motion == 2 ? c.y - 20 : c.y);
    EXPECT_EQ(p.FirstFrame, 2);
    EXPECT_EQ(p.LastFrame, 5);
    EXPECT_EQ(p.ScaleX, 8);
  }
}

TEST_F(EmoteTest, TheEmoteFollowsTheFigureAndEndsAfterTwoSeconds) {
  std::vector<uint16_t> pixels(800 * 600, 0);
  rSurface16 screen{800, 600, 800 * 600 * 2, 1600, pixels.data(), 800 * 600};
  figure_services::BackBuffer = &screen;
  TMapNpc npc(1801);
  npc.ScreenX = 400;
  npc.ScreenY = 300;
  npc.FigureHeight = 90;
  npc.MapKind = 1;
  npc.ShowEmote(119);
  npc.ScreenX = 450;  // the figure walked on
  // One millisecond short of the limit the emote is still drawn, 10 left of the new position; the
  // next millisecond ends it.
  ticks += 1999;
  npc.DrawEmote();
  ASSERT_TRUE(npc.EmotePicture);
  EXPECT_EQ(npc.EmotePicture->ScreenX, 440);
  EXPECT_GT(std::count(pixels.begin(), pixels.end(), uint16_t{0xFFFF}), 0);
  // A leftover offset would shift later drawing, so the draw that ends the emote has to set it
  // back to 0.
  effect_view::OffsetX = 5;
  ticks += 1;
  npc.DrawEmote();
  EXPECT_FALSE(npc.EmotePicture);
  EXPECT_EQ(npc.EmoteCode, 0);
  EXPECT_EQ(effect_view::OffsetX, 0);
  // The screen is a local of this test, so the global pointer to it must not outlive the body.
  figure_services::BackBuffer = nullptr;
}
