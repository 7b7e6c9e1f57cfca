/*
 * Sends the messages that start, join, change and end a fight, and checks the field, the player's
 * state and the figures on the map behind it. Most of them go through the dispatcher as raw bytes,
 * with the sub-code first; family 11 is the default, and 22, 32 and 53 are given where needed.
 * Player->InFight decides much of the outcome: 1 means fighting, 4 watching and 0 neither. Ending
 * a fight takes two stages: the state is cleared and a transition starts, and the field is freed
 * when that transition completes.
 */
#include "FightFixture.h"
#include "characters/MapNpc.h"
#include "runtime/Big5Text.h"
#include "shell/ResetToLogin.h"

namespace fight_test {
namespace {

class FightMessagesTest : public FightTest {
 protected:
  // Another player on the map, in the figure table.
  TPlayers& AddPlayer(int32_t id) {
    TPlayers* p = HumManage->ShowPlayer(id);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // The test owns the NPC through npcs, and the table gets a bare pointer. The slot is the index
  // by which messages name the NPC.
  TMapNpc& AddMapNpc(uint16_t slot, int32_t id) {
    npcs.push_back(std::make_unique<TMapNpc>(slot));
    npcs.back()->Id = id;
    HumManage->MapNpcs[slot] = npcs.back().get();
    return *npcs.back();
  }
  void TearDown() override {
    // The table is emptied before the base class frees HumManage, so its release cannot reach NPCs
    // that belong to the test.
    for (auto& n : HumManage->MapNpcs) n = nullptr;
    FightTest::TearDown();
  }
  std::vector<std::unique_ptr<TMapNpc>> npcs;
};

TEST_F(FightMessagesTest, JoinRefusalsShowTheirTextForASecond) {
  const char* texts[] = {"人數己滿無法參戰", "沒有武將位置,武將暫時無法出戰", "觀戰人數已滿", "戰鬥己經結束"};
  for (uint8_t code = 1; code <= 5; ++code) {
    SCOPED_TRACE(int(code));
    Box().shown.clear();
    Box().durations.clear();
    Send(std::string(1, char(3)) + char(code));
    // Code 5 has no text and must leave the box alone; the array ends with code 4.
    if (code == 5) {
      EXPECT_TRUE(Box().shown.empty());
      continue;
    }
    ASSERT_EQ(Box().shown.size(), 1u);
    EXPECT_EQ(Box().shown[0], B5(texts[code - 1]));
    EXPECT_EQ(Box().durations[0], 1000);
  }
}

TEST_F(FightMessagesTest, FightKindSetsTheTurnTimeAndRuleFiveWarnsAFighter) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  for (int kind = 0; kind <= 12; ++kind) {
    const bool longer = kind == 2 || kind == 4 || kind == 7 || kind == 8 || kind == 9;
    Send(std::string(1, char(10)) + char(kind) + char(0));
    EXPECT_EQ(FightField->TurnSeconds, longer ? 30 : 20) << kind;
    EXPECT_EQ(FightField->FightKind, kind);
  }
  // The kinds sent above may have left notices, and the count below has to start from zero.
  Box().shown.clear();
  Send(std::string(1, char(10)) + char(1) + char(5));
  ASSERT_EQ(Box().shown.size(), 1u);
  EXPECT_EQ(Box().shown[0], B5("此場戰鬥禁止派出戰武將!!"));
  // The same message to a watcher adds nothing, so the count stays at one.
  Player->InFight = 4;
  Send(std::string(1, char(10)) + char(1) + char(5));
  EXPECT_EQ(Box().shown.size(), 1u);
}

TEST_F(FightMessagesTest, JoinWithoutAFieldOnlyWritesTheMemo) {
  Send(JoinMessage(1, {{1, 6, 3001, 0, 0, 1, 1}}));
  EXPECT_FALSE(FightField);
  EXPECT_TRUE(MemoHas("Error: FightManage.SupportRoleInfo"));
}

TEST_F(FightMessagesTest, JoinPlacesEveryRecordWithTheGivenStateAndLeavesTheOwnStateAlone) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  // The zero states in the records are not sent; all three get state 5 from the head. The player's
  // own record is skipped without using a slot, so the general, the third record, lands in slot 2.
  Send(
      JoinMessage(5, {{0, 6, 3001, 0, 0, 1, 1}, {0, 2, kOwnId, 0, 0, 2, 2}, {0, 4, 18077, 0, kOwnId, 2, 1}}));
  EXPECT_EQ(Player->InFight, 1);
  EXPECT_EQ(FightField->Fighter(1).Id, 3001);
  EXPECT_EQ(FightField->Fighter(1).WaitingForRound, 1);
  EXPECT_EQ(FightField->Fighter(2).Id, 18077);
  EXPECT_EQ(FightField->Fighter(2).Kind, kKindGeneral);
  EXPECT_EQ(FightField->FighterAt(2, 2), -1);  // a kind-2 record never places the player himself
  EXPECT_EQ(FightField->Fighter(0).Column, 3);
}

TEST_F(FightMessagesTest, LeavingWhileFightingKeepsTheFieldAndWatchingEndsIt) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  EndTransition();
  // Sub-code 0 names the one who left by id and NPC slot; slot 0 means a player.
  const std::string left = std::string(1, char(0)) + C::WriteI32(kOwnId) + C::WriteU16(0);
  Send(left);
  EXPECT_TRUE(FightField);
  EXPECT_EQ(Player->InFight, 1);
  EXPECT_EQ(transitions, std::vector<int>{1});

  FightField.reset();
  transitions.clear();
  // Column and row 255 put the watcher on no place.
  Send(StartMessage(101, {{4, 2, kOwnId, 0, 0, 255, 255}}));
  EndTransition();
  Send(left);
  EXPECT_EQ(pause, 3);
  EXPECT_EQ(Player->InFight, 0);
  EXPECT_EQ(transitions, (std::vector<int>{1, 2}));
  // The player is already out, but the field stays for the transition. Its completion routine
  // frees it and lifts the receive pause.
  ASSERT_TRUE(FightField);
  EndTransition();
  EXPECT_FALSE(FightField);
  EXPECT_EQ(pause, 0);
}

TEST_F(FightMessagesTest, ParticipantLeftTouchesOnlyWhatItsSlotNames) {
  TPlayers& other = AddPlayer(5001);
  other.FightState = 1;
  // The NPC gets the same id as the player on purpose: the slot alone must decide which of the two
  // is released.
  THuman& npc = AddMapNpc(3, 5001);
  npc.FightState = 1;
  Send(std::string(1, char(0)) + C::WriteI32(5001) + C::WriteU16(3));
  EXPECT_EQ(npc.FightState, 0);
  EXPECT_EQ(other.FightState, 1);
  npc.FightState = 1;
  Send(std::string(1, char(0)) + C::WriteI32(5001) + C::WriteU16(0));
  EXPECT_EQ(other.FightState, 0);
  EXPECT_EQ(npc.FightState, 1);
  // An unknown id and a slot far beyond those in use: both messages only have to pass without
  // harm.
  Send(std::string(1, char(0)) + C::WriteI32(9999) + C::WriteU16(0));
  Send(std::string(1, char(0)) + C::WriteI32(5001) + C::WriteU16(60000));
}

TEST_F(FightMessagesTest, AnOwnFighterLeavingEndsTheFightThroughTheEndTransition) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}, {1, 6, 3001, 0, 0, 1, 1}}));
  EndTransition();
  // Frames of 20 ms until the fighter on the place is gone (or 50 frames).
  const auto runOut = [&](int c, int r) {
    // The field is tested on each turn because an Update may end the fight. Fifty frames, one
    // second of fake time, keep a fighter who does not leave from hanging the test.
    for (int i = 0; i < 50 && FightField && FightField->FighterAt(c, r) >= 0; ++i) {
      ticks += 20;
      FightField->Update();
    }
  };
  Send(std::string(1, char(1)) + char(1) + char(1));  // the enemy runs out
  const int enemy = FightField->FighterAt(1, 1);
  FightField->Update();
  // One Update starts the run. The fighter keeps its place until it is over, so both facts must
  // hold at once.
  EXPECT_EQ(FightField->Fighter(enemy).Leaving, 1);
  EXPECT_EQ(FightField->FighterAt(1, 1), enemy);
  runOut(1, 1);
  EXPECT_EQ(FightField->FighterAt(1, 1), -1);
  EXPECT_EQ(Player->InFight, 1);
  Send(std::string(1, char(1)) + char(3) + char(2));
  FightField->Update();
  EXPECT_EQ(pause, 3);  // the own exit holds the messages from its start
  EXPECT_EQ(Player->InFight, 1);
  EXPECT_EQ(Player->FightState, 1);
  runOut(3, 2);
  EXPECT_EQ(Player->InFight, 0);
  EXPECT_EQ(Player->FightState, 0) << "the player's figure is out of the fight with him";
  // The pause outlasts the exit and holds while the end transition runs.
  EXPECT_EQ(pause, 3);
  EndTransition();
  EXPECT_FALSE(FightField);
  Send(std::string(1, char(1)) + char(3) + char(2));  // no field: nothing
}

TEST_F(FightMessagesTest, FigureFightStatesStopOnlyFightingWalkers) {
  TPlayers& a = AddPlayer(5001);
  TPlayers& b = AddPlayer(5002);
  for (TPlayers* p : {&a, &b}) {
    p->MapX = 100;
    p->TargetX = 300;
  }
  std::string m(1, char(4));
  // An entry is kind, id, NPC slot and state. State 1 stops the first player by pulling his target
  // back to where he stands, 100; state 0 leaves the second walking to 300.
  m += char(2) + C::WriteI32(5001) + C::WriteU16(0) + char(1);
  m += char(2) + C::WriteI32(5002) + C::WriteU16(0) + char(0);
  // Kind 9 goes by slot, and slot 1 holds no NPC in this test, so the entry must be passed over.
  m += char(9) + C::WriteI32(0) + C::WriteU16(1) + char(1);
  Send(m);
  EXPECT_EQ(a.FightState, 1);
  EXPECT_EQ(a.TargetX, 100);
  EXPECT_EQ(b.FightState, 0);
  EXPECT_EQ(b.TargetX, 300);
}

TEST_F(FightMessagesTest, MapNpcUpdatesMoveTheNpcAndKeepAnUnknownFlag) {
  TMapNpc& npc = AddMapNpc(2, 400);
  npc.FightState = 1;
  const auto record = [](uint16_t slot, uint16_t x, uint16_t y, uint8_t flag, uint32_t hide) {
    return C::WriteU16(slot) + char(0) + char(0) + C::WriteU16(x) + C::WriteU16(y) + char(flag) +
           C::WriteU32(hide);
  };
  // Flag 2 is neither on nor off, so the fight state stays 1 while the position is still taken.
  // The record for the empty slot 9 must be skipped.
  Send(std::string(1, char(4)) + record(2, 320, 240, 2, 0) + record(9, 1, 1, 0, 0), 22);
  EXPECT_EQ(npc.MapX, 320);
  EXPECT_EQ(npc.MapY, 240);
  EXPECT_EQ(npc.FightState, 1);
  EXPECT_FALSE(npc.Hidden());
  // The clock is moved to a value of its own, so the start tick checked below can only come from
  // this message.
  ticks = 4321;
  Send(std::string(1, char(4)) + record(2, 330, 250, 0, 5000), 22);
  EXPECT_EQ(npc.FightState, 0);
  // Hidden for that long by the NPC's own respawn timer, which its drawing counts down.
  EXPECT_TRUE(npc.Hidden());
  EXPECT_EQ(npc.HideTimerMs, 5000u);
  EXPECT_EQ(npc.HideStartTick, 4321u);
}

TEST_F(FightMessagesTest, AResetToLoginFreesTheField) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  ASSERT_TRUE(FightField);
  // Runs the hooks registered for this one step of the reset, not the whole reset.
  for (const auto& h : ResetSeams.Steps[static_cast<size_t>(TResetStep::FreeFightField)]) h.Action();
  EXPECT_FALSE(FightField);
}

// 53/14 entries: column, row, skill, level.
std::string SkillEntry(uint8_t column, uint8_t row, uint16_t skill, uint8_t level) {
  return std::string(1, char(column)) + char(row) + C::WriteU16(skill) + char(level);
}

TEST_F(FightMessagesTest, FightSkillsFillTheHoldingEntryThenTheFirstEmptyAndLevelZeroClears) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}, {1, 6, 3001, 0, 0, 0, 1}}));
  TFightHum& own = FightField->Fighter(0);
  const auto send = [&](const std::string& entries) { Send(std::string(1, char(14)) + entries, 53); };
  // The third entry names place (2, 2), where nobody stands.
  send(SkillEntry(3, 2, 16001, 2) + SkillEntry(3, 2, 16002, 1) + SkillEntry(2, 2, 16003, 1));
  EXPECT_EQ(own.FightSkills[1].SkillId, 16001);
  EXPECT_EQ(own.FightSkills[2].SkillId, 16002);
  EXPECT_EQ(own.FightSkills[3].SkillId, 0);  // the empty place takes nothing
  // The skill already sits in entry 2, so its level changes there and no second entry is taken.
  send(SkillEntry(3, 2, 16002, 4));
  EXPECT_EQ(own.FightSkills[2].Level, 4);
  EXPECT_EQ(own.FightSkills[3].SkillId, 0);
  // Five bytes make an entry. The second one here lacks its level byte, so skill 16004 must not
  // appear.
  send(SkillEntry(3, 2, 16001, 0) + SkillEntry(3, 2, 16004, 1).substr(0, 4));  // a cut entry is not read
  EXPECT_EQ(own.FightSkills[1].SkillId, 0);
  EXPECT_EQ(own.FightSkills[3].SkillId, 0);
  // Entry 2 is still held by 16002. So 17001 goes to entry 1, 17002 to entry 3 and so on up to
  // 17009 in entry 10, and 17010 finds no room. Entry 0 is not used.
  for (uint16_t s = 1; s <= 10; ++s) send(SkillEntry(3, 2, uint16_t(17000 + s), 1));
  EXPECT_EQ(own.FightSkills[1].SkillId, 17001);  // the cleared entry is taken first
  EXPECT_EQ(own.FightSkills[10].SkillId, 17009);
  EXPECT_EQ(FightField->Fighter(1).FightSkills[1].SkillId, 0);
  EXPECT_EQ(own.FightSkills[0].SkillId, 0);
}

TEST_F(FightMessagesTest, StatusFlashMarksTheFighterOnAnOccupiedPlace) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  // First an empty place, then a message without its row byte: neither may mark the fighter. Only
  // the full place (3, 2) does.
  Send(std::string(1, char(15)) + char(1) + char(1), 53);
  Send(std::string(1, char(15)) + char(3), 53);
  EXPECT_EQ(FightField->Fighter(0).FlashStatus, 0);
  Send(std::string(1, char(15)) + char(3) + char(2), 53);
  EXPECT_EQ(FightField->Fighter(0).FlashStatus, 1);
}

TEST_F(FightMessagesTest, EmoteGoesToTheFighterWhileFightingNowhereWhileWatchingElseToTheMap) {
  TPlayers& other = AddPlayer(3002);
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}, {1, 2, 3002, 0, 0, 0, 1}}));
  const auto emote = [&](uint8_t code) {
    Send(std::string(1, char(1)) + C::WriteI32(3002) + char(code), 32);
  };
  const int slot = FightField->FindPlayerFighter(3002);
  ASSERT_GT(slot, 0);
  struct Case {
    uint8_t state, code, fighterEmote, mapEmote;
  } cases[] = {{1, 114, 114, 0}, {4, 115, 114, 0}, {0, 116, 114, 116}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    Player->InFight = c.state;
    emote(c.code);
    EXPECT_EQ(FightField->Fighter(slot).EmoteCode, c.fighterEmote);
    EXPECT_EQ(other.EmoteCode, c.mapEmote);
  }
  Send(std::string(1, char(1)) + C::WriteI32(3002), 32);  // no code byte: dropped
  EXPECT_EQ(other.EmoteCode, 116);
}

}  // namespace
}  // namespace fight_test
