/*
 * Plays round results in a three-fighter fight and checks what they leave behind: HP, floating
 * numbers, chat and log lines, sounds and attack slots. Some tests send whole messages through the
 * fixture. Others queue an effect record on the acting fighter with AddEffect, then play it hit by
 * hit with PlayEffectsOn or apply it at once with FlushEffects; the place inside the record picks
 * who is hit. Where a loop reuses one fighter, HP, lists and slots carry over unless a case puts
 * them back.
 */
#include "RoundFixture.h"
#include "fight/Attack.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightPlayback.h"
#include "hud/CY_OptionForm.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"

namespace fight_test {
namespace {

namespace fp = fight_playback;

using RoundResultsTest = RoundTest;

// As an effect list, {{}} means one default effect while {} means none. The dead actor's record is
// queued, although its attack slot stays at kind 0.
TEST_F(RoundResultsTest, ADeadActorKeepsItsEffectsAndStartsNothing) {
  Own().HP = 0;
  Results(Action(3, 2, 10000, {{}}) + Action(2, 0, 10000, {{}}));  // the second actor's place is free
  EXPECT_EQ(FightField->Attacks[0]->Kind, 0);
  EXPECT_EQ(Own().PendingEffects.size(), 1u);
}

TEST_F(RoundResultsTest, ScriptsAndBuiltInActionsBySkill) {
  const struct {
    uint16_t skill;
    uint8_t kind;
  } cases[] = {{10000, 18},  {10003, 180}, {10004, 190},
               {10005, 189}, {11002, 179}, {10001, TAttack::kScript}};
  // The test does not reset the slot between cases, so each message has to replace the kind left
  // by the one before. Skill 10001 must stay last, because the check after the loop reads its
  // script.
  for (const auto& c : cases) {
    Results(Action(3, 2, c.skill, {{}}));
    EXPECT_EQ(FightField->Attacks[0]->Kind, c.kind) << c.skill;
  }
  EXPECT_EQ(FightField->Attacks[0]->ScriptSkill, 10001);
  // The escape runs until the next reset.
  Results(Action(3, 2, 10003, {}));
  Tick();
  EXPECT_EQ(FightField->Attacks[0]->Kind, 180);
}

TEST_F(RoundResultsTest, AttributesOfOneFighter) {
  // Message 51 carries a place, an attribute code, a sign and a value. Sign 1 replaces the old
  // value: HP goes from 100 to 5, not to 105 or 95.
  const auto attrs = [&](uint8_t sign, int32_t value) {
    Send(std::string{char(1), char(0), char(2), char(25), char(sign)} + C::WriteI32(value), 51);
  };
  attrs(1, 5);
  EXPECT_EQ(Enemy().HP, 5);
  Enemy().SP = 0;
  Send(std::string{char(1), char(0), char(2), char(26), char(0)} + C::WriteI32(9), 51);
  EXPECT_EQ(Enemy().SP, 9);
  attrs(2, 5);  // negative: the figure keeps HP at 0
  EXPECT_EQ(Enemy().HP, 0);
}

TEST_F(RoundResultsTest, AHitComesInPortionsThatSumToTheValue) {
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high ? "highest portions" : "lowest portions");
    // Random is pinned to either end of its range, 0 or range - 1, which makes the portions exact:
    // 26, 26, 48 or 38, 38, 24. The third hit takes what is left, so both runs sum to 100.
    character_seams::Clocks.Random = [high](int32_t range) { return high && range > 0 ? range - 1 : 0; };
    // HP starts above the total damage, so no hit kills and each difference is a full portion.
    Enemy().HP = 500;
    fp::AddEffect(Own(), 10000, 1, Effect{0, 2, 1, 3, {{25, 100, 1}}}.Bytes());
    std::vector<int32_t> taken;
    for (int hit = 0; hit < 3; ++hit) {
      const int32_t before = Enemy().HP;
      EXPECT_TRUE(fp::PlayEffectsOn(Own(), 0, 2, 3, 30));
      taken.push_back(before - Enemy().HP);
    }
    EXPECT_EQ(taken[0], high ? 38 : 26);
    EXPECT_EQ(taken[1], high ? 38 : 26);
    EXPECT_EQ(taken[0] + taken[1] + taken[2], 100);
    EXPECT_TRUE(Own().PendingEffects.empty());
  }
}

TEST_F(RoundResultsTest, MissesSplitsAndResultsThatChangeNothing) {
  // A miss: "Fail" for 18002, else "Miss".
  fp::AddEffect(Own(), 18002, 1, Effect{0, 2, 0, 0, {{25, 50, 1}}}.Bytes());
  fp::AddEffect(Own(), 15000, 1, Effect{1, 1, 0, 0, {{25, 50, 1}}}.Bytes());
  // Both records are queued on the same fighter, and one flush handles the two, each at its own
  // place.
  fp::FlushEffects(Own(), 1);
  EXPECT_EQ(Texts(Enemy()), std::vector<std::string>{"Fail"});
  EXPECT_EQ(Texts(FightField->Fighter(FightField->FighterAt(1, 1))), std::vector<std::string>{"Miss"});
  EXPECT_EQ(Enemy().HP, 100);

  // 10009 shows every number in two.
  Enemy().Numbers.clear();
  // An odd value gives its spare point to the second number: 15, then 31 - 15 = 16. HP still falls
  // by the whole 31, to 69.
  fp::AddEffect(Own(), 10009, 1, Effect{0, 2, 1, 0, {{25, 31, 1}}}.Bytes());
  fp::FlushEffects(Own(), 1);
  EXPECT_EQ(Texts(Enemy()), (std::vector<std::string>{"15", "16"}));

  // Result 2: nothing applied, no number, yet the reaction plays and the hit counts.
  Enemy().Numbers.clear();
  // Starting from action 16 makes the change to 30 visible. One of two hits is played, so the
  // record stays queued, and HP keeps the 69 left by the split hit.
  Enemy().SetAction(16);
  fp::AddEffect(Own(), 10000, 1, Effect{0, 2, 2, 0, {{25, 40, 1}}}.Bytes());
  EXPECT_TRUE(fp::PlayEffectsOn(Own(), 0, 2, 2, 30));
  EXPECT_EQ(Enemy().Action, 30);
  ASSERT_EQ(Own().PendingEffects.size(), 1u);
  EXPECT_EQ(Own().PendingEffects[0].HitsApplied, 1);
  EXPECT_EQ(Enemy().HP, 69);
  EXPECT_TRUE(Enemy().Numbers.empty());
}

TEST_F(RoundResultsTest, DeathsOfTheOwnSideWriteACutChatLine) {
  // HP equals the damage, 10 against 10, and is set again on each call, so the second call kills
  // as well.
  const auto kill = [&] {
    Own().HP = 10;
    fp::AddEffect(Enemy(), 10000, 1, Effect{3, 2, 1, 0, {{25, 10, 1}}}.Bytes());
    fp::FlushEffects(Enemy(), 1);
  };
  Enemy().Name = B5("一二三四五六七八九十");  // 20 bytes: "你被" and the name are cut to 21
  kill();
  EXPECT_EQ(Own().MoveType, 8);
  ASSERT_EQ(TalkMsgForm->Messages().size(), 1u);
  // At two bytes a character, 4 + 20 = 24 bytes are cut to 21, which falls inside a character. The
  // half is dropped and eight characters of the name remain.
  EXPECT_EQ(TalkMsgForm->Messages()[0].Text, B5("(系統公告): 你被一二三四五六七八打死了"));
  // The same death in this scene writes no line, so the count stays at 1.
  Player->SceneNumber = 10991;
  kill();
  EXPECT_EQ(TalkMsgForm->Messages().size(), 1u);
}

// Kind 7 and id 29207 are both required; each failing case changes just one of them. The script
// runs in the dead fighter's own attack slot, with that slot as its target.
TEST_F(RoundResultsTest, OnlyTheScriptedNpcPlaysItsDeathScriptOnItself) {
  const struct {
    uint8_t kind;
    int32_t id;
    bool plays;
  } cases[] = {{7, 29207, true}, {6, 29207, false}, {7, 29208, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.id);
    const int slot = FightField->FighterAt(0, 2);
    // The first case leaves a script in this slot; without the reset it could still be there when
    // the later cases expect 0.
    FightField->Attacks[size_t(slot)]->Reset();
    Enemy().Kind = c.kind;
    Enemy().Id = c.id;
    Enemy().HP = 10;
    fp::AddEffect(Own(), 10000, 1, Effect{0, 2, 1, 0, {{25, 10, 1}}}.Bytes());
    fp::FlushEffects(Own(), 1);
    ASSERT_EQ(Enemy().MoveType, 8);
    const TAttack& process = *FightField->Attacks[size_t(slot)];
    EXPECT_EQ(process.Kind, c.plays ? TAttack::kScript : 0);
    EXPECT_EQ(process.ScriptSkill, c.plays ? 30047 : 0);
    if (c.plays) {
      EXPECT_EQ(process.Target, slot);
    }
  }
}

TEST_F(RoundResultsTest, ADeathDuringAutoPlayTurnsTheDuelSwitchOffAndLogsTheLine) {
  std::vector<std::string> sent;
  FConnect = std::make_unique<TFConnect>();
  FConnect->SendQueue = [&](const std::string& p) { sent.push_back(p); };
  // Option codes start at 1 and the array at 0, so code 1 reads Switches[0]. The form is looked up
  // when the call comes, so it can be created after this line.
  FConnect->Sources.OptionSwitch = [](int code) { return CY_OptionForm->Switches[size_t(code - 1)]; };
  SendGate = 1;
  CY_OptionForm = std::make_unique<TCY_OptionForm>();
  CL_Cheat = std::make_unique<TCL_Cheat>();
  // While running, a switch that is on goes off with one message, and one already off sends
  // nothing. When not running, the switch stays on. The log line depends on running alone.
  const struct {
    uint8_t running, switchBefore, switchAfter;
    size_t sends;
  } cases[] = {{1, 1, 0, 1}, {1, 0, 0, 0}, {0, 1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "running " << int(c.running) << " switch " << int(c.switchBefore));
    sent.clear();
    CL_Cheat->Running = c.running;
    CL_Cheat->StatisticsPage->Log->LogLines.clear();
    CY_OptionForm->Switches[0] = c.switchBefore;
    Own().HP = 10;
    fp::AddEffect(Enemy(), 10000, 1, Effect{3, 2, 1, 0, {{25, 10, 1}}}.Bytes());
    fp::FlushEffects(Enemy(), 1);
    EXPECT_EQ(CY_OptionForm->Switches[0], c.switchAfter);
    ASSERT_EQ(sent.size(), c.sends);
    if (c.sends) {
      // The explicit length of 3 keeps the final zero byte, which would otherwise end the string
      // early.
      EXPECT_EQ(sent[0], std::string("\x21\x01\x00", 3));
    }
    const auto& log = CL_Cheat->StatisticsPage->Log->LogLines;
    ASSERT_EQ(log.size(), c.running ? 1u : 0u);
    if (c.running) {
      EXPECT_NE(log[0].find(B5("你被山賊頭目打死了")), std::string::npos);
    }
  }
  // These globals outlive the test unless released. The send hook refers to the local vector, so
  // FConnect must be gone before that vector is.
  CL_Cheat.reset();
  CY_OptionForm.reset();
  SendGate = 0;
  FConnect.reset();
}

TEST_F(RoundResultsTest, NumbersAtOneHeightWaitInTurnAndArcsShrink) {
  // Three numbers at one point take turns: the second waits 70 and the third 140.
  for (int i = 0; i < 3; ++i)
    fp::AddFighterNumber(Enemy(), "7", 4, 0, 4, Enemy().ScreenX + 100, Enemy().ScreenY);
  ASSERT_EQ(Enemy().Numbers.size(), 3u);
  EXPECT_EQ(Enemy().Numbers[1]->Delay, 70);
  EXPECT_EQ(Enemy().Numbers[2]->Delay, 140);
  TNumber& n = *Enemy().Numbers[0];
  EXPECT_EQ(n.Scale(), 5);
  int32_t highest = 0, smallest = 5;
  while (!n.Done) {
    ticks += 10;
    n.Tick();
    // The finished number is not sampled, so the extremes come from its flight alone.
    if (n.Done) break;
    highest = std::max(highest, n.Lift());
    smallest = std::min(smallest, n.Scale());
  }
  EXPECT_EQ(smallest, 1);
  EXPECT_GT(highest, 80);
  EXPECT_LE(highest, 83);
}

TEST_F(RoundResultsTest, HitSoundsFollowTheRecordOfThePlace) {
  std::vector<std::string> sounds;
  fight_seams::Shell.PlayEffect = [&](const std::string& f) { sounds.push_back(f); };
  Enemy().MaxHP = 200;
  Enemy().HP = 150;
  // Nobody stands on (1, 0), so there is no HP to compare the damage with. On the enemy, with 150
  // of 200 HP, 60 stays under half by either figure, 101 exceeds it and 150 kills.
  const struct {
    const char* name;
    uint8_t column, row, result, reaction;
    uint32_t skill, damage;
    uint8_t mode;
    const char* sound;  // empty: none
  } cases[] = {
      {"no record for the place", 1, 2, 1, 0, 10000, 10, 1, "sound\\WB0011.ogg"},
      {"a plain hit under half", 0, 2, 1, 0, 10000, 60, 1, "sound\\WB0011.ogg"},
      {"a plain hit over half", 0, 2, 1, 0, 10000, 101, 1, "sound\\WB0009.ogg"},
      {"a plain hit that kills", 0, 2, 3, 3, 10000, 150, 1, "sound\\WB0010.ogg"},
      {"a plain hit on an empty place", 1, 0, 1, 0, 10000, 100, 1, "sound\\WB0011.ogg"},
      {"a miss", 0, 2, 0, 0, 10000, 0, 1, "sound\\WB0019.ogg"},
      {"a miss in a step without the hit", 0, 2, 0, 0, 10000, 0, 2, "sound\\WB0011.ogg"},
      {"a skill's hit", 0, 2, 1, 0, 15000, 10, 1, "sound\\WB0011.ogg"},
      {"guarded", 0, 2, 1, 1, 10000, 10, 1, "sound\\WB0016.ogg"},
      {"guarded on an empty place", 1, 0, 1, 1, 10000, 10, 1, ""},
      {"dodged", 1, 0, 1, 2, 10000, 10, 1, "sound\\WB0019.ogg"},
      {"another reaction", 0, 2, 1, 4, 10000, 10, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own().PendingEffects.clear();
    TFightHum::TEffectRecord r;
    r.SkillId = c.skill;
    r.Column = c.column == 1 && c.row == 2 ? 0 : c.column;
    r.Row = c.row;
    r.Result = c.result;
    r.Reaction = c.reaction;
    r.Values[0] = c.damage;
    // The pair (1, 2) marks the case without a record: one is built but never queued.
    if (!(c.column == 1 && c.row == 2)) Own().PendingEffects.push_back(r);
    sounds.clear();
    Own().PlayHitReaction(c.column, c.row, c.mode);
    EXPECT_EQ(sounds, *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
  }
  // A weapon of kinds 1..6 sounds heavier on a blow of the whole HP.
  EXPECT_EQ(fight_playback::HitSoundByDamage(100, 200, 3, 200), "sound\\WB0005.ogg");
  // Kind 7 lies just past that range and gets the same sound as the killing blow in the table.
  EXPECT_EQ(fight_playback::HitSoundByDamage(100, 200, 7, 200), "sound\\WB0010.ogg");
}

}  // namespace
}  // namespace fight_test
