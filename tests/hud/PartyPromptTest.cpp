// The party prompts: join requests (13/1 → 13/3), invitations (13/9 → 13/8) and party-room
// invitations (98/18 → 98/19, 98/20), with the party question off, unanswered, unknown askers and
// short messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CY_TeamManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/SM_ConfirmForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string I32(int32_t v) {
  return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// 98/18 from the sub-code on, the name's length as given.
std::string RoomInvitation(int32_t room, uint8_t group, uint16_t stage, const std::string& name, uint16_t length) {
  return std::string{char(18)} + I32(room) + char(group) + char(stage & 0xFF) + char(stage >> 8) + I32(0) +
         char(length & 0xFF) + char(length >> 8) + name;
}

class PartyPromptTest : public widgets_test::WidgetTest {
 protected:
  static constexpr int32_t kAsker = 2001;

  void SetUp() override {
    WidgetTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(Hex(p)); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 1001;
    HumManage = std::make_unique<THumManage>();
    CY_TeamManage = std::make_unique<TCY_TeamManage>();
    SM_ConfirmForm = std::make_unique<TSM_ConfirmForm>();
    CY_AskTeamMenu = std::make_unique<TCY_AskTeamMenu>();
    CY_InviteTeamMenu = std::make_unique<TCY_InviteTeamMenu>();
  }
  void TearDown() override {
    CY_InviteTeamMenu.reset();
    CY_AskTeamMenu.reset();
    SM_ConfirmForm.reset();
    CY_TeamManage.reset();
    CL_Cheat.reset();
    HumManage.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    PartyRoomPromptHooks = TPartyRoomPromptHooks{};
    WidgetTest::TearDown();
  }
  void Known(int32_t id) {
    auto p = std::make_unique<TPlayers>(5);
    p->Id = id;
    p->Name = "Amy";
    HumManage->Players[5] = std::move(p);
    HumManage->IdIndex[id] = 5;
  }
  void PartyQuestionOff() { SM_ConfirmForm->ToggleAsk(TSM_ConfirmForm::kTeam); }
  static std::string Ask(int32_t id) { return std::string{char(1)} + I32(id); }
  static std::string Invite(int32_t id) { return std::string{char(9)} + I32(id); }

  std::vector<std::string> sent;
};

TEST_F(PartyPromptTest, PartyQuestionOffDeclinesEveryRequestAtOnce) {
  Known(kAsker);
  PartyQuestionOff();
  CY_AskTeamMenu->OnTeamJoinRequest(Ask(kAsker));
  CY_InviteTeamMenu->OnTeamInvitation(Invite(kAsker));
  CY_InviteTeamMenu->ShowPartyRoomInvitation(RoomInvitation(77, 1, 2, "Amy", 3));
  EXPECT_EQ(sent, (std::vector<std::string>{"0D 03 02 D1 07 00 00", "0D 08 02 D1 07 00 00", "62 14 4D 00 00 00"}));
  EXPECT_FALSE(CY_AskTeamMenu->Visible);
  EXPECT_FALSE(CY_InviteTeamMenu->Visible);
}

TEST_F(PartyPromptTest, UnansweredQuestionsAnswerThreeOrDecline) {
  Known(kAsker);
  CY_AskTeamMenu->OnTeamJoinRequest(Ask(kAsker));
  ASSERT_TRUE(CY_AskTeamMenu->Visible);
  EXPECT_EQ(CY_AskTeamMenu->Timed(), true);
  CY_AskTeamMenu->OnTimeout();
  CY_InviteTeamMenu->OnTeamInvitation(Invite(kAsker));
  CY_InviteTeamMenu->OnTimeout();
  CY_InviteTeamMenu->ShowPartyRoomInvitation(RoomInvitation(5, 1, 2, "Amy", 3));
  CY_InviteTeamMenu->OnTimeout();
  EXPECT_EQ(sent, (std::vector<std::string>{"0D 03 03 D1 07 00 00", "0D 08 03 D1 07 00 00", "62 14 05 00 00 00"}));
}

TEST_F(PartyPromptTest, UnknownAskerGetsNoAnswerUnlessAutoPlayAccepts) {
  CY_AskTeamMenu->OnTeamJoinRequest(Ask(kAsker));
  CY_InviteTeamMenu->OnTeamInvitation(Invite(kAsker));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(CY_TeamManage->RequesterId, kAsker);
  CL_Cheat = std::make_unique<TCL_Cheat>();
  CL_Cheat->Running = 1;
  CL_Cheat->Settings.Fight(1) = 1;
  CY_AskTeamMenu->OnTeamJoinRequest(Ask(kAsker));
  EXPECT_EQ(sent, std::vector<std::string>{"0D 03 01 D1 07 00 00"});
}

TEST_F(PartyPromptTest, AcceptingIntoAFullPartySendsNothing) {
  Known(kAsker);
  CY_AskTeamMenu->OnTeamJoinRequest(Ask(kAsker));
  Player->TeamMemberCount = 4;
  CY_AskTeamMenu->OnOk();
  EXPECT_TRUE(sent.empty());
  Player->TeamMemberCount = 3;
  CY_AskTeamMenu->OnOk();
  EXPECT_EQ(sent, std::vector<std::string>{"0D 03 01 D1 07 00 00"});
}

TEST_F(PartyPromptTest, RoomInvitationReadsOnlyWhatTheMessageHolds) {
  CY_InviteTeamMenu->ShowPartyRoomInvitation(RoomInvitation(9, 1, 2, "Am", 3));
  CY_InviteTeamMenu->ShowPartyRoomInvitation(std::string("\x12\x01", 2));
  EXPECT_FALSE(CY_InviteTeamMenu->Visible);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Memo1.Contains("98/18"));
}

TEST_F(PartyPromptTest, RoomInvitationNamesTheStageAndKeepsItOnAccept) {
  std::vector<std::string> calls;
  PartyRoomPromptHooks.StageText = [](uint8_t group, uint16_t stage) {
    return group == 1 && stage == 2 ? B5("黃巾-張角(BOSS戰)") : std::string();
  };
  PartyRoomPromptHooks.SetPendingStage = [&](uint8_t g, uint16_t s) {
    calls.push_back("pending " + std::to_string(g) + "-" + std::to_string(s));
  };
  PartyRoomPromptHooks.RequestOpenRoom = [&](uint8_t f) { calls.push_back("open " + std::to_string(f)); };
  CY_InviteTeamMenu->ShowPartyRoomInvitation(RoomInvitation(300, 1, 2, "Amy", 3));
  ASSERT_TRUE(CY_InviteTeamMenu->Visible);
  std::string text;
  for (const std::string& line : CY_InviteTeamMenu->Memo->Lines) text += line;
  EXPECT_EQ(text, "Amy" + B5("邀請你加入黃巾-張角(BOSS戰)的隊伍，是否同意"));
  CY_InviteTeamMenu->OnOk();
  EXPECT_EQ(calls, (std::vector<std::string>{"pending 1-2", "open 1"}));
  EXPECT_EQ(sent, std::vector<std::string>{"62 13 2C 01 00 00"});
  // A stage the tables lack: the question is asked without it.
  CY_InviteTeamMenu->ShowPartyRoomInvitation(RoomInvitation(300, 4, 4, "Amy", 3));
  EXPECT_TRUE(CY_InviteTeamMenu->Visible);
  EXPECT_TRUE(Memo1.Contains("not in the tables"));
}

}  // namespace
