#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "FightFixture.h"
#include "render/FigureServices.h"
#include "support/LayerBlit.h"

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
  // A step that goes 44 px out beside its head and back, then ends its afterimages on the place it
  // started from; Running tells whether the step still runs.
  void ExpectOutAndBack(TFightHum& f, const std::function<bool()>& Running) {
    const int32_t x0 = f.ScreenX, y0 = f.ScreenY;
    int32_t farthest = 0;
    for (int i = 0; i < 60 && Running(); ++i) {
      Run(f, 1);
      farthest = std::max(farthest, std::abs(f.TrailPoints[1][0] - x0));
      ASSERT_EQ(f.TrailPoints[0][0], x0) << "the head stays put";
    }
    EXPECT_EQ(farthest, 44);
    EXPECT_FALSE(Running());
    EXPECT_EQ(f.TrailKind, 0);
    EXPECT_EQ(f.ScreenX, x0);
    EXPECT_EQ(f.ScreenY, y0);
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
  f.EffectKind = 6;
  f.StepDodge(true);
  ExpectOutAndBack(f, [&f] { return f.EffectKind == 6; });
  EXPECT_EQ(f.EffectKind, 0);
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

// The fight's own special moves draw through the figure's afterimage fields.
TEST_F(FighterEffectStepsTest, SpecialMovesDrawTheAfterimagesOfTheirKind) {
  using Copy = TLayerBlit;
  std::vector<Copy> copies;
  character_seams::DrawHooks.Layer = [&copies](const char*, int32_t, uint8_t, THuman& h, uint8_t, int mode,
                                               uint8_t level, uint32_t, int) {
    h.DrawPhase(true);
    if (h.DrawingTrail) copies.push_back({h.ScreenX, h.ScreenY, mode, level});
    h.DrawPhase(false);
  };
  using Points = std::array<std::array<int32_t, 2>, 6>;
  const auto at = [](const Points& p, int a, int mode, uint8_t level) {
    return Copy{p[static_cast<size_t>(a)][0], p[static_cast<size_t>(a)][1], mode, level};
  };
  struct Case {
    uint8_t type;
    int frames;
    uint32_t ms;
    // The copies the drawing must make from the trail points the move left.
    std::vector<Copy> (*expected)(const Points&, decltype(at)&);
  };
  const Case cases[] = {
      // Trail: the run leaves faint copies behind, the newest the most solid (the three oldest still
      // on the starting point).
      {3, 10, 20,
       [](const Points& p, decltype(at)& c) {
         return std::vector<Copy>{c(p, 0, 2, 240), c(p, 1, 2, 192), c(p, 2, 2, 144),
                                  c(p, 3, 2, 96),  c(p, 4, 2, 48),  c(p, 5, 2, 0)};
       }},
      // Push: both faint while the copy slides out, then the copy solid beside the figure.
      {4, 3, 20,
       [](const Points& p, decltype(at)& c) { return std::vector<Copy>{c(p, 1, 3, 128), c(p, 0, 3, 128)}; }},
      {4, 30, 20, [](const Points& p, decltype(at)& c) { return std::vector<Copy>{c(p, 1, 1, 255)}; }},
      // Lunge, first phase: one half at the second effect point.
      {5, 2, 40, [](const Points& p, decltype(at)& c) { return std::vector<Copy>{c(p, 2, 3, 128)}; }},
      // Hop, on its way out (down the screen): the passed points and the start fade behind the solid
      // hopping copy.
      {6, 8, 20,
       [](const Points& p, decltype(at)& c) {
         return std::vector<Copy>{c(p, 3, 2, 96), c(p, 2, 2, 144), c(p, 1, 2, 192), c(p, 0, 2, 240),
                                  c(p, 1, 1, 255)};
       }},
      // Flight: the figure faint where it stood and rising.
      {7, 1, 500,
       [](const Points& p, decltype(at)& c) { return std::vector<Copy>{c(p, 0, 3, 128), c(p, 1, 3, 128)}; }},
      {8, 1, 20, [](const Points&, decltype(at)&) { return std::vector<Copy>{}; }},
  };
  // The flight's copies show only while the local player fights.
  const auto world = figure_services::ReadWorld;
  figure_services::ReadWorld = [](figure_services::WorldState& w) { w.InFight = true; };
  for (const Case& c : cases) {
    TFightHum& f = Own();
    const int32_t x0 = f.ScreenX, y0 = f.ScreenY;
    f.SetMoveType(c.type);
    if (c.type == 3) f.StartRun(x0 - 200, y0, true);
    Run(f, c.frames, c.ms);
    ASSERT_EQ(f.MoveType, c.type);
    EXPECT_EQ(f.TrailKind, c.type);
    copies.clear();
    f.Draw();
    EXPECT_EQ(copies, c.expected(f.TrailPoints, at)) << int(c.type);
    f.SetMoveType(0);
    EXPECT_EQ(f.TrailKind, 0) << int(c.type);
  }
  figure_services::ReadWorld = world;
  character_seams::DrawHooks = {};
}

TEST_F(FighterEffectStepsTest, HopComesBackToWhereItStartedAndEndsItsAfterimages) {
  TFightHum& f = Own();
  f.SetMoveType(6);
  ExpectOutAndBack(f, [&f] { return f.MoveType == 6; });
  EXPECT_EQ(f.MoveType, 0);
}

TEST_F(FighterEffectStepsTest, ADeadFighterLiesUntilItsLookComesBack) {
  TFightHum& f = Own();
  f.SetMoveType(8);
  EXPECT_EQ(f.Action, 26);
  f.SetAction(8);
  EXPECT_EQ(f.Action, 26) << "the dead stay lying";
  f.SetMoveType(0);
  f.SetAction(8);
  EXPECT_EQ(f.Action, 8);
}

}  // namespace
}  // namespace fight_test
