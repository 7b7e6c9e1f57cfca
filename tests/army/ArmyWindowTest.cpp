// The army window: opening, the rights of the pages, the header's figures, the overview page's
// actions and the members page's checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/ArmyText.h"
#include "army/MR_EnsignPage.h"
#include "army/MR_Form.h"
#include "characters/PlayerSeams.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/MR_TitlePanel.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

using namespace army_test;

namespace {

// Fixture for the window as a whole. Join fills Army() with five members and gives the local
// player the duty under test; the page then shows its controls by that duty. Actions are checked
// through boxes, DialogBox and sent, and the hooks for the shell replace the clock, the team and
// the running game. The clock stands still at day 45010.
class ArmyWindow : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    army_seams::ShellHooks.MarkArmyButton = [this](bool on) { marker = on; };
    army_seams::ShellHooks.ServerNow = [] { return 45010.0; };
    MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
  }
  void TearDown() override {
    MR_ArmyForm.reset();
    // One test installs a hook that refers to its own local variable, so it must not outlive that
    // test.
    player_seams::FrameHooks = {};
    ArmyTest::TearDown();
  }
  TMR_ArmyForm& W() { return *MR_ArmyForm; }
  // An army of five with the local player in Duty.
  void Join(uint8_t duty) {
    // When the local player leads, member 7 becomes a plain member, so that the army has one
    // leader.
    Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", duty == 1 ? 6 : 1),
                                       MemberRecord(8, "ViceA", 2), MemberRecord(100, "Me", duty),
                                       MemberRecord(9, "Guard", 3), MemberRecord(10, "Plain", 6)}));
    if (duty == 1) Army().SetLeader(100);
  }
  void Mark(const std::string& name) {
    for (size_t i = 0; i < W().MemberList->ColumnStrings.size(); ++i)
      if (W().MemberList->ColumnStrings[i] == name) W().MemberList->SetMarkedLine(int32_t(i));
  }
  // Starts as true, so a false after Show proves that opening switched the marker off.
  bool marker = true;
};

TEST_F(ArmyWindow, OpensOnlyWithAnArmyOnTheOverview) {
  W().Show();
  EXPECT_FALSE(W().Visible);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("無軍團身分無法使用") + ",1200"});
  EXPECT_TRUE(sent.empty());

  Join(6);
  // A page left over from an earlier use; opening must return to the overview, tab 0.
  W().CurrentTab = 3;
  W().Show();
  EXPECT_TRUE(W().Visible);
  EXPECT_EQ(W().CurrentTab, 0);
  EXPECT_FALSE(marker);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x27\x40", 2));
}

TEST_F(ArmyWindow, TheArmysNewEmblemRebuildsTheEmblemPageStrip) {
  Join(2);
  Player->ArmyId = 7;
  ASSERT_TRUE(W().EnsignPage->Samples.empty());
  // After the two leading bytes come 288 bytes of 0x44. The first sample value is 4, which is
  // either half of that byte, so the check does not depend on which half comes first.
  Army().ReceiveOwnEnsign("\x1E\x02" + std::string(288, char(0x44)));
  ASSERT_EQ(W().EnsignPage->SampleNames, std::vector<std::string>{B5("本團團徽")});
  EXPECT_EQ(W().EnsignPage->Samples[0][0], 4);
}

TEST_F(ArmyWindow, AMemberSeesOnlyHisControlsOnTheMembersPage) {
  Join(6);
  W().Show();
  W().SelectTab(1);
  // The last entries belong partly to other pages or higher duties. The failure text is the
  // position in this list.
  const std::vector<std::pair<TSe_GrBasic*, bool>> controls = {
      {W().MemberList, true},      {W().MemberPanel, true},     {W().WriteMailButton, true},
      {W().LeaveButton, true},     {W().RecommendButton, true}, {W().InviteButton, false},
      {W().BanishButton, false},   {W().MuteButton, false},     {W().DissolveButton, false},
      {W().AbdicateButton, false}, {W().DutyBox, false},        {W().ArmyMailButton, false},
      {W().VetoButton, false},     {W().DonateButton, false}};
  for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i].first->Visible, controls[i].second) << i;
  EXPECT_EQ(W().MemberList->LineCount(), 5);
  EXPECT_EQ(W().MemberList->ColumnStrings[0], "Lead");

  // Once somebody is recommended, a further recommendation is no longer offered. The veto stays
  // hidden because a plain member has no right to it.
  Army().RecommendId = 8;
  W().RefreshPage();
  EXPECT_FALSE(W().RecommendButton->Visible);
  EXPECT_FALSE(W().VetoButton->Visible);
}

TEST_F(ArmyWindow, BothCloseButtonsHideTheWindowWithTheReleaseSound) {
  Join(6);
  // Mouse input reaches the window through the registry, so it has to be registered before the
  // clicks.
  registry().AddWindow(&W());
  for (TSe_Button* button : {W().CloseCross, W().CloseButton}) {
    button->PixelHit = false;  // the fixture has no button pictures
    W().Show();
    ASSERT_TRUE(W().Visible);
    Frame();  // the window settles on the screen first
    // Sounds from opening are dropped here. The position is read after the frame too, since the
    // window may have moved.
    sounds.clear();
    const TPoint at = button->GetAbsolutePos();
    const int x = at.X + 5, y = at.Y + 5;
    MoveMouse(x, y);
    Frame();
    input().MouseDown(0, 0, x, y, 0);
    // Pressing is silent and changes nothing yet; hiding and the sound belong to the release.
    EXPECT_TRUE(sounds.empty()) << button->Name << ": no press sound";
    input().MouseUp(0, 0, x, y, 0);
    EXPECT_FALSE(W().Visible) << button->Name;
    EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WA0202.ogg"}) << button->Name;
  }
}

TEST_F(ArmyWindow, TheHeaderCountsCapacityAndScore) {
  EXPECT_EQ(TMR_ArmyForm::MemberCapacity(), 50);
  Army().Facilities[2] = 3;
  // Each level of facility 2 adds 10 places to the basic 50: 50 + 3 x 10 = 80.
  EXPECT_EQ(TMR_ArmyForm::MemberCapacity(), 80);
  Army().Facilities[2] = 0;
  const struct {
    uint16_t Popularity;
    int32_t Troops;
    int32_t Score;
  } cases[] = {{50, 0, 0}, {150, 0, 2}, {250, 0, 2}, {0, 0, 0}, {0, 2000000000, 65000}};
  // The cases vary popularity and troops separately, so that one part of the score is zero in
  // each. Popularity 150 and 250 give the same 2 points, and the huge troop count ends at 65000.
  for (const auto& c : cases) {
    Army().Attributes[4] = c.Popularity;
    Army().Troops[1] = c.Troops;
    EXPECT_EQ(TMR_ArmyForm::ArmyScore(), c.Score) << c.Popularity << " " << c.Troops;
  }
  // Troops and popularity are cleared, which leaves 1000 for scale 2 and 3 x 30 = 90 for facility
  // 1.
  Army().Troops[1] = 0;
  Army().Attributes[4] = 0;
  Army().Scale = 2;
  Army().Facilities[1] = 3;
  EXPECT_EQ(TMR_ArmyForm::ArmyScore(), 1000 + 90);
}

TEST_F(ArmyWindow, TheScaleUpChecksActionPointsThenResources) {
  Join(1);
  TCY_OrganManage& m = Army();
  m.Scale = 2;
  // The facilities are prepared in advance, so the 19 points, one short of 20, are what stops the
  // click.
  m.Facilities = {0, 8, 8, 1, 1, 1, 1};
  m.Attributes[1] = 19;
  W().ScaleUpClick();
  EXPECT_EQ(boxes.back(), B5("行動力不足") + ",2000");
  EXPECT_FALSE(DialogBox->Visible);
  m.Attributes[1] = 20;
  W().ScaleUpClick();
  EXPECT_TRUE(DialogBox->Visible);

  // Gold is one short of 2000000 while the goods are exactly at 1500. Later wood (slot 4) is one
  // short and gold is right, so each notice names the one slot at fault.
  m.Resources = {0, 1999999, 1500, 1500, 1500, 1500, 1500};
  m.Attributes[2] = m.Attributes[4] = 1000;
  W().ConfirmScaleUp();
  EXPECT_EQ(boxes.back(), B5("資源-金不足") + ",2000");
  m.Resources[1] = 2000000;
  m.Resources[4] = 1499;
  W().ConfirmScaleUp();
  EXPECT_EQ(boxes.back(), B5("資源-木不足") + ",2000");
  m.Resources[4] = 1500;
  sent.clear();
  W().ConfirmScaleUp();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x27\x3D", 2));
}

TEST_F(ArmyWindow, OverviewActionsRespectGamesAndTeams) {
  Join(6);
  int donations = 0;
  army_seams::WindowHooks.ToggleDonation = [&](int32_t) { ++donations; };
  // While a game is running, donating is refused with a notice and the donation window is not
  // toggled.
  army_seams::ShellHooks.SportRunning = [] { return true; };
  W().DonateClick();
  EXPECT_EQ(boxes.back(), B5("目前禁止此功能") + ",1200");
  EXPECT_EQ(donations, 0);
  army_seams::ShellHooks.SportRunning = [] { return false; };
  W().DonateClick();
  EXPECT_EQ(donations, 1);

  int navigations = 0;
  player_seams::FrameHooks.RandomWalkOn = [&] {
    ++navigations;
    return true;
  };
  // Team state 2 keeps the player from setting off for the base; state 0 lets him go.
  army_seams::ShellHooks.TeamState = [] { return uint8_t{2}; };
  W().ReturnToBaseClick();
  EXPECT_EQ(navigations, 0);
  army_seams::ShellHooks.TeamState = [] { return uint8_t{0}; };
  W().ReturnToBaseClick();
  EXPECT_EQ(navigations, 1);
}

TEST_F(ArmyWindow, MemberTextsAndStatusIcons) {
  const struct {
    uint8_t Duty;
    int32_t Contribution;
    // For duty 6 the title grows with the contribution, changing at exactly 20000 and 50000. Duty
    // 2 keeps its title at 90000, and the unknown duty 9 reads as a plain member.
    const char* Text;
  } duties[] = {
      {6, 19999, "團員"}, {6, 20000, "兵長"}, {6, 50000, "監軍"}, {2, 90000, "副軍團長"}, {9, 0, "團員"}};
  for (const auto& d : duties)
    EXPECT_EQ(army_text::DutyText(d.Duty, d.Contribution), B5(d.Text))
        << int(d.Duty) << " " << d.Contribution;

  Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", 1, 0, true, 0)}));
  // Members are stored from slot 1. Exactly three days before the fixed clock still counts as "not
  // more than 3 days".
  OrgMembers[1].OfflineSince = 45010.0 - 3;
  W().Show();
  W().SelectTab(1);
  EXPECT_TRUE(W().Signals[0]->Visible);
  EXPECT_EQ(W().Signals[0]->GetHintText(), B5("離線不超過 3 天"));
  EXPECT_FALSE(W().Signals[1]->Visible);
}

TEST_F(ArmyWindow, MemberActionsCheckTheMarkedRow) {
  Join(1);
  W().Show();
  W().SelectTab(1);
  W().DutyChosen(0);
  EXPECT_EQ(boxes.back(), B5("請選擇要變更對象") + ",2000");
  Mark("Plain");
  W().DutyChosen(0);  // 副軍團長: ViceA holds the one place
  EXPECT_EQ(boxes.back(), B5("該職務已滿") + ",2000");
  // The refused choice leaves the duty at 6, the one Plain already has.
  EXPECT_EQ(W().NewDuty, 6);
  W().AbdicateClick();
  EXPECT_EQ(boxes.back(), B5("只可讓位給副軍團長") + ",2000");

  W().DutyChosen(1);  // 護軍: one of two places taken
  ASSERT_TRUE(DialogBox->Visible);
  sent.clear();
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // The second entry of the box stands for duty 3, which ends the message after the member's id
  // 10. Sending also clears the selected member.
  EXPECT_EQ(sent[0], "\x27\x0A" + Le32(10) + "\x03");
  EXPECT_EQ(W().SelectedMemberId, 0);

  Player->Level = 24;
  Player->Gold = 600000;
  // Join made the local player the leader, so he is turned into a plain member before he
  // recommends himself. Level 24 is one below the limit.
  Army().OwnDuty = 6;
  W().RecommendClick();
  EXPECT_EQ(boxes.back(), B5("您的等級未達25，無法自薦為軍團長！") + ",3000");
}

}  // namespace
