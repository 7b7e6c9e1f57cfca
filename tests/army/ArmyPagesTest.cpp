// The army window's facilities and strength pages and the policy window.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/MR_ExponentForm.h"
#include "army/MR_Form.h"
#include "tables/FSkill.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/Se_Button.h"

using namespace army_test;

namespace {

// Fixture for the facility, policy and skill pages. A test writes the shared Army() state, marks a
// row, calls a click handler of the form and then reads three places: boxes for a notice,
// DialogBox for a question and sent for the bytes that went out. An action that is refused at the
// click leaves a notice and no question; an accepted one goes out after OK.
class ArmyPages : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    // The form is created once the base fixture is up, and TearDown lets go in the reverse order.
    MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
    Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", 1), MemberRecord(100, "Me", 2)}));
    Army().Scale = 1;
    // Slot 1 is gold and slots 2 to 6 are food, ore, wood, cloth and hide. The amounts are exactly
    // the price of upgrading a level-0 warehouse, so taking one unit from a slot is enough to
    // cause a refusal.
    Army().Resources = {0, 400000, 500, 500, 500, 500, 500};
  }
  void TearDown() override {
    // Just one test creates this window; for the others the pointer is empty and reset does
    // nothing.
    MR_ExponentForm.reset();
    MR_ArmyForm.reset();
    ArmyTest::TearDown();
  }
  TMR_ArmyForm& W() { return *MR_ArmyForm; }
  // Facilities count from 1 and list rows from 0, so facility 2 is marked at row 1.
  void Mark(int facility) {
    W().SelectTab(3);
    W().FacilityList->SetMarkedLine(facility - 1);
  }
  // Joins the lines of the box without a separator, so a comparison does not depend on where the
  // question was broken into lines.
  std::string Question() const {
    std::string q;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) q += DialogBox->Lines[i];
    return q;
  }
  // Presses OK on the shown question; "" when none was shown.
  std::string Answer() {
    if (!DialogBox->Visible) return "";
    // Messages from before the press are dropped, so what is returned was caused by OK.
    sent.clear();
    DialogBox->OkClick();
    // OK may send, or may be refused by a second check. With nothing sent, the latest notice is
    // returned, and that can be an older one unless the caller has cleared boxes.
    return sent.empty() ? (boxes.empty() ? "" : boxes.back()) : sent.back();
  }
  // The message is 0x27, 0x39 (57 in decimal), the facility number and the action: 1 upgrades, 2
  // dismantles, 3 stops.
  static std::string Sent57(int n, int action) { return std::string{'\x27', '\x39', char(n), char(action)}; }
};

TEST_F(ArmyPages, FacilityRowsCarryLevelsAndTheBuildingProgress) {
  // Slot 0 is not a facility. Here facility 2 has level 2, while facility 1 is at level 0 and
  // under construction with 40 still to go.
  Army().Facilities = {0, 0, 2, 0, 0, 0, 0};
  Army().BuildingFacility = 1;
  Army().BuildRemaining = 40;
  Mark(2);
  const TMR_ImgListBox& list = *W().FacilityList;
  ASSERT_EQ(list.LineCount(), 6);
  EXPECT_EQ(list.GetLine(1), B5("兵帳"));
  EXPECT_EQ(list.RecordOf(1)->ValueA, 2);
  // An idle row holds -1 here. The row being built holds the level it is heading for, so facility
  // 1 at level 0 shows 1.
  EXPECT_EQ(list.RecordOf(1)->ValueB, -1);
  EXPECT_EQ(list.RecordOf(0)->ValueB, 1);
  EXPECT_EQ(list.RecordOf(0)->Kind, 1);
  EXPECT_EQ(list.GaugeMax, 240);
  // The gauge shows the elapsed part: 240 in total less the 40 remaining gives 200.
  EXPECT_EQ(list.GaugeValue, 200);
  W().RefreshFacilityList();
  EXPECT_EQ(list.MarkedLine, 1) << "the mark survives a refresh";

  // A level from the server far past the last one keeps the gauge in range.
  Army().Facilities[1] = 250;
  W().RefreshFacilityList();
  EXPECT_GT(list.GaugeMax, 0);
  EXPECT_GE(list.GaugeValue, 0);

  // Slot 0 is skipped here too, so the value 20 in slot 6 turns up in row 5.
  Army().Policies = {0, 1, 2, 3, 4, 5, 20};
  W().RefreshPolicyList();
  ASSERT_EQ(W().PolicyList->LineCount(), 6);
  EXPECT_EQ(W().PolicyList->GetLine(5), B5("恢復指數"));
  EXPECT_EQ(W().PolicyList->RecordOf(5)->ValueA, 20);
}

// Duties 1 and 2 get the buttons, duties 3 and 6 just see the two lists.
TEST_F(ArmyPages, OnlyOfficersSeeTheFacilityButtons) {
  for (uint8_t duty : {1, 2, 3, 6}) {
    // The duty has to change before the tab is selected, because selecting it is what sets the
    // visibility checked below.
    Army().OwnDuty = duty;
    W().SelectTab(3);
    EXPECT_TRUE(W().FacilityList->Parent->Visible);
    EXPECT_TRUE(W().PolicyList->Parent->Visible);
    for (TSe_Button* b : {W().UpgradeButton, W().DismantleButton, W().StopButton, W().PolicyButton})
      EXPECT_EQ(b->Visible, duty <= 2) << int(duty);
    W().SelectTab(4);
    // Leaving for another tab must take away the buttons as well as the panel holding the list,
    // even for a duty that may use them.
    EXPECT_FALSE(W().UpgradeButton->Visible);
    EXPECT_FALSE(W().FacilityList->Parent->Visible);
  }
}

TEST_F(ArmyPages, FacilityActionsAreCheckedBeforeAndAfterTheQuestion) {
  TCY_OrganManage& m = Army();
  struct Case {
    const char* what;
    std::array<uint8_t, 7> facilities;
    // Number of the facility under construction, 0 for none.
    uint8_t building;
    uint16_t points;
    // Facility number counted from 1; 0 leaves the list without a mark.
    int marked;
    // A member pointer lets one loop drive the three buttons.
    void (TMR_ArmyForm::*click)();
    std::string notice;  // "" when the question shows
    std::string sent;    // after OK; "" for nothing
  };
  const auto up = &TMR_ArmyForm::UpgradeClick;
  const auto down = &TMR_ArmyForm::DismantleClick;
  const auto stop = &TMR_ArmyForm::StopBuildClick;
  const std::array<uint8_t, 7> none{};
  // The numbers sit on the edges. Level 3 needs 15 action points, so 14 is one short, while level
  // 0 needs none. The level 4 case has 100 points to spare, so its refusal comes from the scale
  // limit. Stopping works for the facility under construction and is refused for another one.
  const std::vector<Case> cases = {
      {"level-0 warehouse, no points needed", none, 0, 0, 1, up, "", Sent57(1, 1)},
      {"level 4 at scale 1", {0, 4, 0, 0, 0, 0, 0}, 0, 100, 1, up, B5("已達目前規模可提升等級") + ",2000", ""},
      {"level 3 needs 15 points", {0, 3, 0, 0, 0, 0, 0}, 0, 14, 1, up, B5("行動力不足") + ",2000", ""},
      {"upgrade while building", none, 3, 100, 1, up, B5("請停止建設中設施的再進行設定") + ",2000", ""},
      {"dismantle while building", none, 3, 100, 2, down, B5("請停止建設中設施的再進行設定") + ",2000", ""},
      {"dismantle", none, 0, 0, 2, down, "", Sent57(2, 2)},
      {"stop another facility", none, 3, 0, 2, stop, B5("兵帳非升級中") + ",2000", ""},
      {"stop with nothing built", none, 0, 0, 2, stop, B5("兵帳非升級中") + ",2000", ""},
      {"stop the building one", none, 3, 0, 3, stop, "", Sent57(3, 3)},
      {"no marked row", none, 0, 0, 0, up, "", ""},
  };
  for (const Case& c : cases) {
    m.Facilities = c.facilities;
    m.BuildingFacility = c.building;
    m.Attributes[1] = c.points;
    W().SelectTab(3);
    // Without this the mark of the previous case would stay for the case that wants no row.
    W().FacilityList->ClearMark();
    if (c.marked) W().FacilityList->SetMarkedLine(c.marked - 1);
    boxes.clear();
    // A question left open by an earlier case would otherwise be answered as if this click had
    // asked it.
    DialogBox->Visible = false;
    (W().*c.click)();
    // The notice is compared before Answer, since pressing OK could add another one.
    EXPECT_EQ(boxes.empty() ? "" : boxes.back(), c.notice) << c.what;
    EXPECT_EQ(Answer(), c.sent) << c.what;
  }
}

// Follows one upgrade from the question to the message. The resources are checked again when OK is
// pressed, because they can change while the question is open.
TEST_F(ArmyPages, TheUpgradeQuestionNamesTheCostsAndOkRechecksThem) {
  TCY_OrganManage& m = Army();
  Mark(1);
  W().UpgradeClick();
  EXPECT_EQ(Question(), B5("倉庫升級需要400000金，與各500的糧礦木布皮，中途終止升級資源無法歸還，你確定要將倉庫升級嗎?"));

  // The key is the resource slot that will be one unit short: 399999 gold against 400000, or 499
  // of a good against 500.
  const std::vector<std::pair<int, std::string>> shortOf = {
      {1, B5("資源-金不足") + ",2000"}, {2, B5("資源-糧不足") + ",2000"}, {6, B5("資源-皮不足") + ",2000"}};
  for (const auto& [k, notice] : shortOf) {
    // The full amounts are restored each round so that a single slot is short and the notice can
    // name no other.
    m.Resources = {0, 400000, 500, 500, 500, 500, 500};
    --m.Resources[size_t(k)];
    // The braces make a string of two bytes, facility 1 and action 1. With parentheses it would be
    // a count and a character, giving one byte.
    W().FacilityRequest = std::string{1, 1};
    sent.clear();
    W().ConfirmFacility();
    EXPECT_TRUE(sent.empty()) << k;
    EXPECT_EQ(boxes.back(), notice) << k;
  }
  m.Resources = {0, 400000, 500, 500, 500, 500, 500};
  // The request from the last refused round is still in place and goes out now: a shortage keeps
  // it, a successful send empties it.
  W().ConfirmFacility();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Sent57(1, 1));
  EXPECT_TRUE(W().FacilityRequest.empty());
  sent.clear();
  W().ConfirmFacility();
  EXPECT_TRUE(sent.empty()) << "an empty request sends nothing";

  // Cost at level 1 less the cost at level 0: each facility's step.
  struct Cost {
    int n;
    int32_t base, step;
  };
  const std::vector<Cost> costs = {{1, 400000, 300000}, {2, 400000, 100000}, {3, 600000, 150000},
                                   {4, 600000, 150000}, {5, 500000, 100000}, {6, 200000, 50000}};
  for (const Cost& c : costs) {
    // The cost function is static and reads the current level from Army(), so the level is set
    // there. Facility 2 costs 400000 at level 0 and 400000 + 100000 = 500000 at level 1.
    m.Facilities = {};
    EXPECT_EQ(TMR_ArmyForm::FacilityUpgradeCost(c.n), c.base) << c.n;
    m.Facilities[size_t(c.n)] = 1;
    EXPECT_EQ(TMR_ArmyForm::FacilityUpgradeCost(c.n), c.base + c.step) << c.n;
  }
  // A number past the last facility costs 0.
  EXPECT_EQ(TMR_ArmyForm::FacilityUpgradeCost(7), 0);
}

TEST_F(ArmyPages, ThePolicyWindowStepsWithinOneToTwentyAndSendsSix) {
  MR_ExponentForm = std::make_unique<TMR_ExponentForm>();
  TMR_ExponentForm& f = *MR_ExponentForm;
  // Slot 1 starts at the lower bound and slot 2 at the upper one, so the steps below must leave
  // them at 1 and 20, while slots 3 and 4 move freely to 6 and 4.
  Army().Policies = {9, 1, 20, 5, 5, 5, 5};
  W().SelectTab(3);
  W().PolicyClick();
  ASSERT_TRUE(f.Visible);
  EXPECT_EQ(f.Values, Army().Policies);
  f.Decrease(1);
  f.Increase(2);
  f.Increase(3);
  f.Decrease(4);
  EXPECT_EQ(f.Values[1], 1);
  EXPECT_EQ(f.Values[2], 20);
  EXPECT_EQ(f.Values[3], 6);
  EXPECT_EQ(f.Values[4], 4);

  // 19 points are one short of the 20 needed. The refusal keeps the window open, so the edited
  // values are not lost.
  Army().Attributes[1] = 19;
  f.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(boxes.back(), B5("行動力不足") + ",1200");
  EXPECT_TRUE(f.Visible);

  f.Hide();
  // Show reads the values from Army().Policies again, which puts slot 3 back from 6 to 5 and
  // undoes the step on slot 4.
  f.Show();
  EXPECT_EQ(f.Values[3], 5) << "reopening drops unsent changes";
  f.Increase(3);
  Army().Attributes[1] = 20;
  f.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  // Six values follow the two command bytes, from slot 1 to slot 6: 1, 20 (0x14), 6, 5, 5, 5. The
  // 9 in slot 0 is not sent.
  EXPECT_EQ(sent[0], std::string("\x27\x3A\x01\x14\x06\x05\x05\x05", 8));
  EXPECT_FALSE(f.Visible);
}

// The skill table knows the army skills 17001..17004, 17007 and 17009 (not 17008 or 17010).
class ArmySkills : public ArmyPages {
 protected:
  // Adds a skill table to the base state. The table and the academy level (facility 4) must be in
  // place before tab 5 is selected, because the first test reads the rows without a further
  // refresh.
  void SetUp() override {
    ArmyPages::SetUp();
    std::vector<std::string> records;
    for (uint16_t id : {17001, 17002, 17003, 17004, 17007, 17009}) {
      std::string r = tables_test::Record(table_rows::kSkill, id);
      tables_test::PutText(r, 0, "S" + std::to_string(id));
      records.push_back(r);
    }
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, records));
    Army().Facilities[4] = 1;
    W().SelectTab(5);
  }
  void TearDown() override {
    FSkill.reset();
    ArmyPages::TearDown();
  }
  // Gives the listed names in row order, with "-" after a skill whose Kind is 0, which marks it as
  // not available.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int i = 0; i < W().SkillList->LineCount(); ++i)
      out.push_back(W().SkillList->GetLine(i) + (W().SkillList->RecordOf(i)->Kind ? "" : "-"));
    return out;
  }
  // Hides the base class's W(), which is not const and so could not be called from Rows().
  TMR_ArmyForm& W() const { return *MR_ArmyForm; }
};

TEST_F(ArmySkills, UnknownSkillsAreNotListedAndAvailabilityFollowsScaleAndAcademy) {
  EXPECT_EQ(Rows(), (std::vector<std::string>{"S17001", "S17002", "S17003", "S17004", "S17007-", "S17009-"}));
  Army().Scale = 2;
  Army().Facilities[4] = 5;
  // Paint by itself must bring the rows up to date with the new scale and academy level; no
  // refresh is called here.
  W().Paint();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"S17001", "S17002", "S17003", "S17004", "S17007", "S17009"}));
  EXPECT_FALSE(TMR_ArmyForm::SkillAvailable(6)) << "slot 6 needs scale 3";
  // Slots 0 and 21 lie outside the range of skills and are never available, whatever the scale.
  EXPECT_FALSE(TMR_ArmyForm::SkillAvailable(0));
  EXPECT_FALSE(TMR_ArmyForm::SkillAvailable(21));

  Army().Skills[7] = 2;
  Army().ResearchingSkill = 7;
  Army().ResearchRemaining = 500;
  W().RefreshSkillList();
  // Row 5 is slot 7. Slots 5, 6 and 7 stand for 17007, 17008 and 17009, and the unlisted 17008
  // takes no row.
  const TSkillLineRecord* r = W().SkillList->RecordOf(5);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ValueA, 2);
  EXPECT_EQ(r->ValueB, 3);
  EXPECT_EQ(W().SkillList->GaugeMax, 840);
  // As with buildings, the gauge is the elapsed part: 840 less 500 remaining is 340. ValueB above
  // is the level being researched, 2 + 1 = 3.
  EXPECT_EQ(W().SkillList->GaugeValue, 340);
}

TEST_F(ArmySkills, ResearchChecksThenSendsTheMarkedSkillsSlot) {
  TCY_OrganManage& m = Army();
  Army().Scale = 2;
  Army().Facilities[4] = 5;
  W().RefreshSkillList();
  struct Case {
    const char* what;
    // List row counted from 0; -1 means that no row is marked.
    int row;
    uint8_t level;
    uint16_t points;
    uint8_t researching;
    std::string notice;  // "" when the question shows
    std::string sent;
  };
  const std::string s17001 = "S17001";
  // The price in action points is 5 times the level, so level 3 needs 15 and 14 is refused. At
  // level 20 the 100 points would just be enough, which leaves the top level as the reason for the
  // refusal. The message ends with the slot and not the row: row 5 sends 7.
  const std::vector<Case> cases = {
      {"level 0, no points", 0, 0, 0, 0, "", std::string("\x27\x3E\x01", 3)},
      {"17009 sits in slot 7 behind the unlisted 17008", 5, 0, 0, 0, "", std::string("\x27\x3E\x07", 3)},
      {"points below 5 L", 0, 3, 14, 0, B5("行動力不足") + ",2000", ""},
      {"another in research", 0, 0, 0, 2, B5("目前已有技能研發中") + ",2000", ""},
      {"level 20", 0, 20, 100, 0, "S17001" + B5("技能") + B5("已達最高等級") + "20,2000", ""},
      {"no row", -1, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    m.Skills = {};
    // Slots 1 and 7 are the ones behind rows 0 and 5, so one level field serves both rows used in
    // the table.
    m.Skills[1] = m.Skills[7] = c.level;
    m.Attributes[1] = c.points;
    m.ResearchingSkill = c.researching;
    W().SkillList->ClearMark();
    W().SkillList->SetMarkedLine(c.row);
    boxes.clear();
    DialogBox->Visible = false;
    W().ResearchClick();
    EXPECT_EQ(boxes.empty() ? "" : boxes.back(), c.notice) << c.what;
    EXPECT_EQ(Answer(), c.sent) << c.what;
  }

  m.Skills = {};
  W().SkillList->SetMarkedLine(0);
  W().ResearchClick();
  EXPECT_EQ(Question(), B5("S17001技能升級需要400000金，與各500的糧礦木布皮，並消耗0點行動力，你確定要將S17001技能升級嗎?"));
  // The cloth drops below 500 while the question is open. OK checks again, sends nothing, and
  // Answer returns the notice instead.
  m.Resources[5] = 499;
  EXPECT_EQ(Answer(), B5("資源-布不足") + ",2000");
  // Lowering the scale alone makes 17007 in row 4 unavailable, as the academy is still at level 5.
  // The click has to notice this although the list has not been refreshed.
  m.Scale = 1;
  W().SkillList->SetMarkedLine(4);
  W().ResearchClick();
  EXPECT_EQ(boxes.back(), B5("軍團規模或書院等級需求不足") + ",2000");
}

}  // namespace
