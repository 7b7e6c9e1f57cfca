/*
 * Loads small skill and tree tables, opens the tree window on them and checks which table, cells
 * and animation frame it shows. Tabs pick the table, Paint fills the visible cells from its
 * records, and the scroll bar decides which rows those cells stand for. The tables are shared by
 * the whole suite, while the window and the hooks are renewed for each test.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillTreeForm.h"
#include "skills/SkillSeams.h"
#include "tables/FSkillTree.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace skills_test {
namespace {

constexpr uint16_t kClass17 = 2009;

// Writes the fields at their byte offsets in a record of fixed size; bytes not written stay zero.
std::string TreeRecord(uint16_t skill, uint8_t column, uint8_t row, uint16_t map = 0, uint8_t line = 0) {
  std::string r(TFSkillTree::kRecordSize, '\0');
  PutU8(r, 0, line);
  PutU16(r, 1, skill);
  PutU16(r, 5, map);
  PutU32(r, 7, 300);
  PutU32(r, 11, 400);
  PutU8(r, 15, column);
  PutU8(r, 16, row);
  return r;
}

class SkillTreeTest : public SkillTest {
 protected:
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    std::string extra = SkillRecord(kClass17, 1, 1);
    PutU8(extra, 21, 17);
    std::vector<std::string> all;
    // The table is loaded anew as a whole, so the base fixture's rows, counted from 1, are copied
    // over before the extra skill is added.
    for (uint32_t r = 1; r <= FSkill->Count; ++r) all.push_back(FSkill->Records.Copy(r));
    all.push_back(extra);
    FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, all));
    const TableRow* rows[6] = {&table_rows::kSkillTree1, &table_rows::kSkillTree2, &table_rows::kSkillTree3,
                               &table_rows::kSkillTree4, &table_rows::kSkillTree5, &table_rows::kSkillTree6};
    for (int t = 1; t <= 6; ++t) {
      std::vector<std::string> records{TreeRecord(kStrike, 1, 1, 1002), TreeRecord(0, 2, 1, 0, 4),
                                       TreeRecord(kClass17, 3, 1, 1002), TreeRecord(kTop, 1, 2)};
      // The tree's own number in row 12, so a test can tell the tables apart.
      records.push_back(TreeRecord(uint16_t(kSpecialFirst + t), 5, 12));
      FSkillTree[size_t(t - 1)] = std::make_unique<TFSkillTree>(t);
      FSkillTree[size_t(t - 1)]->LoadFromBytes(tables_test::WriteFile(*rows[t - 1], records));
    }
  }
  static void TearDownTestSuite() {
    for (auto& t : FSkillTree) t.reset();
    SkillTest::TearDownTestSuite();
  }
  void SetUp() override {
    SkillTest::SetUp();
    tree = std::make_unique<TSM_SkillTreeForm>();
  }
  void TearDown() override {
    tree.reset();
    // The hooks are global, so a switch set by one test would otherwise still answer in the next.
    SkillTreeHooks = TSkillTreeHooks{};
    SkillTest::TearDown();
  }
  // The last record's skill: which table is shown.
  uint16_t Shown() const { return tree->Tree() ? tree->Tree()->SkillId(tree->Tree()->Count) : 0; }
  // Buttons are numbered row by row, 15 to a row, starting at 1: row 2, column 1 is (2 - 1) x 15 +
  // 1 = 16.
  TSM_SkRegressBtn& At(int row, int column) { return *tree->Buttons[size_t((row - 1) * 15 + column)]; }
  std::unique_ptr<TSM_SkillTreeForm> tree;
};

TEST_F(SkillTreeTest, TheTreeOpensOnThePlayersJob) {
  struct Case {
    uint8_t Job;
    int32_t Tab, SubTab;
    uint16_t Table;  // "SkillTree" + number
  };
  for (const Case& c : {Case{3, 1, 3, 4}, Case{1, 1, 1, 2}, Case{4, 1, 4, 5}, Case{0, 2, 3, 1}}) {
    Player->Profession = c.Job;
    // Sub-tab 3 is chosen beforehand, so for jobs 1 and 4 Show has to change it. On tab 1 the
    // table is the sub-tab plus 1: job 4 gives sub-tab 4 and table 5.
    tree->SelectSubTab(3);
    tree->Show();
    EXPECT_EQ(tree->Tab, c.Tab) << "job " << int(c.Job);
    if (c.Tab == 1) {
      EXPECT_EQ(tree->SubTab, c.SubTab);
    }
    EXPECT_EQ(Shown(), kSpecialFirst + c.Table) << "job " << int(c.Job);
    tree->Hide();
  }
  tree->SelectTab(3);
  EXPECT_EQ(Shown(), kSpecialFirst + 6);
}

TEST_F(SkillTreeTest, TheFirstTabOpensOnItsFirstSubTabMarked) {
  Player->Profession = 0;
  tree->Show();
  tree->SelectTab(1);
  EXPECT_EQ(Shown(), kSpecialFirst + 2);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(tree->SubTabButtons[size_t(n)]->Latched, n == 1) << n;
}

TEST_F(SkillTreeTest, SkillsAtTheirMaximumAnimateAtOneFramePer150Ms) {
  Learn(1, kTop, 1);
  Learn(2, kStrike, 3);
  tree->Show();
  tree->Paint();
  const int32_t first = tree->Frame;
  std::vector<int32_t> frames;
  // 149 ms must leave the frame alone and one more must move it. Starting from frame 0, the steps
  // read 1 to 6 and then 0 at frames[6].
  for (int step = 0; step < 8; ++step) {
    clock.Advance(149);
    tree->Paint();
    EXPECT_EQ(tree->Frame, frames.empty() ? first : frames.back()) << "before 150 ms";
    clock.Advance(1);
    tree->Paint();
    frames.push_back(tree->Frame);
  }
  EXPECT_EQ(frames[0], (first + 1) % 7);
  EXPECT_EQ(frames[6], first) << "seven frames, then round again";
  EXPECT_TRUE(At(2, 1).Visible);
  EXPECT_EQ(At(1, 1).Level, 3) << "a learned skill below its maximum shows its level";
}

TEST_F(SkillTreeTest, AClass17SkillWithItsSwitchOffHasNoTeacher) {
  tree->Show();
  tree->Paint();
  EXPECT_TRUE(At(1, 3).Visible);
  EXPECT_EQ(At(1, 3).Skill, kClass17);
  EXPECT_EQ(At(1, 3).TeacherMap, 0);
  At(1, 3).LeftMouseUp(0, 0, 0);
  EXPECT_EQ(Player->Navigating, 0);
  // Switch 2 alone is on here; the next Paint works out the teacher again, so map 1002 from the
  // tree record appears.
  SkillTreeHooks.FeatureOn = [](int byte) { return byte == 2; };
  tree->Paint();
  EXPECT_EQ(At(1, 3).TeacherMap, 1002);
}

TEST_F(SkillTreeTest, AClickWhileFollowingALeaderDoesNothing) {
  tree->Show();
  tree->Paint();
  // Checked first, so that the refusal below is due to the party role and not to a missing
  // teacher.
  ASSERT_EQ(At(1, 1).TeacherMap, 1002);
  Player->PartyRole = 2;
  tree->GoToTeacher(1);
  EXPECT_EQ(Player->Navigating, 0);
}

TEST_F(SkillTreeTest, ScrollingARowMovesEveryRecordUp38Px) {
  tree->Show();
  const TPoint before = tree->CellPosition(2, 1);
  EXPECT_EQ(before.X, 35);
  EXPECT_EQ(before.Y, 38 * 2 + 68);
  tree->ScrollBar->SetScrollPos(1);
  const TPoint after = tree->CellPosition(2, 1);
  EXPECT_EQ(after.Y, before.Y - 38);
  EXPECT_EQ(tree->CellPosition(1, 1).Y, 0) << "a row above the view has no place";
  // The top row of cells now shows row 2 of the tree, which has a skill in column 1 alone, so
  // column 3 goes blank.
  tree->Paint();
  EXPECT_EQ(At(1, 1).Skill, kTop) << "row 2 is now the first visible row";
  EXPECT_FALSE(At(1, 3).Visible);
}

}  // namespace
}  // namespace skills_test
