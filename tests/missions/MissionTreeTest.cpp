// The mission tree (pages, sheets, map switches, label states, the hint), the dungeon count reset
// window, the kill tracker and the developers' mission windows.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "missions/LH_DelDailyCountForm.h"
#include "missions/LH_MissionBranch.h"
#include "missions/LH_MissionDesc.h"
#include "missions/LH_MissionForm.h"
#include "missions/LH_MissionTab.h"
#include "missions/MS_MissionGuessKillNpcForm.h"
#include "missions/MissionHooks.h"
#include "missions/jo_MixItem.h"
#include "missions/jo_TaskView.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FItem.h"
#include "tables/FMapSw.h"
#include "tables/FMissionGraph.h"
#include "tables/FSceneSet.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"
#include "widgets/LH_SelectText.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"

namespace missions_test {
namespace {

using tables_test::PutU16;
using tables_test::PutU8;

// A label node at (column, row) with its prerequisites, or a connector of kind 1..11.
std::string Node(uint8_t Kind, uint16_t Mission, uint8_t Column, uint16_t Row,
                 std::vector<int16_t> Pre = {}) {
  // The 51-byte record starts as zeros, so fields not set here stay 0. Byte 1 is the length of the
  // two letters after it, and the tests use kind 12 for a label.
  std::string n(51, '\0');
  PutU8(n, 1, 2);
  n[2] = 'L';
  n[3] = '1';
  PutU16(n, 32, Mission);
  // Five two-byte prerequisites fit from byte 36 on; a sixth would land on byte 46, where their
  // number is stored.
  for (size_t p = 0; p < Pre.size(); ++p) PutU16(n, 36 + 2 * p, uint16_t(Pre[p]));
  PutU8(n, 46, uint8_t(Pre.size()));
  PutU8(n, 47, Column);
  PutU16(n, 48, Row);
  PutU8(n, 50, Kind);
  return n;
}

// Mission rows and graph sheets are loaded once for the suite, while the map switches, the tree
// and the hint are made anew for each test. Tests open and close things through closedMap,
// closedMark and specialOn, which the hooks read at the moment they are called.
class MissionTreeTest : public MissionTest {
 protected:
  // GoogleTest runs this before the suite's first test, and again for DailyCountTest, which
  // inherits it. A test that altered these tables would affect the tests after it.
  static void SetUpTestSuite() {
    LoadMissions(
        {{.Id = 10001, .Kind = 2, .Level = 3, .Daily = 3},   // B
         {.Id = 10002, .Kind = 18, .Level = 3, .Daily = 2},  // C
         {.Id = 10003, .Kind = 2, .Level = 2, .Daily = 1},   // A
         {.Id = 10004, .Kind = 2, .Level = 1, .Daily = 0},
         {.Id = 10005, .Kind = 16, .Level = 1, .StartScene = 7, .StartX = 5, .StartY = 6, .StartNpc = 500},
         {.Id = 10168, .Kind = 1},
         {.Id = 10169, .Kind = 1},
         {.Id = 10170, .Kind = 1},
         {.Id = 10171, .Kind = 1},
         {.Id = 10247, .Kind = 1},
         {.Id = 10368, .Kind = 2, .Daily = 1}},
        {{.Mission = 10005, .Number = 1, .Goals = {{2, 500, 3}}}});
    // Sheet 19 ("6_1"): three connectors 141..143 behind 140 empty nodes, and the special mission.
    std::vector<std::string> special(143, std::string(51, '\0'));
    // Index 140 is record 141, so the empty nodes in front put the connectors at the numbers that
    // wait for the special switch. The label pushed after them becomes record 144.
    for (size_t n = 140; n < 143; ++n) special[n] = Node(1, 0, 1, 1);
    special.push_back(Node(12, 10368, 2, 2));
    LoadSheet(19, special, 200, 200, 10);
    LoadSheet(18,
              {Node(12, 10247, 1, 2, {10001}), Node(12, 10168, 2, 2), Node(12, 10169, 3, 2),
               Node(12, 10170, 4, 2), Node(12, 10171, 5, 2), Node(3, 0, 1, 3)},
              5, 500, 20);
  }
  static void TearDownTestSuite() {
    for (auto& sheet : FMissionGraphSheets) sheet.reset();
    FreeMissions();
  }
  // Sheet counts in the order of the list below, so 19 means "6_1"; the global slot is then found
  // by name, as the two lists need not agree in order. A failing ASSERT leaves only this function,
  // and the caller goes on without the sheet.
  static void LoadSheet(int32_t Sheet, const std::vector<std::string>& Nodes, uint32_t Connectors,
                        uint32_t Labels, uint16_t Rows) {
    const char* tables[27] = {"1_1", "2_1", "3_1", "4_1",  "2_2", "2_3",  "2_4", "2_5",  "4_2",
                              "4_3", "4_4", "4_5", "2_6",  "2_7", "4_6",  "4_7", "2_8",  "4_8",
                              "5_1", "6_1", "2_9", "2_10", "1_2", "2_11", "4_9", "4_10", "4_11"};
    std::string file, error;
    ASSERT_TRUE(table_writer::WriteMissionGraph("\x05Sheet", Nodes, table_writer::MakeKeyArea(51, 3),
                                                Connectors, Labels, Rows, file, error))
        << error;
    for (size_t i = 0; i < kMissionGraphSheets.size(); ++i)
      if (std::string(kMissionGraphSheets[i]) == tables[Sheet]) {
        FMissionGraphSheets[i] = MakeMissionGraphSheet(tables[Sheet]);
        FMissionGraphSheets[i]->LoadFromBytes(file);
      }
  }
  void SetUp() override {
    MissionTest::SetUp();
    // The screen size is global, so the old one is kept for TearDown to put back.
    screen = {ScreenWidth, ScreenHeight};
    ScreenWidth = 1024;
    ScreenHeight = 768;
    std::vector<std::string> maps;
    for (uint16_t map : {13000, 14000, 15000}) {
      std::string r(35, '\0');
      PutU16(r, 15, map);
      maps.push_back(r);
    }
    FMapSw = std::make_unique<TFMapSw>();
    FMapSw->LoadFromBytes(tables_test::WriteFile(table_rows::kMapSw, maps));
    // closedMap starts at 0, which is none of the three maps, so they count as open until a test
    // names one. The lambdas hold this, so the answer can change after the tree exists.
    MissionHooks.MapSwitchOn = [this](uint16_t map) { return map != closedMap; };
    MissionHooks.SpecialMissionsOn = [this] { return specialOn; };
    MissionHooks.MarkSwitchOn = [this](uint16_t id) { return id != closedMark; };
    tree = std::make_unique<TLH_MissionBranch>();
    LH_MissionDesc = std::make_unique<TLH_MissionDesc>();
  }
  void TearDown() override {
    LH_MissionDesc.reset();
    tree.reset();
    FMapSw.reset();
    FSceneSet.reset();
    ScreenWidth = screen.first;
    ScreenHeight = screen.second;
    MissionTest::TearDown();
  }
  std::vector<uint16_t> LabelIds() const {
    std::vector<uint16_t> ids;
    for (int32_t i = 0; i < tree->LabelCount; ++i) ids.push_back(tree->Labels[size_t(i)]->MissionId);
    return ids;
  }
  // 255 means that the mission has no label, which keeps it apart from the states 0 and 1 that the
  // tests expect.
  uint8_t StateOf(uint16_t id) const {
    for (int32_t i = 0; i < tree->LabelCount; ++i)
      if (tree->Labels[size_t(i)]->MissionId == id) return tree->Labels[size_t(i)]->State;
    return 255;
  }

  std::pair<uint16_t, uint16_t> screen;
  uint16_t closedMap = 0, closedMark = 0;
  bool specialOn = false;
  std::unique_ptr<TLH_MissionBranch> tree;
};

TEST_F(MissionTreeTest, PagesAndSheetsOfTheTabs) {
  EXPECT_EQ(TLH_MissionBranch::SheetOf(TLH_MissionBranch::SheetOfPage(0, 1)), MissionGraphSheet("1_2"));
  EXPECT_EQ(TLH_MissionBranch::SheetOfPage(0, 2), 0);
  EXPECT_EQ(TLH_MissionBranch::SheetOf(99), TLH_MissionBranch::SheetOf(0)) << "other numbers show sheet 0";
  const struct {
    uint16_t map;
    uint8_t tab;
    uint16_t page;
  } cases[] = {{21005, 1, 10}, {21005, 5, 9}, {12001, 1, 1}, {12001, 5, 1}, {22001, 5, 11}, {13001, 1, 2}};
  // The order of the cases matters: the last one leaves the tree on page 2 of tab 1, the page
  // whose arrows are checked after the loop.
  for (const auto& c : cases) {
    Player->SceneNumber = c.map;
    tree->SelectTab(c.tab);
    EXPECT_EQ(tree->Page, c.page) << "map " << c.map << " tab " << int(c.tab);
  }
  EXPECT_TRUE(tree->PreviousArrow->Visible && tree->NextArrow->Visible) << "page 2 of tab 1";
  Player->SceneNumber = 22001;
  tree->SelectTab(5);
  EXPECT_TRUE(tree->PreviousArrow->Visible && tree->NextArrow->Visible) << "tab 5's page 11";
  // 2 turns forward and 1 turns back. From page 11, forward stays put and back goes to 9, passing
  // over 10, which the first case reaches on tab 1.
  tree->TurnPage(2);
  EXPECT_EQ(tree->Page, 11) << "no page 12 to go to";
  tree->TurnPage(1);
  EXPECT_EQ(tree->Page, 9) << "back to the arrows' last page";
  for (const auto& [level, tab] : {std::pair{19, 4}, std::pair{20, 5}}) {
    Player->Level = uint16_t(level);
    tree->Show();
    EXPECT_EQ(tree->Tab, tab) << "level " << level;
  }
}

// Page 3 is shut before the tab is selected, and scene 14002 then opens on page 1. Turning forward
// still reaches page 2, where the next arrow is hidden because page 3 would follow.
TEST_F(MissionTreeTest, AClosedMapSwitchClosesItsPageAndHidesTheNextArrow) {
  closedMap = 15000;  // record 3: page 3
  Player->SceneNumber = 14002;
  tree->SelectTab(1);
  EXPECT_EQ(tree->Page, 1);
  tree->TurnPage(2);
  EXPECT_EQ(tree->Page, 2);
  EXPECT_FALSE(tree->NextArrow->Visible);
  closedMap = 0;
  tree->CheckPageSwitches(1);
  EXPECT_TRUE(tree->NextArrow->Visible);
}

// Holding a mission is not enough for state 1: 10247 is in slot 1 but waits for 10001. With
// profession 2, just 10169 of the four missions 10168 to 10171 gets state 1.
TEST_F(MissionTreeTest, LabelStates) {
  Player->Level = 10;
  Player->Profession = 2;
  Player->QuestSlots[1].QuestId = 10247;
  tree->SelectTab(4);
  EXPECT_EQ(LabelIds(), (std::vector<uint16_t>{10247, 10168, 10169, 10170, 10171}));
  EXPECT_EQ(tree->ConnectorCount, 1);
  EXPECT_EQ(StateOf(10247), 0) << "accepted, but its prerequisite is not finished";
  EXPECT_EQ(StateOf(10169), 1);
  for (uint16_t id : {10168, 10170, 10171}) EXPECT_EQ(StateOf(id), 0) << id;
  // The states are stored in the labels, so the new profession shows only after
  // UpdateMissionStates.
  Player->Profession = 0;
  tree->UpdateMissionStates();
  EXPECT_EQ(StateOf(10170), 1) << "another profession keeps all four";
}

TEST_F(MissionTreeTest, AFinishedQuestShowsTheTabAgainAndAHiddenTreeLeavesTheKeysAlone) {
  Player->Level = 10;
  Player->Profession = 2;
  tree->SelectTab(4);
  // Tab is 4 already, so comparing it later proves little. Clearing the latch by hand leaves a
  // mark that a fresh selection of the tab removes.
  tree->Tabs[4]->Latched = false;
  Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
  // SetQuestDone reaches the tree through the global pointer, so the fixture lends its tree for
  // the call. It is moved back at the end so that TearDown frees it and the global is empty for
  // the next test.
  LH_MissionBranch = std::move(tree);
  Player->SetQuestDone(10168, 1);
  EXPECT_EQ(LH_MissionBranch->Tab, 4);
  EXPECT_TRUE(LH_MissionBranch->Tabs[4]->Latched) << "the tab was selected again";
  EXPECT_EQ(Se_HInputDevice->FFocusedObject, nullptr) << "hidden: no focus taken";
  tree = std::move(LH_MissionBranch);
  Se_HInputDevice.reset();
}

TEST_F(MissionTreeTest, TheSpecialSheetNeedsTheSpecialSwitch) {
  tree->SelectTab(3);
  EXPECT_EQ(tree->ConnectorCount, 0) << "connectors 141..143 wait for the switch";
  EXPECT_TRUE(LabelIds().empty()) << "10368 is not open";
  specialOn = true;
  tree->SelectTab(3);
  EXPECT_EQ(tree->ConnectorCount, 3);
  EXPECT_EQ(LabelIds(), std::vector<uint16_t>{10368});
  // The special switch is still on, so the label goes because of its own switch alone; 10368 needs
  // both.
  closedMark = 10368;
  tree->SelectTab(3);
  EXPECT_TRUE(LabelIds().empty()) << "its own mark switch is off";
}

TEST_F(MissionTreeTest, LabelsShowOnlyInsideTheBand) {
  for (const auto& [y, shown] :
       {std::pair{65, false}, std::pair{66, true}, std::pair{384, true}, std::pair{385, false}})
    EXPECT_EQ(TLH_MissionBranch::LabelShown(y, 450), shown) << y;
}

TEST_F(MissionTreeTest, TheHint) {
  FSceneSet = std::make_unique<TFSceneSet>();
  std::string scene(51, '\0');
  PutU16(scene, 34, 7);
  tables_test::PutText(scene, 13, B5("洛陽"));
  FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, {scene}));
  LH_MissionDesc->State = 1;
  // The point lies near the lower right corner, so the hint has to be pushed back until its right
  // and bottom edges meet the screen's.
  LH_MissionDesc->ShowFor(10005, 1000, 760);
  const std::vector<std::string> expected = {B5("等級限制:1"), B5("開始場景:洛陽"), B5("起始人物:盜匪"),
                                             B5("(未接任務)"), B5("點擊左鍵導航")};
  std::vector<std::string> lines;
  for (const auto& l : LH_MissionDesc->Lines) lines.push_back(l.Text);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(LH_MissionDesc->X + LH_MissionDesc->Width, 1024);
  EXPECT_EQ(LH_MissionDesc->Y + LH_MissionDesc->Height, 768);
  // The argument is in milliseconds. 3725000 is 3725 seconds, or 3600 + 120 + 5, hence 1 hour, 2
  // minutes and 5 seconds; leading units of zero are left out, as with 65000 and 5000.
  EXPECT_EQ(TLH_MissionDesc::ResetLine(3725000), B5("重置剩餘時間: 1時2分5秒"));
  EXPECT_EQ(TLH_MissionDesc::ResetLine(5000), B5("重置剩餘時間: 5秒"));
  EXPECT_EQ(TLH_MissionDesc::ResetLine(65000), B5("重置剩餘時間: 1分5秒"));
  // With the mark switch off, the start line stays at index 2 but names a mysterious person
  // instead of the NPC, and the last line says that the mission is not yet open.
  closedMark = 10005;
  LH_MissionDesc->ShowFor(10005, 0, 0);
  EXPECT_EQ(LH_MissionDesc->Lines.back().Text, B5("暫未開放"));
  EXPECT_EQ(LH_MissionDesc->Lines[2].Text, B5("起始人物:神祕人物"));
}

// Adds what a reset needs: item 900, which the form takes as a reset item, and two scenes, of
// which scene 2 counts as a dungeon. The player starts in scene 1, where resetting is allowed.
class DailyCountTest : public MissionTreeTest {
 protected:
  void SetUp() override {
    MissionTreeTest::SetUp();
    std::string item = tables_test::Record(table_rows::kItem, 900);
    PutU8(item, 21, 38);
    PutU8(item, 22, 32);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {item}));
    FSceneSet = std::make_unique<TFSceneSet>();
    std::vector<std::string> scenes;
    for (const auto& [number, kind] : {std::pair{1, 1}, std::pair{2, 2}}) {
      std::string scene(51, '\0');
      PutU8(scene, 0, uint8_t(kind));
      PutU16(scene, 34, uint16_t(number));
      scenes.push_back(scene);
    }
    FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, scenes));
    Player->SceneNumber = 1;
    form = std::make_unique<TLH_DelDailyCountForm>();
  }
  void TearDown() override {
    form.reset();
    MissionTreeTest::TearDown();
  }
  void Solved(int Record, uint16_t Id, uint8_t Count) { Player->DailyCounts[size_t(Record)] = {Id, Count}; }
  std::unique_ptr<TLH_DelDailyCountForm> form;
};

TEST_F(DailyCountTest, TheListTakesSolvedDungeonsByLevelThroughExchanges) {
  Solved(1, 10001, 1);
  Solved(2, 10002, 2);
  Solved(3, 10003, 1);
  Solved(4, 10004, 1);  // no daily limit
  Solved(5, 10368, 0);  // not solved today
  form->RefreshList();
  // The sort swaps entries and does not keep equal ones in order. From 10001, 10002, 10003 with
  // levels 3, 3, 2, the first and third change places; a stable sort would put 10001 before 10002.
  EXPECT_EQ(form->ListedMissions(), (std::vector<uint16_t>{10003, 10002, 10001}));
  EXPECT_EQ(form->List->GetLine(0), B5("  2級 Q10003 1/1"));
}

// Each step removes the obstacle of the step before and meets the next one, until the request goes
// out. The first step has two obstacles, and its message shows that the day's limit is checked
// before the item.
TEST_F(DailyCountTest, RefusalsAndTheRequest) {
  Solved(1, 10001, 1);
  form->RefreshList();
  Player->ResetsToday = 5;
  form->Confirm();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("已達今日可使用上限次數") + "/3000"})
      << "even without an item";
  Player->ResetsToday = 0;
  boxes.clear();
  form->Confirm();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("您沒有可以讓副本重置的道具") + "/3000"});
  // The item number is stored low byte first: 900 is 0x0384, so 0x84 and then 0x03.
  Player->BagItems[4].Record[0] = uint8_t(900 & 0xFF);
  Player->BagItems[4].Record[1] = uint8_t(900 >> 8);
  Player->BagItems[4].Record[2] = 1;
  Player->SceneNumber = 2;
  boxes.clear();
  form->Confirm();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("副本內不可使用") + "/3000"});
  EXPECT_TRUE(sent.empty());
  Player->SceneNumber = 1;
  form->Confirm();
  // The request names bag slot 4 and then mission 10001, low byte first: 0x2711 gives 17 and 39.
  EXPECT_EQ(sent, std::vector<std::string>{"23/77 4 17 39"});
}

TEST_F(MissionTreeTest, TheKillTrackerOfFiftyPixelsShowsItsTitleOnly) {
  TMS_MissionGuessKillNpcForm killer;
  Player->QuestSlots[1].QuestId = 10005;
  // Step 1 matches the row of 10005 that carries the goal. Both helpers return references into the
  // slot, so the assignments change the player's own record.
  TPlayer::QuestStep(Player->QuestSlots[1]) = 1;
  TPlayer::GoalCounter(Player->QuestSlots[1], 1) = 2;
  killer.ShowKillMission(10005);
  EXPECT_TRUE(killer.Visible);
  EXPECT_EQ(killer.KillCounts[1], 2u);
  EXPECT_TRUE(killer.ShownLines().empty());
  // At its first size the form has no room for goal lines, though the count is already filled in;
  // 70 pixels leave room for one.
  killer.SetSize(200, 70);
  EXPECT_EQ(killer.ShownLines(), std::vector<std::string>{B5("擊殺盜匪數: 2")});
  killer.ShowKillMission(10001);
  EXPECT_FALSE(killer.Visible) << "a mission not held hides it";
}

TEST_F(MissionTreeTest, TheTaskListRefreshesOnlyOnAChange) {
  Tjo_TaskView view;
  Player->QuestSlots[31].QuestId = 10002;
  Player->QuestSlots[1].QuestId = 10001;
  Player->QuestListChanged = 1;
  view.Refresh();
  // A code is the mission number with one more digit: 10001 in a slot gives 100013, and in the
  // next test 10003 marked done gives 100034.
  ASSERT_EQ(view.Codes, std::vector<std::string>{"100013"}) << "slots 31..40 are not looked at";
  Player->QuestListChanged = 0;  // the mission window's refresh takes it
  Player->QuestSlots[2].QuestId = 10003;
  view.Refresh();
  EXPECT_EQ(view.Codes.size(), 1u) << "no change pending: the old lines stay";
}

// The world tick refreshes the mission window on the player's change flags, which clears them; the
// task list keeps a flag of its own and leaves the window's flags alone.
TEST_F(MissionTreeTest, TheTaskListSeesAChangeTheMissionWindowAlreadyTook) {
  // The view sits in the global before the player changes, and the mission window refreshes first.
  // That uses up the window's flags, so the view's line must come from its own.
  jo_TaskView = std::make_unique<Tjo_TaskView>();
  TLH_MissionForm missions;
  Player->AddQuestCount(10001, 1);
  missions.RefreshMissionList();
  jo_TaskView->Refresh();
  EXPECT_EQ(jo_TaskView->Codes, std::vector<std::string>{"100013"});
  Player->SetQuestDone(10003, 1);
  jo_TaskView->Refresh();
  EXPECT_EQ(jo_TaskView->Codes, (std::vector<std::string>{"100034", "100013"}));
  EXPECT_EQ(Player->QuestDoneChanged, 1) << "the mission window still has the change to show";
  jo_TaskView.reset();
}

// Each call passes three ingredients, with {0, 0} for an empty place. 10001 alone gives 1; the two
// sets with 17001 in second place give 2.
TEST_F(MissionTreeTest, MixingChecksTheIngredients) {
  using I = Tjo_MixItem::TIngredient;
  EXPECT_EQ(Tjo_MixItem::MixCheck({I{10001, 1}, I{0, 0}, I{0, 0}}), 1);
  EXPECT_EQ(Tjo_MixItem::MixCheck({I{10001, 1}, I{17001, 1}, I{60000, 0}}), 2);
  EXPECT_EQ(Tjo_MixItem::MixCheck({I{500, 1}, I{17001, 1}, I{0, 0}}), 2);
}

}  // namespace
}  // namespace missions_test
