/*
 * Feeds fight start messages to the client and checks the field they build and what changes around
 * it: the player's state, music, notices, windows, war sides and the hold on further messages.
 * StartMessage packs a list of fighter records, Send delivers it, and the results are read from
 * the FightField global and from what the fixture recorded. Tests that loop over cases free the
 * field between rounds or finish the fight, because a start on top of a living field takes a path
 * of its own. Globals a test creates are released at its end.
 */
#include "FightFixture.h"
#include "army/CL_CityWarScore.h"
#include "characters/SiegeSeams.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "map/EventManage.h"
#include "runtime/Big5Text.h"
#include "tables/CityInfo.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_PopUpMenu.h"

namespace fight_test {
namespace {

class FightStartTest : public FightTest {};

TEST_F(FightStartTest, OwnRecordTakesSlotZeroAndOthersTheFirstFreeFromOne) {
  // The player's record comes second on purpose: he must still land in slot 0, while 3001 and 3002
  // fill slots 1 and 2 in message order. The last two numbers of a record are column and row, so
  // his 3, 2 is what FighterAt(3, 2) finds below.
  Send(StartMessage(101, {{1, 6, 3001, 0, 0, 0, 1}, {1, 2, kOwnId, 0, 0, 3, 2}, {1, 6, 3002, 0, 0, 1, 1}}));
  ASSERT_TRUE(FightField);
  EXPECT_EQ(FightField->Fighter(0).Id, kOwnId);
  EXPECT_EQ(FightField->Fighter(0).Kind, kKindPlayer);
  EXPECT_EQ(FightField->Fighter(1).Id, 3001);
  EXPECT_EQ(FightField->Fighter(2).Id, 3002);
  EXPECT_EQ(FightField->FighterAt(3, 2), 0);
  EXPECT_EQ(FightField->FighterAt(1, 1), 2);
  EXPECT_EQ(FightField->PlacedCount, 3);
  EXPECT_EQ(Player->InFight, 1);
  EXPECT_TRUE(suppressed);
  EXPECT_EQ(FightField->Fighter(0).Side, 1);
  EXPECT_EQ(FightField->Fighter(1).Side, 2);
}

TEST_F(FightStartTest, TheOwnStateDecidesWaitingWatchingAndSparring) {
  struct Case {
    const char* name;
    uint8_t state, column;
    uint8_t wantState;
    bool placed, waiting, inspect;
    const char* notice;
  };
  // State 100 and state 5 both end as 5, but only a record that arrives as 5 has to wait for the
  // next round and gets the notice.
  const Case cases[] = {
      {"fighting", 1, 3, 1, true, false, false, nullptr},
      {"joined: placed without the waiting mark", 100, 3, 5, true, false, false, nullptr},
      {"joined during a round: waits", 5, 3, 5, true, true, false, "請等待回合開始"},
      {"watching from column 255", 4, 255, 4, false, false, true, nullptr},
      {"sparring", 2, 3, 2, true, false, false, "您選擇與對方切磋武藝，所以本場戰鬥沒有經驗值獎勵"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightField.reset();
    Player->InFight = 0;
    Box().shown.clear();
    Box().durations.clear();
    // A watcher has no place on the field, so his row is 255 as well as his column.
    Rec own{c.state, 2, kOwnId, 0, 0, c.column, c.column == 255 ? uint8_t{255} : uint8_t{2}};
    Send(StartMessage(101, {own, {1, 6, 3001, 0, 0, 0, 0}}));
    ASSERT_TRUE(FightField);
    EXPECT_EQ(Player->InFight, c.wantState);
    EXPECT_EQ(Player->FightState, c.wantState) << "the player's figure fights as he does";
    EXPECT_EQ(FightField->Fighter(0).Present != 0, c.placed);
    EXPECT_EQ(FightField->Fighter(0).WaitingForRound != 0, c.waiting);
    EXPECT_EQ(FightManage->InspectMode != 0, c.inspect);
    if (c.inspect) {
      EXPECT_EQ(FightManage->CanInspect, 1);
      // Slot 0 stays reserved for the watcher although he is neither placed nor shown, so the
      // first other fighter is still found in slot 1.
      EXPECT_EQ(FightField->Fighter(0).Shown, 0);
      EXPECT_EQ(FightField->Fighter(1).Id, 3001);
    }
    if (c.notice) {
      ASSERT_EQ(Box().shown.size(), 1u);
      EXPECT_EQ(Box().shown[0], B5(c.notice));
    } else {
      EXPECT_TRUE(Box().shown.empty());
    }
    if (c.state == 2) {
      EXPECT_EQ(Box().durations[0], 8000);
    }
  }
}

TEST_F(FightStartTest, NoRecordsMakeAFieldAndLeaveTheStateButStillSlideThePanel) {
  Player->InFight = 0;
  Send(StartMessage(101, {}));
  ASSERT_TRUE(FightField);
  // Without an own record nothing sets the fight state, and messages are not held back either:
  // pause stays 0, where a start with the player in it gives 2.
  EXPECT_EQ(Player->InFight, 0);
  EXPECT_EQ(pause, 0);
  EXPECT_EQ(slides, std::vector<uint8_t>{1});
  EXPECT_EQ(transitions, std::vector<int>{1});
}

TEST_F(FightStartTest, MessagesWaitUntilTheEntryEnds) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  EXPECT_EQ(pause, 2);
  EXPECT_EQ(transitions, std::vector<int>{1});
  // The hold is lifted by the end of the transition and not by the start message itself, so pause
  // is checked on both sides of this call.
  EndTransition();
  EXPECT_EQ(pause, 0);
}

TEST_F(FightStartTest, TheMusicFollowsTheMap) {
  const struct {
    uint16_t map;
    const char* file;
  } cases[] = {{10991, "Sound\\WC0010.ogg"}, {1002, "Sound\\WC0007.ogg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    FightField.reset();
    music.clear();
    Player->MapNo = c.map;
    Send(StartMessage(101, {}));
    EXPECT_EQ(music, std::vector<std::string>{c.file});
  }
}

TEST_F(FightStartTest, AnEventFightsMusicByteChoosesTheTuneAndBecomesThePlayersChoice) {
  EventManage = std::make_unique<TEventManage>();
  // Slot and number differ on purpose: number 40 sits in slot 3, so the fight has to be found by
  // its Number and the index reported back. Number 43 is in no slot and gives index 0.
  const auto fight = [](size_t slot, uint16_t number, uint8_t music) {
    EventManage->Block.Fights[slot] = std::make_unique<TFight>();
    EventManage->Block.Fights[slot]->Number = number;
    EventManage->Block.Fights[slot]->Settings[2] = music;
  };
  fight(3, 40, 2);
  fight(200, 41, 3);
  fight(7, 42, 9);
  Player->MapNo = 1002;
  const struct {
    uint8_t number, index;
    const char* file;
    uint8_t choice;
  } cases[] = {{40, 3, "Sound\\WC0008.ogg", 2},
               {42, 7, "Sound\\WC0007.ogg", 2},  // another byte: the plain tune, the choice kept
               {41, 200, "Sound\\WC0010.ogg", 3},
               {43, 0, "Sound\\WC0007.ogg", 3}};
  // The order of the cases matters, because the choice carries over. Number 40 sets it to 2 and
  // 42, with byte 9, leaves it there; 41 sets it to 3 and 43 keeps that.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.number));
    FightField.reset();
    music.clear();
    Send(StartMessage(101, {}, c.number));
    EXPECT_EQ(FightField->EventFightIndex, c.index);
    EXPECT_EQ(FightField->SpecialFightNo, c.number);
    EXPECT_EQ(music, std::vector<std::string>{c.file});
    EXPECT_EQ(FightManage->FightMusic, c.choice);
  }
  music.clear();
  // The last start played the plain tune although the choice was 3. Played again by hand, the
  // music follows the choice, hence WC0010 and not WC0007.
  FightField->PlayFightMusic();
  EXPECT_EQ(music, std::vector<std::string>{"Sound\\WC0010.ogg"});
  EventManage.reset();
}

TEST_F(FightStartTest, TutorialFightsShowTheirHintAndMarkThePanelsButtons) {
  PromptWindow = std::make_unique<TLH_Prompt>();
  SM_SysTemBar = std::make_unique<TSM_SysTemBar>();
  Player->Level = 3;
  Player->SceneNumber = 10006;
  // The 8 is the special fight number. Together with the level and scene set above it brings up
  // the hint text and marks entries 1 and 3 of the panel.
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}, 8));
  const std::vector<std::string> first = PromptWindow->TextLines();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(SM_SysTemBar->CommandAttention, (std::array<uint8_t, 8>{0, 1, 0, 1, 0, 0, 0, 0}));
  // The capture lesson: scene 10007, quest 10107 at state 2, no deserter general yet.
  SM_SysTemBar->CommandAttention.fill(0);
  Player->SceneNumber = 10007;
  Player->QuestSlots[4].QuestId = 10107;
  // Both rounds send the same three bytes, so the quest counter alone decides: at 1 entry 4 stays
  // unmarked, at 2 it is marked.
  const auto kind = [&] { Send(std::string(1, char(10)) + char(1) + char(0)); };
  for (uint8_t state : {1, 2}) {
    Player->QuestSlots[4].Counters[0] = state;
    kind();
    EXPECT_EQ(SM_SysTemBar->CommandAttention[4], state == 2 ? 1 : 0);
  }
  SM_SysTemBar.reset();
  PromptWindow.reset();
}

TEST_F(FightStartTest, WarSidesComeFromTheArmyOfTheFighterOrItsOwner) {
  namespace cs = character_seams;
  // Army 30, the player's own, is on side 1, while his camp is 2. The two sources disagree on
  // purpose, so the sides below show which one was asked.
  cs::SiegeHooks.SideOfArmy = [](int32_t army) { return uint8_t(army == 40 ? 2 : army == 30 ? 1 : 0); };
  cs::CityHooks.WarSideOf = [](uint8_t camp, int32_t) { return uint8_t(camp); };
  Player->ArmyId = 30;
  Player->CityCamp = 2;
  const std::vector<Rec> records = {{1, 2, kOwnId, 0, 0, 3, 2},
                                    {1, 4, 5001, 0, kOwnId, 2, 2},
                                    {1, 19, 3001, 0, 2, 0, 2},
                                    {1, 12, 3002, 0, 0, 1, 1}};
  const auto sides = [&] {
    std::vector<int> out;
    for (int s = 0; s < 4; ++s) out.push_back(FightField->Fighter(s).WarSide);
    return out;
  };
  Player->ArmyBattleScene = 1;
  Send(StartMessage(101, records));
  // Slot 1 holds 5001, whose owner is the player, so it takes his side 1. The troop in slot 3
  // names no owner and stays at 0.
  EXPECT_EQ(sides(), (std::vector<int>{1, 1, 2, 0}));
  // A city war: by camp; the owner-less troop stays unsided but loses its shadow.
  FightField.reset();
  Player->ArmyBattleScene = 0;
  Player->CityWarOut = 1;
  Send(StartMessage(101, records));
  // With the army battle off and the city war on, the player's side comes from camp 2, and the
  // fighter he owns follows him from 1 to 2.
  EXPECT_EQ(sides(), (std::vector<int>{2, 2, 0, 0}));
  EXPECT_EQ(FightField->Fighter(3).ShowShadow, 0);
  EXPECT_EQ(FightField->Fighter(1).ShowShadow, 1);
  cs::SiegeHooks = {};
  cs::CityHooks = {};
}

TEST_F(FightStartTest, TheTalkBoxTheQuestionThePanelsMenuAndOldFightEffectsGiveWayToTheField) {
  DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
  TeamQuestionBox = std::make_unique<TCL_TalkMsgForm>();
  MainStatus = std::make_unique<TSe_MainStatus>();
  // All three are shown first, so a false afterwards can only come from the start message.
  DialogBox->Visible = TeamQuestionBox->Visible = MainStatus->Menu->Visible = true;
  Player->FightEffects[27] = 9;  // left over from a fight that never ended here
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  ASSERT_TRUE(FightField);
  EXPECT_EQ(Player->FightEffects[27], 0);
  EXPECT_FALSE(DialogBox->Visible);
  EXPECT_FALSE(TeamQuestionBox->Visible);
  EXPECT_FALSE(MainStatus->Menu->Visible);
  FightField.reset();
  MainStatus.reset();
  TeamQuestionBox.reset();
  DialogBox.reset();
}

TEST_F(FightStartTest, TheCityWarScoreComesBackAfterAFightInACitysMainScene) {
  CL_CityWarScore = std::make_unique<TCL_CityWarScore>();
  // Scene 5001 becomes a place of a city and 5002 stays out of the table, so the same fight is
  // finished once inside such a scene and once outside.
  CityScenes[1].Places[1].Scene = 5001;
  for (const uint16_t map : {uint16_t(5001), uint16_t(5002)}) {
    SCOPED_TRACE(map);
    Player->MapNo = map;
    Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
    ASSERT_TRUE(FightField);
    // Hidden by hand, so that if the score is visible afterwards, FinishFight must have brought it
    // back.
    CL_CityWarScore->Hide();
    Player->InFight = 0;
    FightManage->FinishFight();
    EXPECT_FALSE(FightField);
    EXPECT_EQ(CL_CityWarScore->Visible, map == 5001);
  }
  CityScenes = {};
  CL_CityWarScore.reset();
}

TEST_F(FightStartTest, ASecondStartFreesTheOldFieldFirst) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
  // A mark in a slot no record fills: the freed field's memory may well be handed out again, so
  // the new field shows itself by its fresh state rather than by its address.
  FightField->Fighter(20).Id = 4242;
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 2, 2}}));
  ASSERT_TRUE(FightField);
  EXPECT_NE(FightField->Fighter(20).Id, 4242);
  EXPECT_TRUE(MemoHas("old field is freed"));
  // The first message had the player in column 3; column 2 shows that the new field was filled
  // from the second.
  EXPECT_EQ(FightField->Fighter(0).Column, 2);
}

TEST_F(FightStartTest, ManyRecordsAreAllReadAndThoseWithoutASlotCountedOnce) {
  std::vector<Rec> recs;
  // Columns repeat every 2 and rows every 5, so the 24 records name just ten places, record 10 the
  // same one as record 0. Twenty are placed all the same, and the four left over share a single
  // memo line.
  for (int i = 0; i < 24; ++i) recs.push_back({1, 6, 3000 + i, 0, 0, uint8_t(i % 2), uint8_t(i % 5)});
  Send(StartMessage(101, recs));
  ASSERT_TRUE(FightField);
  EXPECT_EQ(FightField->PlacedCount, 20);
  int lines = 0;
  for (const std::string& l : Memo1.Lines()) lines += l.find("found no place") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(FightStartTest, AShortMessageIsDroppedWithOneLine) {
  // The message ends right after its number 250, so there is nothing to build a field from; the
  // memo line is the only trace it leaves.
  Send(std::string(1, char(250)));
  EXPECT_FALSE(FightField);
  EXPECT_TRUE(MemoHas("11/250 too short"));
}

}  // namespace
}  // namespace fight_test
