/*
 * Checks what a change of level or profession shows: bursts on the figure, marks on the system bar
 * and window refreshes. The change reaches a figure directly through its own SetAttr, or through a
 * TWorldPlayer record, which stores the value and shows it on the figure with the same id if there
 * is one on the map. The fixture puts small one-frame pictures into the global picture manager, so
 * that the bursts can be found by number, and collects the hook calls in counters and a list.
 */
#include "CharacterFixtures.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayer.h"
#include "characters/WorldPlayerSeams.h"
#include "map/CombineBitmapManage.h"
#include "map/EventManage.h"
#include "map/PictureS.h"
#include "support/LightPackWriter.h"
#include "widgets/LH_Prompt.h"

using characters_test::CharacterTest;

namespace {

// The bursts 11037 (profession), 11038 and 11039 (level up) as one-frame pictures.
class LevelUpTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    std::vector<light_pack::Picture> pictures;
    for (uint16_t number : {11037, 11038, 11039}) {
      light_pack::Picture p;
      p.Number = number;
      p.Palette[1] = 0xFFFF;
      p.Frames.push_back(light_pack::Solid(0, 4, 4, 1));
      pictures.push_back(p);
    }
    CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
    CombineBitmapManage->MergePack(TLightPackSource::FromBytes(light_pack::Write(pictures, 1)));
    quest_seams::WindowHooks.MarkSystemBar = [this](const std::string& entry) { marks.push_back(entry); };
    character_seams::HudHooks.RefreshAfterLevel = [this] { ++refreshed; };
    character_seams::WorldPlayerHooks.RefreshEquipWindow = [this] { ++equipRefreshed; };
  }
  // The hooks cleared here captured this fixture and would point to a destroyed object if a later
  // test called them.
  void TearDown() override {
    CharacterTest::TearDown();
    CombineBitmapManage.reset();
    quest_seams::WindowHooks = {};
    character_seams::WorldPlayerHooks = {};
  }
  std::vector<std::string> marks;
  int refreshed = 0, equipRefreshed = 0;
};

}  // namespace

TEST_F(LevelUpTest, ALevelShowsTheBurstAndOnlyTheLocalPlayerMarksTheStatusButton) {
  Player->ScreenX = 300;
  Player->ScreenY = 400;
  Player->SetAttr(kAttrLevel, 0, 0, 0, 12);
  ASSERT_TRUE(Player->EffectPicture1);
  ASSERT_TRUE(Player->EffectPicture2);
  EXPECT_EQ(Player->EffectPicture1->Number, 11038);
  EXPECT_EQ(Player->EffectPicture2->Number, 11039);
  // The offsets are relative to the figure, so its screen point 300, 400 does not enter into them.
  EXPECT_EQ(Player->EffectOffset1X, 9);
  EXPECT_EQ(Player->EffectOffset1Y, -105);
  EXPECT_TRUE(Player->EffectPicture1->UseOffsets) << "the pack's frames centre on the point";
  EXPECT_EQ(marks, std::vector<std::string>{"狀態[CTRL+A]"});
  EXPECT_EQ(refreshed, 1);

  TPlayers* other = HumManage->ShowPlayer(500);
  ASSERT_NE(other, nullptr);
  other->SetAttr(kAttrLevel, 0, 0, 0, 30);
  EXPECT_TRUE(other->EffectPicture1);
  // Another player gets the burst, but the marks and the refresh count stay as the local player
  // left them.
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(refreshed, 1);
}

TEST_F(LevelUpTest, TheWorldRecordsLevelShowsOnTheFigureOnTheMapOnly) {
  TPlayers* other = HumManage->ShowPlayer(500);
  ASSERT_NE(other, nullptr);
  TWorldPlayer onMap(1, nullptr), away(2, nullptr);
  onMap.SetId(500);
  away.SetId(501);
  // No figure has id 501, so the level stays in the record and no burst starts.
  away.SetAttr(kAttrLevel, 20);
  EXPECT_EQ(away.Level, 20);
  EXPECT_FALSE(other->EffectPicture1);
  onMap.SetAttr(kAttrLevel, 21);
  EXPECT_EQ(onMap.Level, 21);
  ASSERT_TRUE(other->EffectPicture1);
  EXPECT_EQ(other->EffectPicture1->Number, 11038);
  EXPECT_TRUE(marks.empty());
}

TEST_F(LevelUpTest, AProfessionRebuildsTheAuraAndBurstsButTheOwnProfessionStays) {
  struct {
    bool local;
    int64_t value;
    uint8_t professionAfter;
    bool burst;
    int equipRefreshes;
  } cases[] = {
      {false, 3, 3, true, 0},
      {false, 5, 5, false, 0},  // no profession of the four: no burst
      {true, 2, 0, false, 1},   // the local player keeps its own; its figure's profession is still 0
  };
  for (const auto& c : cases) {
    equipRefreshed = 0;
    // In the local case the record and the player share id 900. Otherwise the player has id 0 and
    // the record matches figure 500.
    Player->SetId(c.local ? 900 : 0);
    TPlayers* other = HumManage->ShowPlayer(500);
    ASSERT_NE(other, nullptr);
    // ShowPlayer gives the same figure on each pass, so what the last case left on it has to be
    // cleared.
    other->Profession = 0;
    other->EffectPicture1.reset();
    Player->EffectPicture1.reset();
    TWorldPlayer entry(1, nullptr);
    entry.SetId(c.local ? 900 : 500);
    entry.SetAttr(kAttrProfession, c.value);
    const THuman& figure = c.local ? static_cast<const THuman&>(*Player) : *other;
    // The record takes the value in each case, even where the figure keeps its own.
    EXPECT_EQ(entry.Profession, uint8_t(c.value));
    EXPECT_EQ(figure.Profession, c.professionAfter) << c.value;
    EXPECT_EQ(bool(figure.EffectPicture1), c.burst) << c.value;
    if (figure.EffectPicture1) {
      EXPECT_EQ(figure.EffectPicture1->Number, 11037);
    }
    EXPECT_EQ(equipRefreshed, c.equipRefreshes) << c.value;
  }
}

TEST_F(LevelUpTest, ANewProfessionDuringTheResetTalkAsksToSetTheSixAttributesAgain) {
  PromptWindow = std::make_unique<TLH_Prompt>();
  EventManage = std::make_unique<TEventManage>();
  MapNpcFigures = std::make_unique<TMapNpcFigures>();
  // The prompt needs map 12002, NPC 10118, trigger 1 and quest state 4 together. State 36, which
  // is 32 + 4, passes like 4, and each refused case changes one condition.
  struct {
    uint16_t map;
    int32_t npcId;
    uint8_t trigger;
    uint8_t questState;
    bool shown;
  } cases[] = {
      {12002, 10118, 1, 4, true},  {12002, 10118, 1, 36, true}, {12002, 10118, 1, 5, false},
      {12001, 10118, 1, 4, false}, {12002, 10117, 1, 4, false}, {12002, 10118, 3, 4, false},
  };
  for (const auto& c : cases) {
    PromptWindow->Hide();
    marks.clear();
    Player->MapNo = c.map;
    MapNpcFigures->Enter(1, TRole{}, 0, 0).SetId(c.npcId);
    EventManage->EventRunning = true;
    EventManage->TriggerKind = c.trigger;
    // CurrentNpc names the slot entered above, not the NPC's id.
    EventManage->CurrentNpc = 1;
    Player->QuestSlots[3].QuestId = 10162;
    TPlayer::QuestState(Player->QuestSlots[3]) = c.questState;
    Player->SetAttr(kAttrProfession, 0, 0, 0, 2);
    EXPECT_EQ(PromptWindow->Visible, c.shown) << c.map << " " << c.npcId << " " << int(c.questState);
    EXPECT_EQ(marks.size(), c.shown ? 1u : 0u);
  }
  EXPECT_EQ(Player->Profession, 2) << "the local player's own attribute stores its profession";
  MapNpcFigures.reset();
  EventManage.reset();
  PromptWindow.reset();
}
