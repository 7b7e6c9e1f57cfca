// The army window's war page (the relation list, the camp countdown, the declaration line and the
// row actions with their refusals) and board page (posts, posters, deleting).
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/MR_Form.h"
#include "runtime/RunTime.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/LH_HumHead.h"
#include "widgets/MR_BoardList.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_Button.h"

using namespace army_test;

namespace {

// Fixture for the war page. The local player leads an army of scale 3 that knows a hostile, an
// allied and a neutral army. Hooks to other windows write into calls, so a test can tell an action
// that opens something (calls) from one that talks to the server (sent) or is refused (boxes).
// Outcome folds the last two into one string for the tables of cases.
class ArmyWarPage : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    // The lambda reads the member at each call, so the clock follows whatever now holds.
    army_seams::ShellHooks.ServerNow = [this] { return now; };
    army_seams::WindowHooks.ShowHostileBreak = [this](const std::string& name, uint32_t id) {
      calls.push_back("break " + name + " " + std::to_string(id));
    };
    army_seams::WindowHooks.SetBattleNotice = [this](const std::string& line) { calls.push_back("notice " + line); };
    army_seams::WindowHooks.ToggleOrganBattle = [this] { calls.push_back("battle"); };
    MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
    Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(100, "Me", 1)}));
    Army().SetLeader(100);
    Army().Scale = 3;
    // Exactly the price of a declaration of war, as are the 100 action points below.
    Army().Resources[1] = 10000;
    Army().Attributes[1] = 100;
    // The fields are army id, relation, scale, name and leader. Relation 2 is hostile, 1 allied
    // and 0 neutral. The entry with id 0 is an empty place and must not be listed.
    Army().Relations = {rAllyInfo{501, 2, 4, "Rival", "Boss"}, rAllyInfo{502, 1, 3, "Friend", "Pal"},
                        rAllyInfo{0, 2, 1, "Gone", ""}, rAllyInfo{503, 0, 3, "Calm", "Quiet"}};
    // Selected last, because the first test reads the list without refreshing it.
    W().SelectTab(6);
  }
  void TearDown() override {
    MR_ArmyForm.reset();
    ArmyTest::TearDown();
  }
  TMR_ArmyForm& W() { return *MR_ArmyForm; }
  void Mark(const std::string& army) {
    // With the old mark cleared first, a name that is not in the list leaves no row marked.
    W().RelationList->ClearMark();
    for (size_t i = 0; i < W().RelationList->ColumnStrings.size(); ++i)
      if (W().RelationList->ColumnStrings[i] == army) W().RelationList->SetMarkedLine(int32_t(i));
  }
  // The notice of the click, or what OK on its question sends; "" for neither.
  std::string Outcome(void (TMR_ArmyForm::*click)()) {
    boxes.clear();
    sent.clear();
    DialogBox->Visible = false;
    (W().*click)();
    // A notice wins over a message, and a message sent without asking wins over a question. OK is
    // pressed only when the click gave neither.
    if (!boxes.empty()) return boxes.back();
    if (!sent.empty()) return sent.back();
    if (!DialogBox->Visible) return "";
    DialogBox->OkClick();
    // "asked" means that OK sent nothing; a notice raised by OK itself is not reported.
    return sent.empty() ? "asked" : sent.back();
  }
  // Time is counted in days, so an hour is 1.0 / 24.0.
  double now = 45000.0;
  std::vector<std::string> calls;
};

TEST_F(ArmyWarPage, TheListShowsRelationsAndTheRivalsWarState) {
  const TBK_BiImgList& list = *W().RelationList;
  EXPECT_EQ(list.ColumnStrings, (std::vector<std::string>{"Rival", "Friend", "Calm"}));
  // The name column of the line is left blank, as the name is kept in ColumnStrings.
  EXPECT_EQ(list.GetLine(0), rtl::Format("%2d %-14s %-14s %5s", 4, std::string(" "), std::string("Boss"),
                                         B5("敵對")));
  EXPECT_NE(list.GetLine(1).find(B5("同盟")), std::string::npos);
  // The first field is the own side, 2 for attacking. The rival's id, the channel 3, the phase 1,
  // the rival's scale 4 and the name follow. Phase 1 reads as declared, phase 2 as at war.
  Army().WarDeclaration = {2, 501, 3, 1, 4, "Rival"};
  W().RefreshRelationList();
  EXPECT_NE(list.GetLine(0).find(B5("宣戰中")), std::string::npos);
  Army().WarDeclaration.DeclPhase = 2;
  W().RefreshRelationList();
  EXPECT_NE(list.GetLine(0).find(B5("戰爭中")), std::string::npos);
  EXPECT_EQ(W().DeclarationLine(), B5("軍團已向 Rival 軍團(規模4 )攻擊，請於分流 3 參加攻擊"));
}

TEST_F(ArmyWarPage, TheCampCountdownRunsEightHoursFromLeaving) {
  EXPECT_EQ(W().CampCountdown(), "") << "never left";
  // Leaving 1 hour and 30 seconds ago leaves 8:00:00 - 1:00:30 = 06:59:30.
  Army().CampLeftAt = now - 1.0 / 24.0 - 30.0 / 86400.0;
  EXPECT_EQ(W().CampCountdown(), B5("重選陣營時間: ") + "06:59:30");
  // At exactly eight hours the wait is over and the line is empty.
  Army().CampLeftAt = now - 8.0 / 24.0;
  EXPECT_EQ(W().CampCountdown(), "");
}

TEST_F(ArmyWarPage, DeclaringWarChecksInOrderAndTheScaleWindow) {
  const auto declare = &TMR_ArmyForm::DeclareWarClick;
  const std::string sent501 = std::string("\x27\x42", 2) + Le32(501);
  struct Case {
    const char* what;
    uint16_t points;
    int32_t gold;
    uint8_t relation, theirScale;
    std::string outcome;
  };
  // The first refusals also break the later rules: with 99 points there is no gold, no hostility
  // and a scale of 9. The notice therefore proves the order of points, gold, hostility, scale. The
  // own scale is 3, so rivals from 1 to 4 can be attacked, and 5 and 0 fall just outside.
  const std::vector<Case> cases = {
      {"points", 99, 0, 0, 9, B5("行動力不足") + ",1200"},
      {"gold", 100, 9999, 0, 9, B5("資源-金不足") + ",2000"},
      {"not hostile", 100, 10000, 0, 9, B5("需將對方軍團設為敵對才可宣戰") + ",2000"},
      {"too high", 100, 10000, 2, 5, B5("對方規模太高") + ",2000"},
      {"too low", 100, 10000, 2, 0, B5("對方規模太低") + ",2000"},
      {"own + 1", 100, 10000, 2, 4, sent501},
      {"own - 2", 100, 10000, 2, 1, sent501},
  };
  for (const Case& c : cases) {
    Army().Attributes[1] = c.points;
    Army().Resources[1] = c.gold;
    // The list is not refreshed after these edits, so the click has to read the relation and the
    // scale from Army() and not from the row.
    Army().Relations[0].Relation = c.relation;
    Army().Relations[0].ArmyScale = c.theirScale;
    Mark("Rival");
    EXPECT_EQ(Outcome(declare), c.outcome) << c.what;
  }
  // The id of the last army accepted stays in the form as the same four bytes that were sent.
  EXPECT_EQ(W().TargetArmyBytes, Le32(501));
}

TEST_F(ArmyWarPage, HostilityEndingAndLeavingTheCamp) {
  const auto hostile = &TMR_ArmyForm::HostileClick;
  Mark("Friend");
  // An ally cannot be made hostile directly; the alliance has to be ended first.
  EXPECT_EQ(Outcome(hostile), B5("請先解除結盟狀態") + ",1200");
  Mark("Rival");
  EXPECT_EQ(Outcome(hostile), "") << "already hostile";
  Mark("Calm");
  EXPECT_EQ(Outcome(hostile), std::string("\x27\x41", 2) + Le32(503));
  // Calm was accepted with 100 points just before, so the notice comes from the points alone.
  Army().Attributes[1] = 49;
  EXPECT_EQ(Outcome(hostile), B5("行動力不足") + ",1200");
  W().RelationList->ClearMark();
  EXPECT_EQ(Outcome(hostile), "") << "no row";

  Army().Attributes[1] = 20;
  Mark("Calm");
  EXPECT_EQ(Outcome(&TMR_ArmyForm::EndHostilityClick), B5("非敵對狀態無法使用此功能！") + ",1200");
  Mark("Rival");
  // Nothing is sent and nothing is asked: the click hands the rival's name and id to another
  // window through the hook, which is why the result shows up in calls.
  EXPECT_EQ(Outcome(&TMR_ArmyForm::EndHostilityClick), "");
  EXPECT_EQ(calls, std::vector<std::string>{"break Rival 501"});

  const auto leave = &TMR_ArmyForm::LeaveCampClick;
  // Camp 0 is the basic camp and cannot be left, so this is refused whatever gold the army has.
  Army().Camp = 0;
  EXPECT_EQ(Outcome(leave), B5("東漢陣營為基本陣營無法再脫離，如果要投靠其它陣營，請找各陣營使者。") + ",2000");
  Army().Camp = 2;
  // One short of the 300000 gold that leaving costs.
  Army().Resources[1] = 299999;
  EXPECT_EQ(Outcome(leave), B5("軍團金錢不足，無法繳納脫離金！") + ",2000");
  Army().Resources[1] = 300000;
  EXPECT_EQ(Outcome(leave), std::string("\x27\x49", 2));
}

TEST_F(ArmyWarPage, TheBattleButtonPassesTheNoticeOnlyWhileAtWar) {
  // Side 1 is the defender, which gives the wording about defending on channel 2. In phase 1 the
  // war has not started, so the battle window is toggled without a notice.
  Army().WarDeclaration = {1, 501, 2, 1, 4, "Rival"};
  W().BattleInfoClick();
  EXPECT_EQ(calls, std::vector<std::string>{"battle"});
  Army().WarDeclaration.DeclPhase = 2;
  calls.clear();
  W().BattleInfoClick();
  // The notice must be handed over before the battle window is toggled.
  EXPECT_EQ(calls, (std::vector<std::string>{"notice " + B5("軍團遭受 Rival 軍團(規模4 )攻擊，請於分流 2 參加防守"),
                                             "battle"}));
}

// Duties 1 and 2 can make an army hostile and declare war. Leaving the camp and ending hostility
// are kept for duty 1, while the territory and battle buttons also show for duty 6.
TEST_F(ArmyWarPage, RightsOfTheWarButtons) {
  for (uint8_t duty : {1, 2, 6}) {
    Army().OwnDuty = duty;
    W().RefreshPage();
    EXPECT_TRUE(W().TerritoryButton->Visible && W().BattleInfoButton->Visible) << int(duty);
    EXPECT_EQ(W().HostileButton->Visible, duty <= 2) << int(duty);
    EXPECT_EQ(W().DeclareButton->Visible, duty <= 2) << int(duty);
    EXPECT_EQ(W().LeaveCampButton->Visible, duty == 1) << int(duty);
    EXPECT_EQ(W().HostileBreakButton->Visible, duty == 1) << int(duty);
  }
}

// Fixture for the board page, on top of the war page's army. Post writes into Army() directly, so
// a test has to select tab 7 afterwards to see the rows. Heads and Memos read the widgets beside
// the rows, one value for each place on the page.
class ArmyBoardPage : public ArmyWarPage {
 protected:
  void SetUp() override {
    ArmyWarPage::SetUp();
    // The price of one post; the posting test takes one coin away to be refused.
    Army().Resources[1] = 1000;
  }
  // The slot is the place in the time order, starting at 1 for row 0. The index is the post's own
  // number and need not match it.
  void Post(int slot, int32_t index, int32_t poster, const std::string& name, const std::string& text) {
    Army().BoardByTime[size_t(slot)] = rAmryBoardRd{index, poster, name, 45000.5, text};
  }
  std::vector<bool> Heads() const {
    std::vector<bool> out;
    for (const TLH_HumHead* h : MR_ArmyForm->BoardHeads) out.push_back(h->Visible);
    return out;
  }
  std::vector<std::string> Memos() const {
    std::vector<std::string> out;
    // An empty place has no lines, so this is checked before reading the first one.
    for (const TSe_Memo* m : MR_ArmyForm->BoardMemos) out.push_back(m->Lines.empty() ? "" : m->Lines[0]);
    return out;
  }
};

TEST_F(ArmyBoardPage, PostsShowTheirPostersHeadsOnlyForMembers) {
  W().SelectTab(7);
  EXPECT_EQ(W().BoardList->LineCount(), 0);
  EXPECT_EQ(Heads(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Memos(), (std::vector<std::string>{"", "", ""}));

  // Poster 100 is in the member list and 555 is not, which decides whether a head is drawn.
  Post(1, 7, 100, "Me", "hello");
  Post(2, 5, 555, "Left", "bye");
  // Selecting the tab that is already open fills it again with the new posts.
  W().SelectTab(7);
  ASSERT_EQ(W().BoardList->LineCount(), 2);
  EXPECT_EQ(W().BoardList->ThirdColumn[1], B5("公告者:") + "Left");
  // rfind from position 0 tests the beginning of the text, which leaves the formatted time out of
  // the comparison.
  EXPECT_EQ(W().BoardList->ColumnStrings[0].rfind(B5("公告時間:"), 0), 0u);
  EXPECT_EQ(Heads(), (std::vector<bool>{true, false, false})) << "the poster who left has no head";
  EXPECT_EQ(Memos()[1], B5("公告內容:") + "bye");
  EXPECT_EQ(W().BoardHeads[0]->Figure().Id, 100);
}

TEST_F(ArmyBoardPage, PostingNeedsTextWithinSixtyBytesAndGold) {
  W().SelectTab(7);
  // The limit is counted in bytes: 60 pass and 61 are refused. Empty text gives neither a notice
  // nor a question.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {std::string(60, 'a'), std::string("\x27\x3B", 2) + std::string(60, 'a')},
      {std::string(61, 'a'), B5("公告訊息過長") + ",1200"},
  };
  for (const auto& [text, outcome] : cases) {
    W().BoardEditor->MemoText = text;
    EXPECT_EQ(Outcome(&TMR_ArmyForm::PostClick), outcome) << text.size();
  }
  Army().Resources[1] = 999;
  W().BoardEditor->MemoText = "x";
  EXPECT_EQ(Outcome(&TMR_ArmyForm::PostClick), B5("資源-金不足") + ",1200");
}

TEST_F(ArmyBoardPage, DeletingSendsTheMarkedPostsIndex) {
  Post(1, 7, 100, "Me", "hello");
  // The index is above 255 to show what is sent: the message has room for the low byte, so 0x105
  // goes out as 0x05.
  Post(2, 0x105, 100, "Me", "second");
  W().SelectTab(7);
  EXPECT_EQ(Outcome(&TMR_ArmyForm::DeletePostClick), "") << "no marked row";
  W().BoardList->SetMarkedLine(1);
  EXPECT_EQ(Outcome(&TMR_ArmyForm::DeletePostClick), std::string("\x27\x3C\x05", 3));
}

// Uses the list widget alone, without the window. The lines and the two text columns are parallel,
// so a deletion must take the same row out of each.
TEST_F(ArmyBoardPage, TheBoardListKeepsTheMarkOnItsPostWhenALineGoes) {
  TMR_BoardList list;
  for (const char* t : {"a", "b", "c"}) {
    list.AddBoardLine(t, "");
    list.ColumnStrings.push_back(t);
    list.ThirdColumn.push_back(std::string("by ") + t);
  }
  list.SetMarkedLine(2);
  list.DeleteLine(0);
  EXPECT_EQ(list.MarkedLine, 1) << "a line above the mark moves it up";
  EXPECT_EQ(list.ThirdColumn, (std::vector<std::string>{"by b", "by c"}));
  // After the first deletion row 1 is "c", the marked one. The mark must go with it and not pass
  // to "b".
  list.DeleteLine(1);
  EXPECT_EQ(list.MarkedLine, -1) << "deleting the marked line clears the mark";
  EXPECT_EQ(list.ColumnStrings, std::vector<std::string>{"b"});
  list.Clear();
  EXPECT_TRUE(list.ThirdColumn.empty() && list.ColumnStrings.empty());
}

}  // namespace
