// The achievement window: kinds and sub-kinds, which achievements a page lists and how progress is
// measured.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "missions/JD_EffortInfoForm.h"
#include "tables/FEffortData.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/Se_Button.h"

namespace {

using namespace tables_test;

// The defaults describe an achievement that lists on the first page (kind 1, sub-kind 1, display
// 0), so a test spells out just the fields that matter to it. Each goal is an id paired with an
// amount.
struct TEffort {
  uint16_t Id;
  uint8_t Kind = 1, Sub = 1, Display = 0;
  uint16_t Order = 1;
  std::vector<std::pair<uint16_t, uint32_t>> Goals{};
};

class EffortFormTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    purse_seams::SwitchHooks.AchievementsOn = [] { return true; };
  }
  void TearDown() override {
    form.reset();
    FEffortData.reset();
    purse_seams::SwitchHooks = {};
    MissionTest::TearDown();
  }
  // Sets up the table before building the window over it. A test may call this repeatedly: table
  // and window are replaced, while the player keeps whatever the test has changed.
  void Load(const std::vector<TEffort>& List) {
    std::vector<std::string> records;
    for (const TEffort& e : List) {
      std::string r = Record(table_rows::kEffort, e.Id);
      PutText(r, 2, "E" + std::to_string(e.Id));
      PutU8(r, 30, 1);
      PutU8(r, 33, 1);
      PutU8(r, 35, e.Kind);
      PutU8(r, 45, e.Sub);
      PutU16(r, 57, e.Order);
      PutU8(r, 59, e.Display);
      PutU8(r, 61, 1);
      // Goals lie 7 bytes apart: the 16-bit id at 263, the 32-bit amount at 266, and the next
      // goal's id at 270. The byte between the two, 265 for the first goal, is not written here.
      for (size_t j = 0; j < e.Goals.size(); ++j) {
        PutU16(r, 263 + 7 * j, e.Goals[j].first);
        PutU32(r, 266 + 7 * j, e.Goals[j].second);
      }
      records.push_back(r);
    }
    FEffortData = std::make_unique<TFEffortData>();
    FEffortData->LoadFromBytes(WriteFile(table_rows::kEffort, records));
    form = std::make_unique<TJD_EffortInfoForm>();
  }
  std::vector<int16_t> Listed() const {
    std::vector<int16_t> ids;
    for (const auto& e : form->SubKindPanel->Entries) ids.push_back(e.Id);
    return ids;
  }
  std::unique_ptr<TJD_EffortInfoForm> form;
};

TEST_F(EffortFormTest, PagesListByOrderAndHiddenOnesOnlyOnceDone) {
  Load({{.Id = 1, .Order = 3}, {.Id = 2, .Order = 1}, {.Id = 3, .Display = 2}, {.Id = 4, .Display = 3},
        {.Id = 5, .Sub = 2}, {.Id = 6, .Kind = 2}});
  form->Show();
  EXPECT_EQ(sent, std::vector<std::string>{"89/3"});
  // Kind 1 counts 1, 2, 3 and 5. Achievement 3 counts although display 2 keeps it off its page
  // until it is done; 6 belongs to kind 2.
  EXPECT_EQ(form->KindPanel->Total[1], 4);  // display 3 is never counted
  form->SelectKind(1);
  EXPECT_EQ(form->SubList->LineCount(), 5);
  EXPECT_TRUE(form->SubBar->Visible) << "five names in three rows";
  // The opened sub-list pushes the next kind's button down by 40, to 213; after the collapse below
  // it is back at 173.
  EXPECT_EQ(form->KindButtons[2]->Y, 73 + 100 + 40);
  form->SelectSubKind(0);
  EXPECT_EQ(Listed(), (std::vector<int16_t>{2, 1}));
  EXPECT_EQ(form->SubList->LineColors[0], 0x00FFFFu);
  form->SubKindPanel->ScrollBar->SetScrollPos(0);
  // Achievement n is bit n - 1, so 3 sets bit 2 of the first byte, which is 0x04.
  Player->AchievementBits[0] = 0x04;  // 3 done
  form->SubKindPanel->Rebuild(1, 1);
  EXPECT_EQ(Listed(), (std::vector<int16_t>{2, 3, 1}));  // equal orders keep the table order
  form->SelectKind(1);  // the open kind again collapses
  EXPECT_FALSE(form->SubList->Visible);
  EXPECT_TRUE(form->KindPanel->Visible);
  EXPECT_EQ(form->KindButtons[2]->Y, 173);
  form->SelectKind(5);
  EXPECT_TRUE(form->TitlePanel->Visible);
}

TEST_F(EffortFormTest, PagesReadTheTableInFileOrderAndSortOnlyUpToAKeyOfZero) {
  // A zero order ends the sorting. Orders 3, 0, 1 stay as they are, and of 3, 2, 0, 1 just the
  // first two swap, so the last row keeps its place although its order is smaller.
  const struct {
    std::vector<TEffort> table;
    std::vector<int16_t> listed;
  } cases[] = {
      {{{.Id = 1, .Order = 2}, {.Id = 2, .Order = 1}, {.Id = 700, .Order = 3}}, {2, 1, 700}},
      {{{.Id = 9, .Order = 5}, {.Id = 3, .Order = 4}, {.Id = 700, .Order = 1}}, {700, 3, 9}},
      {{{.Id = 1, .Order = 3}, {.Id = 2, .Order = 0}, {.Id = 3, .Order = 1}}, {1, 2, 3}},
      {{{.Id = 1, .Order = 3}, {.Id = 2, .Order = 2}, {.Id = 3, .Order = 0}, {.Id = 4, .Order = 1}}, {2, 1, 3, 4}},
  };
  // Every round needs the fresh window from Load, because selecting a kind that is already open
  // would collapse it.
  for (const auto& c : cases) {
    Load(c.table);
    form->SelectKind(1);
    form->SelectSubKind(0);
    EXPECT_EQ(Listed(), c.listed) << c.listed.front();
  }
}

TEST_F(EffortFormTest, ProgressAddsTheMeasuresOfTheGoals) {
  Load({{.Id = 1, .Goals = {{78, 0x00070002}, {10001, 1}, {2, 30}}}, {.Id = 2}});
  Player->Level = 12;
  form->SelectKind(1);
  form->SelectSubKind(0);
  const rEffortEntry& e = form->SubKindPanel->Entries[0];
  // The target is the plain sum of the amounts, even for goal 78, whose low word 2 names an
  // achievement. Progress adds what each goal has reached: level 12 of 30 at first, then also the
  // full amounts of the two goals that are met.
  EXPECT_EQ(e.Target, 0x00070002u + 1 + 30);
  EXPECT_EQ(e.Progress, 12u) << "achievement 2 not owned, mission 10001 not done";
  Player->AchievementBits[0] = 0x02;
  Player->SetQuestDone(10001, 1);
  // Progress is stored in the entry, so changes to the player show after it is measured again.
  form->SubKindPanel->UpdateProgress(0);
  EXPECT_EQ(form->SubKindPanel->Entries[0].Progress, 0x00070002u + 1 + 12);
}

}  // namespace
