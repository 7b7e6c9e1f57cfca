#include <cstdlib>

#include "FightFixture.h"

namespace fight_test {
namespace {

// The developer console's effect steps on the player's own fighter, standing on place (3, 2).
class FighterEffectStepsTest : public FightTest {
 protected:
  TFightHum& Own() {
    Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
    TFightHum& f = FightField->Fighter(0);
    f.MoveTick = ticks;
    return f;
  }
  // Frames of Ms each.
  void Run(TFightHum& f, int Frames, uint32_t Ms = 20) {
    for (int i = 0; i < Frames; ++i) {
      ticks += Ms;
      f.Update();
    }
  }
};

TEST_F(FighterEffectStepsTest, EachStepStartsItsAfterimageKindFromTheFightersPoint) {
  struct Case {
    uint8_t kind, trail;
    void (*start)(TFightHum&);
  };
  const Case cases[] = {
      {2, 0, [](TFightHum& f) { f.StepShake(true); }},      {3, 3, [](TFightHum& f) { f.StepAfterimage(true); }},
      {4, 4, [](TFightHum& f) { f.StepSoul(true); }},       {5, 5, [](TFightHum& f) { f.StepSplit(true, 0, 0); }},
      {6, 6, [](TFightHum& f) { f.StepDodge(true); }},      {7, 7, [](TFightHum& f) { f.StepFly(true); }},
  };
  TFightHum& f = Own();
  for (const Case& c : cases) {
    // A restart forgets whatever the last effect left.
    f.TrailCount = 9;
    f.TrailPoints[3] = {1, 1};
    f.EffectKind = c.kind;
    c.start(f);
    EXPECT_EQ(f.TrailKind, c.trail) << int(c.kind);
    EXPECT_EQ(f.TrailPoints[3][0], f.ScreenX) << int(c.kind);
    EXPECT_EQ(f.TrailPoints[3][1], f.ScreenY) << int(c.kind);
    EXPECT_EQ(f.TrailCount, 0) << int(c.kind);
  }
  EXPECT_EQ(f.Action, 26) << "a fly lies";
  // None chosen: the afterimages end with the effect.
  f.EffectKind = 0;
  Run(f, 1);
  EXPECT_EQ(f.TrailKind, 0);
}

TEST_F(FighterEffectStepsTest, ShakeAlternatesEvery80Ms) {
  TFightHum& f = Own();
  f.EffectKind = 2;
  f.StepShake(true);
  Run(f, 3);
  EXPECT_EQ(f.EffectShaken, 0);
  Run(f, 1);
  EXPECT_EQ(f.EffectShaken, 1);
  Run(f, 4);
  EXPECT_EQ(f.EffectShaken, 0);
}

TEST_F(FighterEffectStepsTest, AfterimageRecordsThePointsOfARun) {
  TFightHum& f = Own();
  const int32_t x0 = f.ScreenX, y0 = f.ScreenY;
  f.EffectKind = 3;
  f.StepAfterimage(true);
  f.StartRun(x0 - 200, y0, true);
  Run(f, 10);
  // 14 px a frame: a new point after every third frame.
  EXPECT_EQ(f.ScreenX, x0 - 140);
  int spread = 0;
  for (int i = 1; i < 6; ++i) {
    EXPECT_LE(f.TrailPoints[i - 1][0], f.TrailPoints[i][0]);
    if (f.TrailPoints[i] != f.TrailPoints[i - 1]) ++spread;
  }
  EXPECT_EQ(spread, 3);
  // Standing, the trail gathers on the fighter one point every 40 ms.
  Run(f, 20);
  for (const auto& p : f.TrailPoints) EXPECT_EQ(p[0], f.ScreenX);
}

TEST_F(FighterEffectStepsTest, SoulDriftsOut57PxAndStays) {
  TFightHum& f = Own();
  f.EffectKind = 4;
  f.StepSoul(true);
  Run(f, 30);
  EXPECT_EQ(f.TrailCount, 21);
  int32_t x = 0, y = 0;
  f.AxisPoint(1, 57, x, y);
  EXPECT_EQ(f.TrailPoints[1][0], x);
  EXPECT_EQ(f.TrailPoints[1][1], y);
  EXPECT_EQ(f.TrailPoints[0][0], f.ScreenX);
  EXPECT_EQ(f.TrailKind, 4);
}

TEST_F(FighterEffectStepsTest, SplitMirrorsAboutTheHalfwayPointAndEnds) {
  TFightHum& f = Own();
  f.EffectKind = 5;
  f.StepSplit(true, 0, 0);
  const auto& a = f.TrailPoints[1];
  const auto& b = f.TrailPoints[2];
  const TFightField::TPlace& place = FightField->Place(0, 0);
  EXPECT_NEAR(a[0] + b[0], f.ScreenX + place.X, 1);
  EXPECT_NEAR(a[1] + b[1], f.ScreenY + place.Y, 1);
  EXPECT_EQ(f.TrailPhase, 1);
  Run(f, 7, 40);  // the counter runs 1..6, then the phase advances
  EXPECT_EQ(f.TrailPhase, 2);
  EXPECT_GT(std::abs(a[0] - b[0]), 0);
  Run(f, 6, 40);
  EXPECT_EQ(f.TrailKind, 0);
  EXPECT_EQ(f.EffectKind, 0);
}

TEST_F(FighterEffectStepsTest, DodgeStepsAsideAndComesBackToItsPlace) {
  TFightHum& f = Own();
  const int32_t x0 = f.ScreenX, y0 = f.ScreenY;
  f.EffectKind = 6;
  f.StepDodge(true);
  int32_t farthest = 0;
  for (int i = 0; i < 60 && f.EffectKind == 6; ++i) {
    Run(f, 1);
    farthest = std::max(farthest, std::abs(f.TrailPoints[1][0] - x0));
    EXPECT_EQ(f.TrailPoints[0][0], x0);
  }
  EXPECT_EQ(farthest, 44);
  EXPECT_EQ(f.EffectKind, 0);
  EXPECT_EQ(f.TrailKind, 0);
  EXPECT_EQ(f.ScreenX, x0);
  EXPECT_EQ(f.ScreenY, y0);
}

TEST_F(FighterEffectStepsTest, FlyRisesLyingAndComesBackStandingAsBefore) {
  TFightHum& f = Own();
  f.SetAction(16);
  const int32_t y0 = f.ScreenY;
  f.EffectKind = 7;
  f.StepFly(true);
  Run(f, 1, 500);
  EXPECT_EQ(f.TrailPoints[0][1], y0 - 120);
  EXPECT_EQ(f.TrailPoints[1][1], y0 - 100);
  f.SetAction(8);
  EXPECT_EQ(f.Action, 26) << "a flying fighter stays lying";
  Run(f, 1, 760);
  EXPECT_EQ(f.TrailKind, 0);
  EXPECT_EQ(f.Action, 16);
  EXPECT_TRUE(f.Present) << "the console's fly does not leave the fight";
}

}  // namespace
}  // namespace fight_test
