// The mission log and the mission tracker: the list's order and filters, the selected mission's
// details and navigation, deletion, and tracking.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "missions/LH_MissionForm.h"
#include "missions/MS_MissionGuessKillNpcForm.h"
#include "missions/MissionHooks.h"
#include "missions/MissionPanels.h"
#include "missions/SM_MissionInSpectForm.h"
#include "missions/SM_SelectList.h"
#include "render/Pixel16.h"
#include "render/Surface16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "social/Se_SizeBtn.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace missions_test {
namespace {

constexpr uint16_t kBandits = 10009;  // step 1: kill 5 of NPC 500, carry 2 of item 700

// The log works together with the tracker through the global SM_MissionInSpectForm, so the tracker
// is created before the log and released after it.
class MissionLogTest : public MissionTest {
 protected:
  static void SetUpTestSuite() {
    // The kinds are spread so that the list's tabs, order and exclusions can be told apart.
    // Missions given no step below serve the cases without step data.
    std::vector<TMission> missions = {{.Id = 10001, .Kind = 12},
                                      {.Id = 10002, .Kind = 1},
                                      {.Id = 10003, .Kind = 2, .Daily = 3},
                                      {.Id = 10004, .Kind = 4},
                                      {.Id = 10005, .Kind = 5},
                                      {.Id = 10006, .Kind = 7},
                                      {.Id = 10007, .Kind = 15},
                                      {.Id = 10008, .Kind = 12},
                                      {.Id = 10010, .Kind = 13},
                                      {.Id = 10011, .Kind = 1, .TimerKind = 3, .TimeLimit = 10},
                                      {.Id = 10110, .Kind = 1},
                                      {.Id = kBandits, .Kind = 1, .TeamFlags = 2},
                                      {.Id = 10012, .Kind = 1}};
    // Sixteen more missions, one above the fixed fifteen of the count line.
    for (uint16_t i = 0; i < 16; ++i) missions.push_back({.Id = uint16_t(11001 + i), .Kind = 1});
    // The two points lie on different maps, so the map of NavTarget tells which was chosen: 1001
    // for the step's target, 1002 for the return.
    const missions::TNavPoint go{1001, 10, 20, 1}, back{1002, 30, 40, 2};
    LoadMissions(
        missions,
        {{.Mission = kBandits, .Number = 1, .Go = go, .Back = back, .Goals = {{2, 500, 5}, {3, 700, 2}}},
         {.Mission = 10010, .Number = 1, .Go = go, .Back = back, .Goals = {{2, 500, 1}}},
         {.Mission = 10011, .Number = 1, .Go = go, .Back = back, .Goals = {{2, 500, 1}}},
         {.Mission = 10110, .Number = 1, .Go = go, .Back = back},
         {.Mission = 10012, .Number = 1, .Go = go, .Goals = {{2, 500, 0}, {3, 700, 0}}},
         {.Mission = 10001, .Number = 1, .Go = go, .Back = back, .Goals = {{2, 500, 1}}},
         {.Mission = 10002, .Number = 1, .Go = go, .Back = back, .Goals = {{2, 500, 1}}},
         {.Mission = 10008, .Number = 1, .Go = go, .Back = back, .Goals = {{2, 500, 1}}}});
  }
  static void TearDownTestSuite() { FreeMissions(); }
  void SetUp() override {
    MissionTest::SetUp();
    SM_MissionInSpectForm = std::make_unique<TSM_MissionInSpectForm>();
    form = std::make_unique<TLH_MissionForm>();
  }
  void TearDown() override {
    form.reset();
    SM_MissionInSpectForm.reset();
    MissionTest::TearDown();
  }
  // Here a row's tag is the mission id itself.
  std::vector<int32_t> ListedIds() const {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < form->List->LineCount(); ++i) ids.push_back(form->List->ItemTag(i));
    return ids;
  }
  // The list is refreshed first so that a mission just put into a slot can be selected. A failing
  // ASSERT leaves this helper but not the calling test.
  void Select(uint16_t mission) {
    form->RefreshMissionList();
    form->SelectMission(mission);
    ASSERT_EQ(form->SelMissionId, mission);
  }
  std::unique_ptr<TLH_MissionForm> form;
};

TEST_F(MissionLogTest, TabsListBeginnersFirstFromTheLastSlotAndNeverTheHiddenKinds) {
  const uint16_t held[] = {10002, 10001, 10003, 10004, 10005, 10006, 10007, 10008, kBandits};
  for (int i = 0; i < 9; ++i) Hold(i + 1, held[i], 1);
  Hold(1, 10002, 7);  // the step table has no step 7
  form->RefreshMissionList();
  // Kind 12 comes first, slot 8 before slot 2, then kind 1, slot 9 before slot 1. Kind 2 waits for
  // its own tab, and kinds 4, 5, 7 and 15 are missing.
  EXPECT_EQ(ListedIds(), (std::vector<int32_t>{10008, 10001, kBandits, 10002}));
  // A mission with step data shows its kind and the step's text; without it, the bare mission name
  // stands alone.
  EXPECT_EQ(form->List->GetLine(2), "  [" + missions::KindName(1) + "]S10009.1");
  EXPECT_EQ(form->List->GetLine(3), "Q10002") << "a step the table lacks: the mission's name";
  form->SelectTab(2);
  EXPECT_EQ(ListedIds(), (std::vector<int32_t>{10003}));
  Player->QuestListChanged = Player->QuestDoneChanged = 1;
  form->RefreshMissionList();
  EXPECT_EQ(Player->QuestListChanged + Player->QuestDoneChanged, 0) << "a refresh clears both flags";
}

TEST_F(MissionLogTest, TheCountLineCountsOverAFixedFifteen) {
  // These missions have no step data and still count, and the number is not capped at the limit.
  for (int i = 0; i < 16; ++i) Hold(i + 1, uint16_t(11001 + i), 1);
  form->RefreshMissionList();
  EXPECT_EQ(form->CountLine(), B5("可接任務數量") + "  16 / 15");
}

TEST_F(MissionLogTest, AMissionWithoutStepDataHasNoGoalsNavigationOrTrackButton) {
  Hold(1, 10002, 7);  // the table has no step 7
  form->RefreshMissionList();
  EXPECT_EQ(form->List->GetLine(0), "Q10002");
  EXPECT_FALSE(form->GoalsOn);
  EXPECT_FALSE(form->NavOn);
  form->UpdateTrackButtons();
  EXPECT_FALSE(form->TrackButtons[1]->Visible);
}

TEST_F(MissionLogTest, GoalsMetLeadBackAndTreasureHuntsAlwaysGo) {
  // The count of 5 meets the kill goal, which leaves the item goal open.
  Hold(1, kBandits, 1, {5});
  Select(kBandits);
  EXPECT_TRUE(form->GoalsOn);
  EXPECT_TRUE(form->TeamOn);
  form->Goals->UpdateProgress(kBandits);
  EXPECT_FALSE(form->Goals->AllDone) << "the two herbs are not carried";
  EXPECT_EQ(form->NavTarget().Map, 1001);
  // The item goal is measured from the bag, not from the slot's counter. The record starts with
  // the item id, low byte first (700 is 188 + 2 * 256), and byte 2 is the amount, 2 as the goal
  // asks.
  Player->BagItems[1].Record[0] = uint8_t(700 & 0xFF);
  Player->BagItems[1].Record[1] = uint8_t(700 >> 8);
  Player->BagItems[1].Record[2] = 2;
  form->Goals->UpdateProgress(kBandits);
  EXPECT_TRUE(form->Goals->AllDone);
  EXPECT_TRUE(form->LeadsBack());
  EXPECT_EQ(form->NavTarget().Map, 1002);

  Hold(2, 10010, 1, {1});
  Select(10010);
  form->Goals->UpdateProgress(10010);
  EXPECT_TRUE(form->Goals->AllDone);
  // All goals are met as with the bandits, yet this kind does not turn to the return point.
  EXPECT_FALSE(form->LeadsBack());
  EXPECT_EQ(form->NavTarget().Map, 1001) << "kind 13 goes to the step's target";
}

TEST_F(MissionLogTest, NavigationTargetsAndRefusals) {
  Hold(1, 10110, 1);
  Select(10110);
  EXPECT_EQ(form->NavTarget().Map, 1001);
  // With skill 11002 held, mission 10110 leads to a fixed point that differs from the step's own.
  Player->Skills[1] = {11002, 1, 0};
  const missions::TNavPoint special = form->NavTarget();
  EXPECT_EQ(std::vector<int32_t>({special.Map, special.X, special.Y, special.Tag}),
            (std::vector<int32_t>{10001, 2042, 1055, 1}));

  Hold(2, 10012, 1);  // goals without counts and no return point
  Select(10012);
  // The step does have a target point, but that alone does not turn navigation on here.
  EXPECT_FALSE(form->NavOn);
  form->Selected = 39;
  // The silent case has to come first: notices pile up, so after the refusal below the list could
  // no longer be empty.
  Player->PartyRole = 2;
  form->Navigate();
  EXPECT_TRUE(Notices().empty()) << "a party member navigates nothing";
  Player->PartyRole = 0;
  form->Navigate();
  EXPECT_EQ(Notices(), std::vector<std::string>{B5("導航系統無法從目前地點引導您到達目的地!")});
}

TEST_F(MissionLogTest, DeletionIsRefusedInAFightAndSendsTheMissionAndStep) {
  Hold(1, kBandits, 3);
  form->RefreshMissionList();
  Player->InFight = 1;
  form->DeleteClick();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("戰鬥中不可刪除任務") + "/2000"});
  EXPECT_TRUE(sent.empty());
  // The fight check belongs to DeleteClick. Calling the confirmation directly goes past it and
  // sends the packet: mission 10009 as 25 39, low byte first, then the step taken from the slot.
  form->ConfirmDelete();
  EXPECT_EQ(sent, std::vector<std::string>{"24/3 25 39 3"});
  EXPECT_EQ(form->SelMissionId, 0);
}

TEST_F(MissionLogTest, TheTrackerTakesFiveMissionsWithCountedGoals) {
  const uint16_t ids[] = {kBandits, 10010, 10011, 10001, 10002, 10008};
  for (int i = 0; i < 6; ++i) Hold(i + 1, ids[i], 1);
  Hold(7, 10012, 1);
  TSM_MissionInSpectForm& tracker = *SM_MissionInSpectForm;
  tracker.Track(10012);
  // Places count from 1, so 0 means not tracked; in the same way FreePlace gives 0 when all five
  // are taken.
  EXPECT_EQ(tracker.IndexOf(10012), 0) << "goal kinds without counts are not tracked";
  // Stops before the sixth id, 10008, which is kept for the click that must be refused.
  for (int i = 0; i < 5; ++i) tracker.Track(ids[i]);
  EXPECT_EQ(tracker.FreePlace(), 0);
  EXPECT_TRUE(tracker.Visible);
  form->RefreshMissionList();
  // Track button 1 belongs to the first visible row, so the list is scrolled until 10008 stands
  // there.
  for (int32_t line = 0; line < form->List->LineCount(); ++line)
    if (form->List->ItemTag(line) == 10008) form->List->SetTopLine(line);
  form->TrackClick(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{B5("任務追蹤數量到達上限")});
  tracker.Rebuild();
  EXPECT_EQ(tracker.TitleLine(), B5("任務追蹤 (5/5)"));
}

TEST_F(MissionLogTest, TheLogShowsAHiddenTrackerAgainExceptDuringALineTransfer) {
  Hold(1, kBandits, 1);
  TSM_MissionInSpectForm& tracker = *SM_MissionInSpectForm;
  tracker.Track(kBandits);
  form->RefreshMissionList();
  struct Case {
    uint8_t Transfer;
    bool Shown;
  };
  for (const Case& c : {Case{1, false}, Case{0, true}}) {
    // Hidden again for each case, so that Visible afterwards is the work of UpdateTrackButtons
    // alone.
    tracker.Hide();
    Player->RelogFlag = c.Transfer;
    form->UpdateTrackButtons();
    EXPECT_EQ(tracker.Visible, c.Shown) << "transfer flag " << int(c.Transfer);
  }
}

// A tracker's bottom-left handle, dragged 40 px left and 30 px down, outlines the new size up to the
// window's top-right corner, which stays.
TEST_F(MissionLogTest, DraggedTrackerHandlesOutlineTheNewSize) {
  constexpr int32_t kWidth = 800, kHeight = 600;
  std::vector<uint16_t> pixels(size_t(kWidth) * size_t(kHeight), 0);
  // A screen in memory with 2 bytes per pixel: 1600 bytes per row, 960000 in all.
  rSurface16 screen{kWidth, kHeight, kWidth * kHeight * 2, kWidth * 2, pixels.data(), kWidth * kHeight};
  // The widgets now paint into this test's local buffer, so the global pointer must be cleared
  // before the test ends.
  UITargets.Main = &screen;
  Hold(1, kBandits, 1);
  SM_MissionInSpectForm->Track(kBandits);
  TMS_MissionGuessKillNpcForm killer;
  killer.Show();
  const uint16_t blue = ColorTo565(0xFF0000);
  const auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * size_t(kWidth) + size_t(x)]; };
  for (TSe_Form* window :
       {static_cast<TSe_Form*>(SM_MissionInSpectForm.get()), static_cast<TSe_Form*>(&killer)}) {
    // Wiped for each window, so the first one's outline cannot satisfy the second one's checks.
    std::fill(pixels.begin(), pixels.end(), uint16_t{0});
    TSe_SizeBtn& handle = *(window == &killer ? killer.Handle : SM_MissionInSpectForm->Handle);
    window->SetPosition(400, 100);
    // With the window at 400, 100 the outline's left edge is expected at 360 and its top stays at
    // 100. Subtracting 1 gives the last pixel inside the right and bottom edges.
    const int32_t left = window->X - 40, top = window->Y, right = window->X + window->Width - 1,
                  bottom = window->Y + window->Height + 30 - 1;
    handle.Resizing = true;
    // The handle's place is relative to its window. Undragged it would be at 0, Height - 13; the
    // drag adds -40 and 30.
    handle.X = -40;
    handle.Y = window->Height - 13 + 30;
    window->Paint();
    EXPECT_EQ(at(left, top), blue) << window->Name;
    EXPECT_EQ(at(right, bottom), blue) << window->Name;
    EXPECT_EQ(at(left, (top + bottom) / 2), blue) << window->Name;
    handle.Resizing = false;
  }
  UITargets.Main = nullptr;
}

TEST_F(MissionLogTest, TrackedMissionsLeaveWithTheirSlotOrGoalsAndTheLastHidesTheTracker) {
  Hold(1, kBandits, 1, {3});
  Hold(2, 10010, 1);
  TSM_MissionInSpectForm& tracker = *SM_MissionInSpectForm;
  tracker.Track(kBandits);
  tracker.Track(10010);
  tracker.Rebuild();
  ASSERT_EQ(tracker.List->LineCount(), 5);  // two names, three goals
  // Row 0 is the bandits' name and row 1 their kill goal, 3 of 5 from the slot's counter.
  EXPECT_EQ(tracker.List->Values[1], 3);
  EXPECT_EQ(tracker.List->Maxes[1], 5);
  Player->QuestSlots[2] = {};  // 24/4 removed it
  tracker.Prune();
  EXPECT_EQ(tracker.IndexOf(10010), 0);
  EXPECT_TRUE(tracker.Visible);
  // The slot still holds the mission, but the step table has nothing for step 2, which is enough
  // to drop it from the tracker.
  TPlayer::QuestStep(Player->QuestSlots[1]) = 2;  // a step without goals
  tracker.Prune();
  EXPECT_EQ(tracker.IndexOf(kBandits), 0);
  EXPECT_FALSE(tracker.Visible) << "the last one hides the tracker";

  // Tracked anew, because the checks above left the tracker empty and hidden, which would make the
  // next one meaningless.
  Hold(2, 10010, 1);
  tracker.Track(10010);
  bool warScore = true;
  MissionHooks.CityWarScoreShown = [&] { return warScore; };
  tracker.Prune();
  EXPECT_FALSE(tracker.Visible) << "the city-war score window hides it";
  // An explicit Show is refused too while the score window is up.
  tracker.Show();
  EXPECT_FALSE(tracker.Visible);
}

}  // namespace
}  // namespace missions_test
