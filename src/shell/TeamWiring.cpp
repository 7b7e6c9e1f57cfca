/*
 * Joins the party manager to the network and to the code that asks things of it. Party messages
 * arrive as named routes and go to a TCY_TeamManage method with their text, while requests leave
 * through SendRequest as family 13. Other modules reach the manager and the player's navigation
 * through hooks that test the global when called. Some hooks hold the connection or its dispatcher
 * by reference, so it must outlive them.
 */
#include "shell/TeamWiring.h"

#include <string>

#include "characters/CY_TeamManage.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "characters/TeamSeams.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/Se_InputBar.h"
#include "login/LH_ChangeBranchForm.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/PeripheryHooks.h"

namespace cs = character_seams;

namespace {

void On(TDispatcher& routes, const char* name, void (TCY_TeamManage::*op)(std::string_view)) {
  // The method pointer is copied into the handler, but the manager is looked up for each message,
  // which is dropped when there is none.
  routes.Register(name, [op](const TRouteCall& call) {
    if (CY_TeamManage) (CY_TeamManage.get()->*op)(call.Text);
  });
}

void WireTeamRoutes(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  using T = TCY_TeamManage;
  routes.Register("TCY_TeamManage.MemberLeft", [](const TRouteCall& call) {
    if (!CY_TeamManage) return;
    // The role is read before MemberLeft, which can change it. A role going from 2 to 0 counts as
    // leaving and moves an input on channel 5 to channel 2; a role staying at 1, as when someone
    // else leaves, keeps the channel.
    const bool wasInParty = Player && Player->PartyRole != 0;
    CY_TeamManage->MemberLeft(call.Text);
    // Joining or leaving takes a chat input off the party channel.
    const bool inParty = Player && Player->PartyRole != 0;
    if (wasInParty != inParty && Se_InputBar && Se_InputBar->CurrentChannel == 5)
      Se_InputBar->SelectChannel(2);
    // The refresh comes after MemberLeft so the roster is redrawn from the new party, even when
    // the player's own membership did not change.
    cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  });
  On(routes, "TCY_TeamManage.MemberJoined", &T::MemberJoined);
  On(routes, "TCY_TeamManage.ApplyTeamList", &T::ApplyTeamList);
  On(routes, "TCY_TeamManage.InviteAnswered", &T::InviteAnswered);
  On(routes, "TCY_TeamManage.SetMarkers", &T::SetMarkers);
  On(routes, "TCY_TeamManage.ClearMarker", &T::ClearMarker);
  On(routes, "TCY_TeamManage.ShowJoinRefusal", &T::ShowJoinRefusal);
  On(routes, "TCY_TeamManage.LeaderChanged", &T::LeaderChanged);
  On(routes, "TCY_TeamManage.FightingGeneralChanged", &T::FightingGeneralChanged);
  On(routes, "TCY_TeamManage.MapNpcStateChanged", &T::MapNpcStateChanged);
  On(routes, "inline 13/2", &T::ShowPartnerBusy);
  routes.Register("inline 13/3", [](const TRouteCall& call) {
    // The join prompt keeps the server's answer, whoever it names.
    if (CY_TeamManage && CY_TeamManage->JoinAnswered(call.Text) && CY_AskTeamMenu)
      CY_AskTeamMenu->Answer = static_cast<uint8_t>(call.Text[1]);
  });
  On(routes, "inline 13/7", &T::MarkMember);
  On(routes, "inline 13/8", &T::UnmarkMember);
  // The roster window registers its refresh when it is built.
  cs::PlayerHooks.RefreshPartyWindow = [&routes] { routes.Call("TSe_TeamForm.RefreshRoster", TRouteCall{}); };
  cs::TeamHooks.SendRequest = [&connect](uint8_t sub, int32_t target) {
    // SedMsg takes no target, so the id travels through the connection's state and must be stored
    // before the call.
    connect.State.Team.ClickedId = target;
    connect.SedMsg(13, sub);
  };
}

void WireTeamSeams() {
  cs::OtherHooks.JoinClickedTeam = [] {
    if (CY_TeamManage) CY_TeamManage->JoinClickedTeam();
  };
  cs::OtherHooks.InviteClickedPlayer = [] {
    if (CY_TeamManage) CY_TeamManage->InviteClickedPlayer();
  };
  MsgBoxHooks.PartyMemberNotLeader = [] { return TCY_TeamManage::MemberNotLeader(); };
  player_seams::LifeHooks.LeaveParty = [] {
    if (CY_TeamManage) CY_TeamManage->ClearTeam(0);
  };
  reply_seams::Characters.ResetParty = [] {
    if (CY_TeamManage) CY_TeamManage->ResetLocalParty();
  };
  reply_seams::Characters.RemovePartyMember = [](int32_t id, int flag) {
    // Just flag 1 becomes true; 0 or 2 gives false. Unlike the route above, this hook does not
    // itself switch the chat channel or refresh the roster.
    if (CY_TeamManage) CY_TeamManage->MemberLeft(id, flag == 1);
  };
}

void WireNavigation() {
  player_seams::FrameHooks.NavigationStep = [] {
    if (Player) Player->NavigationStep();
  };
  // With no player there is nothing to hold back, so the answer is yes.
  cs::WorldHooks.CanMoveNow = [] { return !Player || Player->CanMoveNow(); };
  PeripheryHooks.StartNavigation = [](int32_t map, int32_t x, int32_t y) {
    // The map number is cut to 16 bits, so it must lie in 0 to 65535; 65537 would arrive as 1.
    if (Player) Player->StartNavigation(static_cast<uint16_t>(map), x, y, 0);
  };
  LineSwitchHooks.StopNavigation = [] {
    if (Player) Player->StopNavigation();
  };
}

}  // namespace

void WireTeam(TFConnect& connect) {
  WireTeamRoutes(connect);
  WireTeamSeams();
  WireNavigation();
}
