/*
 * Plays fight actions tick by tick and checks what the fighters show and suffer along the way.
 * Most tests hand in a server result with Results, step the clock with Tick and watch the attack
 * process of the actor's slot, whose Kind falls back to 0 when it ends. Positions, lights, sounds
 * and HP are read between ticks, so the order of ticks and expectations is itself part of what is
 * tested. Own() is the fighter in slot 0 on place (3, 2), Enemy() the one on (0, 2).
 */
#include <cmath>

#include "RoundFixture.h"

namespace fight_test {
namespace {

class ActionProcessTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    // Keeps the names in playing order, so comparing the whole list also catches a sound played
    // twice.
    fight_seams::Shell.PlayEffect = [this](const std::string& f) { sounds.push_back(f); };
  }
  // Slot must be a real slot: the -1 that FighterAt gives for an empty place would turn into a
  // huge index here.
  TAttack& Process(int Slot) { return *FightField->Attacks[static_cast<size_t>(Slot)]; }
  // Target and screen position must both match, so a fighter who is still on his way home does not
  // count as being there.
  bool OnPlace(const TFightHum& F) const {
    const auto& p = FightField->Place(F.Column, F.Row);
    return F.ScreenX == p.X && F.ScreenY == p.Y && F.TargetX == p.X && F.TargetY == p.Y;
  }
  // Ticks until the slot's process is gone; false when it does not end within the limit.
  bool RunOut(int Slot, int Limit = 400) {
    // Kind is tested before each tick, so a process that has already ended costs no tick and the
    // call returns true.
    for (int i = 0; i < Limit && Process(Slot).Kind != 0; ++i) {
      Tick();
      Process(Slot).DrawLayer(3);  // lights count their frames as they are drawn
    }
    return Process(Slot).Kind == 0;
  }
  std::vector<std::string> sounds;
};

TEST_F(ActionProcessTest, APlainAttackJumpsInStrikesOnceAndJumpsBack) {
  Results(Action(3, 2, 10000, {{0, 2, 1, 0, {{25, 30, 1}}}}));
  ASSERT_EQ(Process(0).Kind, TAttack::kPlainAttack);
  Tick();
  EXPECT_EQ(Own().Action, 32);
  // Measures from the landing point the actor is heading for, not from where he is now, since he
  // has only just left his place.
  const double gap = std::hypot(Own().TargetX - Enemy().ScreenX, Own().TargetY - Enemy().ScreenY);
  EXPECT_GT(Own().TargetX, Enemy().ScreenX);  // in front of the target, on the actor's side
  EXPECT_GE(gap, 50);
  EXPECT_LE(gap, 100);
  EXPECT_EQ(Enemy().Attackers, 1);
  int ticksToArrive = 0;
  // Action 32 lasts as long as the jump does; the cap of 100 ticks turns a jump that never lands
  // into a failed expectation instead of an endless loop.
  while (Own().Action == 32 && ticksToArrive < 100) {
    Tick();
    ++ticksToArrive;
  }
  EXPECT_GT(ticksToArrive, 3);  // it jumps, it is not set there
  EXPECT_EQ(Own().Action, 34);
  EXPECT_EQ(Enemy().HP, 100);
  Tick();  // the hit frame
  // The blow of 30 lands on this tick and not on arrival: 100 - 30 = 70.
  EXPECT_EQ(Enemy().HP, 70);
  EXPECT_EQ(Texts(Enemy()), std::vector<std::string>{"30"});
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WB0011.ogg"});
  EXPECT_TRUE(Process(0).LightRunning(6));
  EXPECT_TRUE(Process(0).LightRunning(7));
  Tick();  // back on frame 0: the jump back
  EXPECT_EQ(Own().Action, 32);
  EXPECT_EQ(Enemy().Action, 16);
  EXPECT_FALSE(Process(0).LightRunning(6));
  EXPECT_FALSE(OnPlace(Own()));
  ASSERT_TRUE(RunOut(0));
  EXPECT_TRUE(OnPlace(Own()));
  EXPECT_EQ(Own().Action, 16);
  EXPECT_EQ(Enemy().Attackers, 0);
  EXPECT_TRUE(Own().PendingEffects.empty());
}

// Both enemies strike the player in the same round. With reaction 0 only the first attacker's
// process may run light 6; with reaction 1 neither may.
TEST_F(ActionProcessTest, OnlyTheFirstAttackerOnATargetShowsTheSpark) {
  const struct {
    const char* name;
    uint8_t reaction;
    bool firstSpark, secondSpark;
  } cases[] = {{"two attackers", 0, true, false}, {"a guarded blow", 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so HP is set again for each; two blows of 5 then leave 490.
    Own().HP = 500;
    Results(Action(0, 2, 10000, {{3, 2, 1, c.reaction, {{25, 5, 1}}}}) +
            Action(1, 1, 10000, {{3, 2, 1, c.reaction, {{25, 5, 1}}}}));
    const int first = FightField->FighterAt(0, 2), second = FightField->FighterAt(1, 1);
    EXPECT_EQ(Own().Attackers, 2);
    bool spark1 = false, spark2 = false;
    for (int i = 0; i < 200 && (Process(first).Kind || Process(second).Kind); ++i) {
      Tick();
      // The spark can be gone by the next tick, so it is gathered over the whole run rather than
      // read at the end.
      spark1 |= Process(first).LightRunning(6);
      spark2 |= Process(second).LightRunning(6);
    }
    EXPECT_EQ(spark1, c.firstSpark);
    EXPECT_EQ(spark2, c.secondSpark);
    EXPECT_EQ(Own().HP, 490);
    EXPECT_EQ(Own().Attackers, 0);
  }
}

TEST_F(ActionProcessTest, ANewPhaseCutsAnAttackShortAndAppliesItsEffects) {
  Results(Action(3, 2, 10000, {{0, 2, 1, 0, {{25, 30, 1}}}}));
  Tick();
  // Two ticks are too few for the jump to land, so the blow of 30 is still outstanding when the
  // reset comes and has to be applied by it.
  Tick();
  EXPECT_EQ(Enemy().HP, 100);
  FightField->ResetAllActions();
  EXPECT_EQ(Enemy().HP, 70);
  EXPECT_TRUE(OnPlace(Own()));
  EXPECT_EQ(Own().Action, 16);
  EXPECT_EQ(Enemy().Attackers, 0);
}

TEST_F(ActionProcessTest, AnEnemyStruckDownLiesThroughThePlaybackAndTheNextRound) {
  // The server's round: the player's blow fells the enemy, the other enemy strikes back.
  Results(Action(3, 2, 10000, {{0, 2, 3, 0, {{25, 100, 1}}}}) +
          Action(1, 1, 10000, {{3, 2, 1, 0, {{25, 20, 1}}}}));
  ASSERT_TRUE(RunOut(0));
  EXPECT_EQ(Enemy().HP, 0);
  EXPECT_EQ(Enemy().MoveType, 8);
  EXPECT_EQ(Enemy().Action, 26);
  const int other = FightField->FighterAt(1, 1);
  ASSERT_TRUE(RunOut(other));
  Send(std::string(1, char(1)), 52);
  // Runs well into the next round to show that nothing there puts the fallen enemy back on his
  // feet.
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_EQ(Enemy().MoveType, 8);
  EXPECT_EQ(Enemy().Action, 26);
  EXPECT_EQ(Own().HP, 80);
}

TEST_F(ActionProcessTest, EntryRunsAliveOrLiesDead) {
  for (const int32_t hp : {100, 0}) {
    SCOPED_TRACE(hp);
    // Gives the two cases different ids, 3200 and 3100.
    const int32_t id = 3100 + hp;
    Send(JoinMessage(1, {{1, 6, id, 0, 0, 1, 3, hp}}));
    const int slot = FightField->FighterAt(1, 3);
    ASSERT_GE(slot, 0);
    TFightHum& f = FightField->Fighter(slot);
    ASSERT_EQ(Process(slot).Kind, TAttack::kEntryRun);
    Tick();
    int32_t bx = 0, by = 0;
    f.PlaceAxisPoint(2, 80, bx, by);
    EXPECT_NE(f.ScreenX, FightField->Place(1, 3).X);  // it starts behind its side
    EXPECT_EQ(f.Action, hp ? 32 : 26);
    ASSERT_TRUE(RunOut(slot));
    EXPECT_TRUE(OnPlace(f));
    EXPECT_EQ(f.MoveType, hp ? 0 : 8);
    EXPECT_EQ(f.Action, hp ? 16 : 26);
    // Frees place (1, 3), which the next case joins on again.
    FightField->RemoveFighter(slot);
  }
}

TEST_F(ActionProcessTest, AFailedEscapeRunsOutStumblesBackAndTakesItsEffects) {
  // The player is his own target here, so the 20 damage of the failed escape falls on him: 100 -
  // 20 = 80.
  Results(Action(3, 2, 10005, {{3, 2, 1, 0, {{25, 20, 1}}}}));
  Tick();
  int32_t x = 0, y = 0;
  Own().PlaceAxisPoint(2, 30, x, y);
  EXPECT_EQ(Own().TargetX, x);
  EXPECT_EQ(Own().Action, 0);
  bool stumbled = false;
  for (int i = 0; i < 400 && Process(0).Kind; ++i) {
    Tick();
    // Action 26 is only a passing stage before he stands again with 16, so it has to be caught
    // while the process runs.
    stumbled |= Own().Action == 26;
  }
  EXPECT_TRUE(stumbled);
  EXPECT_EQ(Process(0).Kind, 0);
  EXPECT_TRUE(OnPlace(Own()));
  EXPECT_EQ(Own().Action, 16);
  EXPECT_EQ(Own().HP, 80);
}

TEST_F(ActionProcessTest, InspectAndItemUseCastThenLightTheTarget) {
  const struct {
    uint16_t skill;
    int waitedLight;
  } cases[] = {{11002, 2}, {10004, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    Own().HP = 50;
    // The effect ends in 0 where the blows end in 1, and its 30 is added to HP: 50 + 30 = 80.
    Results(Action(3, 2, c.skill, {{3, 2, 1, 0, {{25, 30, 0}}}}));
    Tick();
    EXPECT_EQ(Own().Action, 42);
    EXPECT_TRUE(Process(0).LightRunning(1));
    EXPECT_FALSE(Process(0).LightRunning(2));
    // Together with the tick above this makes 40, at which the second light must still be dark;
    // two more ticks must find it running.
    for (int i = 0; i < 39; ++i) Tick();
    EXPECT_FALSE(Process(0).LightRunning(c.waitedLight));  // 800 ms pass first
    Tick();
    Tick();
    EXPECT_TRUE(Process(0).LightRunning(c.waitedLight));
    EXPECT_EQ(Own().HP, 50);  // the effects come with the end
    ASSERT_TRUE(RunOut(0));
    EXPECT_EQ(Own().HP, 80);
    EXPECT_TRUE(OnPlace(Own()));
  }
}

TEST_F(ActionProcessTest, AFleeingFighterRisesAndLeaves) {
  const int slot = FightField->FighterAt(0, 2);
  const int32_t y0 = Enemy().ScreenY;
  Enemy().SetMoveType(7);
  EXPECT_EQ(Enemy().Action, 26);
  // The clock is moved by hand and Update called directly, so the height can be checked exactly:
  // 500 ms at 0.24 px is 120 px.
  ticks += 500;
  FightField->Update();
  EXPECT_EQ(Enemy().EffectY, y0 - 120);  // 0.24 px per ms
  // Only the player's own flight may set pause to 4, not an enemy's.
  EXPECT_NE(pause, 4);
  ticks += 760;
  FightField->Update();
  EXPECT_FALSE(FightField->Fighter(slot).Present);
  EXPECT_EQ(FightField->FighterAt(0, 2), -1);

  // The player's own flight holds the messages, then ends his fight.
  Own().SetMoveType(7);
  EXPECT_EQ(pause, 4);
  ticks += 1300;
  FightField->Update();
  EXPECT_FALSE(FightField->Fighter(0).Present);
  EXPECT_EQ(pause, 3);
  EXPECT_EQ(transitions.back(), 2);
}

}  // namespace
}  // namespace fight_test
