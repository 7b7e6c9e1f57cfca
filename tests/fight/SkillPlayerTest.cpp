/*
 * Drives skill scripts tick by tick and checks how they wait, repeat, hit, pose and dim. Scripts
 * are built in memory with steps numbered from 1; Setup binds one to an actor and a target slot,
 * then Tick starts the steps as their waits end. Step names the next step to start, and Finished
 * tells that the script is over. The tests move the shared clock themselves, and where a fighter
 * has to travel they update the fight before ticking the player.
 */
#include "RoundFixture.h"
#include "fight/FightPlayback.h"
#include "fight/SkillPlayer.h"

namespace fight_test {
namespace {

using TScript = TSkillPlayer::TScript;

class SkillPlayerTest : public RoundTest {
 protected:
  // A script of Count steps on the enemy at (0, 2) alone (area 1) that only wait as given.
  static TScript Steps(int Count) {
    TScript s;
    s.Id = 15000;
    s.Area = 1;
    s.Hits = 1;
    s.StepCount = static_cast<uint8_t>(Count);
    return s;
  }
  int EnemySlot() { return FightField->FighterAt(0, 2); }
  // Ticks until the player finishes or Limit ticks; the steps started, in order.
  std::vector<int> Run(TSkillPlayer& p, int Limit = 100) {
    std::vector<int> started;
    for (int i = 0; i < Limit && !p.Finished; ++i) {
      const int before = p.Step;
      ticks += 20;
      FightField->Update();
      p.Tick();
      // The number is taken before the tick because Step has moved on, or jumped back, afterwards.
      // Finishing counts too, in case it leaves Step unchanged.
      if (p.Step != before || p.Finished) started.push_back(before);
    }
    return started;
  }
};

TEST_F(SkillPlayerTest, ARepeatJumpsBackTheGivenNumberOfTimes) {
  TScript s = Steps(4);
  // Step 3 plays three times in all: two jumps back to step 2, then on to step 4.
  s.Steps[3].Repeat = 3;
  s.Steps[3].JumpBack = 2;
  TSkillPlayer p(*FightField, 0);
  p.Setup(s, EnemySlot());
  EXPECT_EQ(Run(p), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 4}));
  EXPECT_TRUE(p.Finished);
}

TEST_F(SkillPlayerTest, WaitsForArrivalAndForTime) {
  TScript s = Steps(3);
  TSkillPlayer::TRecord run;
  run.MoveKind = 1;
  run.Speed = 180;  // 0.36 px per ms
  run.Anchor = 2;   // in front of the target
  run.X = 1940;
  s.Steps[1].HasActor = true;
  s.Steps[1].Actor = run;
  // Step 2 waits until the actor reaches its target, step 3 until 200 ms have passed.
  s.Steps[2].WaitKind = 1;
  s.Steps[3].WaitKind = 3;
  s.Steps[3].WaitParam = 200;
  TSkillPlayer p(*FightField, 0);
  p.Setup(s, EnemySlot());
  ticks += 20;
  p.Tick();
  EXPECT_EQ(p.Step, 2);
  int waited = 0;
  while (p.Step == 2 && waited < 200) {
    ticks += 20;
    FightField->Update();
    p.Tick();
    ++waited;
  }
  EXPECT_GT(waited, 3);
  EXPECT_EQ(Own().ScreenX, Own().TargetX);
  int ms = 0;
  while (!p.Finished && ms < 1000) {
    ticks += 20;
    ms += 20;
    p.Tick();
  }
  // The end can only fall on a 20 ms tick, so one tick of lateness is allowed.
  EXPECT_GE(ms, 200);
  EXPECT_LE(ms, 220);
}

TEST_F(SkillPlayerTest, TheTargetTakesItsHitsAndTheEndPutsEveryoneBack) {
  fight_playback::AddEffect(Own(), 15000, 1, Effect{0, 2, 1, 0, {{25, 30, 1}}}.Bytes());
  TScript s = Steps(2);
  // Two hits are declared but only step 1 plays one. It takes 12 of the 30, 100 - 12 = 88, and
  // finishing applies the other 18.
  s.Hits = 2;
  TSkillPlayer::TRecord hit;
  hit.Hit = 1;
  hit.Action = 30;
  s.Steps[1].HasTarget = true;
  s.Steps[1].Target = hit;
  TSkillPlayer p(*FightField, 0);
  p.Setup(s, EnemySlot());
  p.Tick();
  EXPECT_EQ(Enemy().Action, 30);
  EXPECT_EQ(Enemy().HP, 88);  // the first of two portions
  Run(p);
  EXPECT_TRUE(p.Finished);
  EXPECT_EQ(Enemy().HP, 70);  // the rest comes with the end
}

TEST_F(SkillPlayerTest, ALoopingScriptHoldsItsPoseUntilStopped) {
  TScript s = Steps(1);
  s.Looping = 1;
  TSkillPlayer::TRecord pose;
  pose.Pose.Count = 2;
  // Pose frames count from 1. Rows 16 and 17 alternate every 100 ms and start over because Loop is
  // set.
  pose.Pose.Frames[1] = {16, 1};
  pose.Pose.Frames[2] = {17, 2};
  pose.Pose.IntervalMs = 100;
  pose.Pose.Loop = 1;
  s.Steps[1].HasActor = true;
  s.Steps[1].Actor = pose;
  const int enemy = EnemySlot();
  TSkillPlayer p(*FightField, enemy);  // an actor on side 2 turns its pose rows round
  p.Setup(s, enemy);
  p.Tick();
  const TFightHum& e = Enemy();
  EXPECT_EQ(e.SpriteRow, e.OppositeRow(16));
  std::vector<int> rows;
  for (int i = 0; i < 4; ++i) {
    ticks += 100;
    p.Tick();
    rows.push_back(e.SpriteRow);
  }
  EXPECT_EQ(rows,
            (std::vector<int>{e.OppositeRow(17), e.OppositeRow(16), e.OppositeRow(17), e.OppositeRow(16)}));
  EXPECT_FALSE(p.Finished);  // it holds after its last step
  EXPECT_EQ(p.Step, 2);
  p.Stop();
  EXPECT_TRUE(p.Finished);
}

TEST_F(SkillPlayerTest, DimmingHidesTheOthersUntilTheEnd) {
  TScript s = Steps(2);
  s.Steps[1].HasDimming = true;
  s.Steps[1].DimStart = 200;
  s.Steps[1].DimTarget = 0;
  s.Steps[1].DimStep = 100;
  // This wait keeps the script running while the clock moves just 20 ms, so the dimmed state can
  // be read before the end undoes it.
  s.Steps[2].WaitKind = 3;
  s.Steps[2].WaitParam = 100;
  TSkillPlayer p(*FightField, 0);
  p.Setup(s, EnemySlot());
  p.Tick();
  const TFightHum& other = FightField->Fighter(FightField->FighterAt(1, 1));
  EXPECT_EQ(other.DrawAlpha, 200);
  ticks += 20;
  p.Tick();
  p.Tick();
  EXPECT_EQ(other.DrawAlpha, 0);
  EXPECT_EQ(other.Shown, 0);
  EXPECT_EQ(Enemy().DrawAlpha, 255);  // in the action
  Run(p);
  EXPECT_EQ(other.DrawAlpha, 255);
  EXPECT_EQ(other.Shown, 1);
}

}  // namespace
}  // namespace fight_test
