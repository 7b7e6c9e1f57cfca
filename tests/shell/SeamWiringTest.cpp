// Hooks between windows that start-up wires: the system bar's marks, the status panel's team
// entries and the party rooms' recruiting lines and neighbours, on the started client.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "army/MR_Form.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "hud/CY_OptionForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_StatusInfoForm.h"
#include "hud/Se_TeamForm.h"
#include "items/SM_EquipForm.h"
#include "minigames/PartyRoomManager.h"
#include "missions/LH_MissionForm.h"
#include "net/FConnect.h"
#include "social/MR_FriendForm.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "support/Bytes.h"
#include "support/ShellFixture.h"
#include "trade/SM_MallForm.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CL_TalkMsgForm.h"

namespace {

using testsupport::Bytes;
using testsupport::ShellFixture;

std::string Le32(uint32_t v) {
  return Bytes{}.U32(v).b;
}

class SeamWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    Player = std::make_unique<TPlayer>();
    Player->Id = 4321;
    Player->Name = "me";
    SendGate = 1;
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
  }
  void TearDown() override {
    SendGate = 0;
    Player.reset();
    ShellFixture::TearDown();
  }

  std::vector<std::string> sent;
};

template <class Window>
std::function<void(bool)> Shows(Window& w) {
  return [&w](bool on) {
    ASSERT_TRUE(w);
    w->Visible = on;
  };
}

TEST_F(SeamWiring, EachSystemButtonWatchesItsWindow) {
  const struct {
    int32_t tag;
    std::function<void(bool)> show;
  } cases[] = {
      {1, Shows(Se_StatusInfoForm)}, {2, Shows(SM_EquipForm)}, {3, Shows(LH_MissionForm)},
      {4, Shows(MR_FriendForm)},     {5, Shows(MR_ArmyForm)},  {6, Shows(Se_TeamForm)},
      {7, Shows(Se_EmotiomForm)},    {8, Shows(SM_MallForm)},  {9, Shows(CL_Cheat)},
      {10, Shows(CY_OptionForm)},
  };
  ASSERT_TRUE(SysTemBarHooks.WindowShown);
  for (const auto& c : cases) {
    c.show(true);
    EXPECT_TRUE(SysTemBarHooks.WindowShown(c.tag)) << c.tag;
    c.show(false);
    EXPECT_FALSE(SysTemBarHooks.WindowShown(c.tag)) << c.tag;
  }
  EXPECT_FALSE(SysTemBarHooks.WindowShown(0));
  EXPECT_FALSE(SysTemBarHooks.WindowShown(11));
}

TEST_F(SeamWiring, TheStatusPanelAsksForANewLeaderOnlyAmongTheMembers) {
  Player->TeamMembers[1] = {4321, 0};
  const struct {
    int32_t target;
    bool asks;
  } cases[] = {{0, false}, {77, false}, {4321, true}};
  for (const auto& c : cases) {
    TeamQuestionBox->Hide();
    MainStatus->MenuTargetId = c.target;
    MainStatusHooks.AskNewLeader();
    EXPECT_EQ(TeamQuestionBox->Visible, c.asks) << c.target;
    if (c.asks) EXPECT_EQ(Se_TeamForm->NewLeaderId, c.target);
  }
}

TEST_F(SeamWiring, ARecruitingLineCarriesItsRoomIntoTheSystemLog) {
  // 2/16: four bytes skipped, line, activity, recruiter, sender, the name, then the stage.
  FConnect->RevMsg(2, Bytes{}.U8(16).U32(0).U32(3).U32(2).U32(2001).U32(2002).U16(3).Text("Ann").U32(11).b);
  const TChatLineData* line = SysMsgForm->MainList->LineData(SysMsgForm->MainList->LineCount() - 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->SenderId, 2002);
  EXPECT_EQ(line->SenderName, "Ann");
  EXPECT_EQ(line->Room, (TRoomValues{3, 2, 11, 2001}));
}

TEST_F(SeamWiring, FollowingARecruitingLineOpensTheRoomWindowAndJoins) {
  namespace ss = social_seams;
  EXPECT_FALSE(ss::NeighbourHooks.PartyRoomLevelOk(2, 999)) << "an unknown stage is refused";
  ss::NeighbourHooks.JoinPartyRoom(2, 11, 2001);
  EXPECT_EQ(PartyRoomManager->PendingActId, 2);
  EXPECT_EQ(PartyRoomManager->PendingStageNo, 11);
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x62\x04\x01", 3),
                                            std::string("\x62\x06", 2) + Le32(2001)}));
}

TEST_F(SeamWiring, ThePartyRoomReadsTheFriendsWindowAndShowsEquipment) {
  MR_FriendForm->Friends[2].Id = 55;
  MR_FriendForm->Friends[2].Name = "Bo";
  MR_FriendForm->Friends[1].Id = 54;
  MR_FriendForm->Friends[1].Name = "Al";
  MR_FriendForm->FriendTop = 2;
  MR_FriendForm->SelectTab(0);
  MR_FriendForm->MarkLine(1);
  EXPECT_EQ(PartyRoomHooks.InvitedFriendName(), "Bo");
  MR_FriendForm->List->ClearMark();
  EXPECT_EQ(PartyRoomHooks.InvitedFriendName(), "");

  MR_FriendForm->Visible = false;
  PartyRoomHooks.OpenFriends();
  EXPECT_TRUE(MR_FriendForm->Visible);
  EXPECT_EQ(MR_FriendForm->MainTab, 0);

  PartyRoomHooks.AskMemberEquipment(2001);
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x31\x01", 2) + Le32(2001)});
}

}  // namespace
