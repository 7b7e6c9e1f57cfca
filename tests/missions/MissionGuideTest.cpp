// The mission guide page of the activity window: which missions it lists, its sorts, its level
// band, its colours and its walks to the givers.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "MissionFixture.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/LH_MissionSelectText.h"
#include "missions/MissionHooks.h"
#include "runtime/Big5Text.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"

namespace missions_test {
namespace {

constexpr int16_t kGiver = 500;  // the fixture's NPC

class MissionGuideTest : public MissionTest {
 protected:
  static void SetUpTestSuite() {
    // Five of these can be listed, and they differ in kind, level or limit so that the sort keys
    // give different orders. 10005 to 10007 each break one listing condition.
    LoadMissions({{.Id = 10001, .Kind = 1, .Level = 45, .Daily = 2, .StartNpc = kGiver},
                  {.Id = 10002, .Kind = 2, .Level = 40, .Daily = 1, .StartNpc = kGiver},
                  {.Id = 10003, .Kind = 3, .Level = 49, .Daily = 3, .StartNpc = kGiver},
                  {.Id = 10004, .Kind = 1, .Level = 40, .Daily = 5, .StartNpc = kGiver},
                  {.Id = 10005, .Kind = 4, .Level = 40, .Daily = 1, .StartNpc = kGiver},  // kind not listed
                  {.Id = 10006, .Kind = 1, .Level = 40, .Daily = 0, .StartNpc = kGiver},  // no daily limit
                  {.Id = 10007, .Kind = 1, .Level = 40, .Daily = 1, .StartNpc = 77},      // unknown giver
                  {.Id = 10368,
                   .Kind = 14,
                   .Level = 60,
                   .Daily = 1,
                   .StartScene = 1002,
                   .StartX = 7,
                   .StartY = 8,
                   .StartNpc = kGiver}},
                 {});
  }
  // The base fixture leaves the mission tables alone between tests, so they are released here,
  // once for the suite.
  static void TearDownTestSuite() { FreeMissions(); }
  void SetUp() override {
    MissionTest::SetUp();
    window = std::make_unique<TLH_ActivitySceneList>();
  }
  void TearDown() override {
    window.reset();
    MissionTest::TearDown();
  }
  // A row's tag is the value ReadMissionAt takes, not the mission id, so each row is read back
  // through the table.
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < window->GuideList->LineCount(); ++i)
      ids.push_back(missions::ReadMissionAt(uint32_t(window->GuideList->ItemTag(i))).Id);
    return ids;
  }
  std::unique_ptr<TLH_ActivitySceneList> window;
};

TEST_F(MissionGuideTest, OnlyDailyMissionsOfTheGuideKindsWithAKnownGiverAreListed) {
  window->SortMissionGuide(1);
  // Key 1 sorts by kind, here 14, 3, 2, 1, 1. Within kind 1 the lower level comes first, and that
  // tie order stays ascending when the kinds are reversed below.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10368, 10003, 10002, 10004, 10001}));
  EXPECT_EQ(window->GuideList->GetLine(0), B5("盜匪"));
  // The hook answers true for 10368, so that mission's absence below is not this switch's doing.
  MissionHooks.MarkSwitchOn = [](uint16_t id) { return id != 10003; };
  window->MarkSwitchesChanged();
  window->SortMissionGuide(1);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10004, 10001, 10002}))
      << "the next build leaves out what is switched off, 10368 also for byte 4; the same key reverses";
}

TEST_F(MissionGuideTest, SortsReverseOnTheSameHeaderAndStartDescendingOnAnother) {
  EXPECT_EQ(window->SortKey, 2);
  window->SortClick(2);  // the key of creation, direction 0: descending after the flip
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10368, 10003, 10001, 10004, 10002}))
      << "level, then kind ascending";
  window->SortClick(2);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10004, 10002, 10001, 10003, 10368}));
  // Another key starts descending whatever the last direction was: limits 5, 3, 2, 1, 1. The two
  // missions with limit 1 follow by level, 40 before 60.
  window->SortClick(3);
  EXPECT_EQ(window->SortDescending, 1);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10004, 10003, 10001, 10002, 10368})) << "limit, then level";
  window->Show();
  EXPECT_EQ(window->SortKey, 2);
  EXPECT_EQ(window->SortDescending, 1) << "shown: by level, descending";
  // Hiding puts the direction back to 0, the state of a new window, from which a click on the
  // level header sorts descending.
  window->Hide();
  EXPECT_EQ(window->SortDescending, 0);
}

TEST_F(MissionGuideTest, TheLevelFilterKeepsTheBandOfNineLevels) {
  // The band starts at the player's own level, so 40 admits 40 to 48: 10003 at 49 and 10368 at 60
  // drop out. The rows come in ascending order because the direction is still 0 from creation; a
  // header click would have flipped it.
  Player->Level = 40;
  window->LevelFilterBox->Checked = true;
  window->LevelFilterClick();
  EXPECT_EQ(window->LevelFilter, 1);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10004, 10002, 10001}))
      << "40..48, not 49; the level key kept its direction";
  window->ResetLevelFilter();
  EXPECT_FALSE(window->LevelFilterBox->Checked);
  EXPECT_EQ(window->LevelFilter, 0);
}

TEST_F(MissionGuideTest, ColoursTellDoneTooHighAndOpen) {
  // Level 45 makes 10003, at 49, too high, while 10001 at exactly 45 counts as open. 10368 is at
  // 60, so its colour shows that being done outranks the level.
  Player->Level = 45;
  Player->SetQuestDone(10368, 1);
  window->Show();
  std::map<int32_t, uint32_t> colours;
  // Colours are collected by mission id, so the checks do not depend on the sort order.
  for (int32_t i = 0; i < window->GuideList->LineCount(); ++i)
    colours[missions::ReadMissionAt(uint32_t(window->GuideList->ItemTag(i))).Id] =
        window->GuideList->ItemTextColor(i);
  EXPECT_EQ(colours[10368], 0x8000u) << "done, though above the player's level";
  EXPECT_EQ(colours[10003], 0x808080u);
  EXPECT_EQ(colours[10001], 0x91EBF4u);
}

TEST_F(MissionGuideTest, ASwitchedOffRowHintsNotOpenAndDoesNotNavigate) {
  // Captured by reference, so switching it on later reaches the window through the same hook.
  // While it is off, 10368 is still listed in the first row but cannot be navigated to.
  bool special = false;
  MissionHooks.SpecialMissionsOn = [&] { return special; };
  window->Show();
  ASSERT_EQ(Listed().front(), 10368);
  window->UpdateGuideHints();
  EXPECT_EQ(window->NavigateButtons[0]->GetHintText(), B5("暫未開放"));
  EXPECT_EQ(window->NavigateButtons[1]->GetHintText(), B5("點擊左鍵導航"));
  EXPECT_FALSE(TLH_ActivitySceneList::GuideMayNavigate(window->GuideList->ItemTag(0)));
  special = true;
  // Hints are set by this call, so it has to run again after the switch changes.
  window->UpdateGuideHints();
  EXPECT_EQ(window->NavigateButtons[0]->GetHintText(), B5("點擊左鍵導航"));
  EXPECT_TRUE(TLH_ActivitySceneList::GuideMayNavigate(window->GuideList->ItemTag(0)));
  // Buttons belong to rows, and with five missions listed the eighth button has none.
  EXPECT_EQ(window->NavigateButtons[7]->GetHintText(), "") << "no row there";
}

TEST_F(MissionGuideTest, ShowMissionKindScrollsToTheFirstListedMissionOfThatKind) {
  Player->Level = 40;
  window->LevelFilterBox->Checked = true;
  window->LevelFilterClick();
  // Leaves the guide first, so that page 2 below proves ShowMissionKind opened it.
  window->SelectTab(0);
  window->ShowMissionKind(1);
  EXPECT_EQ(window->Page, 2);
  EXPECT_EQ(window->SortKey, 1);
  // The level filter still applies and leaves kinds 2, 1, 1 in descending order. The first row of
  // kind 1 is therefore row 1, which becomes the top line.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{10002, 10004, 10001}));
  EXPECT_EQ(window->GuideList->TopLine, 1) << "the first listed row of kind 1";
  const int32_t top = window->GuideList->TopLine;
  window->ShowMissionKind(9);
  EXPECT_EQ(window->GuideList->TopLine, top) << "a kind without rows only opens and sorts";
}

}  // namespace
}  // namespace missions_test
