// The victory and defeat condition text of a special fight: the default of an ordinary fight, the
// numbering and "且" joins, HP conditions by field position and side, rounds and the leader
// general of defeat kind 8.
#include <gtest/gtest.h>

#include "missions/LH_Kibitzer.h"
#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetFixture.h"

namespace {

// Fakes the battlefield through hooks: one fighter, "Foe", stands in column 1 of fighterRow, and
// SideTest answers side. Both members are read when a hook is called, so a test can change them
// between two texts.
class Kibitzer : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::string npc = tables_test::Record(table_rows::kNpc, 30001);
    tables_test::PutText(npc, 0, B5("關平"));
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));
    KibitzerHooks.FighterAt = [this](int row, int column) {
      return row == fighterRow && column == 1 ? std::string("Foe") : std::string();
    };
    KibitzerHooks.SideTest = [this] { return side; };
  }
  void TearDown() override {
    // The hooks hold lambdas that point at this fixture, so they are emptied before it is
    // destroyed.
    KibitzerHooks = {};
    FNpc.reset();
    DialogBox.reset();
    WidgetTest::TearDown();
  }
  // Both headings are written even when their list is empty. Each numbered condition brings its
  // own leading carriage return.
  static std::string Head() { return B5("勝利條件：") + std::string(21, ' '); }
  static std::string DefeatHead() { return "\r\r" + B5("敗戰條件："); }
  int fighterRow = 0;
  uint8_t side = 1;
};

TEST_F(Kibitzer, AnOrdinaryFightShowsTheDefault) {
  DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
  TLH_Kibitzer().ShowConditions();
  // The lines are joined first, so a phrase is found whichever line it stands on.
  std::string shown;
  for (int i = 0; i < DialogBox->Lines.Count(); ++i) shown += DialogBox->Lines[i];
  EXPECT_NE(shown.find(B5("敵方全滅")), std::string::npos);
  EXPECT_NE(shown.find(B5("我方全滅")), std::string::npos);
  // The same kind 1 reads as the enemy's defeat in the victory list and as the player's own in the
  // defeat list.
  EXPECT_EQ(TLH_Kibitzer::BuildConditionText({{{1}}, {{1}}}),
            Head() + "\r1." + B5("敵方全滅") + DefeatHead() + "\r1." + B5("我方全滅"));
}

TEST_F(Kibitzer, ASpecialFightShowsItsOwnListsUnlessTheMapLacksThem) {
  DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
  const auto shown = [] {
    std::string text;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) text += DialogBox->Lines[i];
    return text;
  };
  bool defined = true;
  KibitzerHooks.SpecialFight = [] { return uint8_t{5}; };
  // The fight number is passed on as the round count, so the 5 in the shown text proves that
  // SpecialFight's answer arrived here. The list is filled even when the hook returns false, so
  // the return value alone decides whether it is used.
  KibitzerHooks.Conditions = [&defined](uint8_t number, TFightConditions& out) {
    out.Victory = {{3, 0, number, 0, 4}};
    return defined;
  };
  TLH_Kibitzer().ShowConditions();
  EXPECT_NE(shown().find(B5("戰鬥持續") + " 5 " + B5("回合") + B5("以上")), std::string::npos);
  EXPECT_EQ(shown().find(B5("敵方全滅")), std::string::npos);
  defined = false;  // a number the loaded map has no fight for: the ordinary fight's text
  TLH_Kibitzer().ShowConditions();
  // The special fight's phrase must be gone as well, which shows that a second call replaces the
  // box's text and does not append to it.
  EXPECT_NE(shown().find(B5("敵方全滅")), std::string::npos);
  EXPECT_EQ(shown().find(B5("戰鬥持續")), std::string::npos);
}

TEST_F(Kibitzer, JoinedConditionsShareOneNumber) {
  TFightConditions c;
  // The fourth field set to 1 joins a condition to the one before it, which then takes no number
  // of its own. Both defeat conditions have 0 there and are numbered 1 and 2.
  c.Victory = {{1, 0, 0, 0, 0}, {3, 0, 5, 1, 4}};
  c.Defeat = {{4, 0, 10, 0, 2}, {1, 0, 0, 0, 0}};
  EXPECT_EQ(TLH_Kibitzer::BuildConditionText(c), Head() + "\r1." + B5("敵方全滅") + " " + B5("且") + " " +
                                                     B5("戰鬥持續") + " 5 " + B5("回合") + B5("以上") +
                                                     DefeatHead() + "\r1." + B5("戰鬥超過") + " 10 " +
                                                     B5("回合") + "\r2." + B5("我方全滅"));
}

TEST_F(Kibitzer, HpConditionsFollowTheSideTest) {
  // Kind 2 names an enemy and kind 5 one of the player's own side. The side answer decides which
  // rows are the enemy's: position 2 is looked up on row 0 when it is 1 and on row 2 when it is 2,
  // and kind 5 looks on the opposite rows. A condition that finds nobody keeps its number and has
  // no text after it.
  struct Case {
    uint8_t side;
    int fighterRow;
    uint8_t kind;
    uint16_t position;
    std::string text;
  } cases[] = {
      // Position 2 is row 0, column 1; the enemy stands on rows 0..1 when the test gives 1.
      {1, 0, 2, 2, B5("敵方人員 ") + "Foe HP < 30"},
      {2, 2, 2, 2, B5("敵方人員 ") + "Foe HP < 30"},
      {1, 2, 5, 2, B5("我方人員 ") + "Foe HP < 30"},
      {1, 2, 2, 2, ""},   // nobody on the enemy's row
      {1, 0, 2, 11, ""},  // outside 1..10
  };
  for (const Case& k : cases) {
    side = k.side;
    fighterRow = k.fighterRow;
    TFightConditions c;
    c.Victory = {{k.kind, k.position, 30, 0, 1}};
    EXPECT_EQ(TLH_Kibitzer::BuildConditionText(c), Head() + "\r1." + k.text + DefeatHead()) << int(k.kind);
  }
}

TEST_F(Kibitzer, LeaderGeneralOfDefeatKindEight) {
  TFightConditions c;
  // The second field is an NPC id for this kind. The table holds 30001 but not 999, so the second
  // condition leaves a bare number.
  c.Defeat = {{8, 30001, 0, 0, 0}, {8, 999, 0, 0, 0}};
  EXPECT_EQ(TLH_Kibitzer::BuildConditionText(c), Head() + DefeatHead() + "\r1." + B5("隊長武將") + " " +
                                                     B5("關平") + " " + B5("死亡或離開戰鬥") + "\r2.");
}

}  // namespace
