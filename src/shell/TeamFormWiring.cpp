/*
 * Puts the team roster window behind routes and hooks, so the system bar, the status menu, the
 * neighbour hooks and the fight reach it without holding it. Those handlers look the roster up
 * when they run and do nothing while it isn't built, so wiring may come before building. In the
 * other direction, TeamFormHooks gives the roster its texts and game state, with an empty or false
 * default where the source is absent.
 */
#include "shell/TeamFormWiring.h"

#include <functional>
#include <utility>

#include "characters/Player.h"
#include "fight/FightSeams.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_TeamForm.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "social/SocialSeams.h"
#include "tables/TextDataManager.h"
#include "widgets/WidgetHooks.h"

namespace {

TSe_TeamForm* Roster() {
  return Se_TeamForm.get();
}

// The roster asks whether that member of the player's party becomes the leader.
void AskNewLeader(int32_t id) {
  // Id 0 means no target: the status menu's hook passes it when MainStatus is absent.
  if (!Roster() || !Player || id == 0 || !Player->FindTeamMember(id)) return;
  Roster()->SelectedMember = Roster()->NewLeaderId = id;
  Roster()->HandOverLeader();
}

void AskLeaveTeam() {
  if (Roster()) Roster()->LeaveParty();
}

}  // namespace

void WireTeamForm(TFConnect& Connect) {
  Connect.Routes().Register("TSe_TeamForm.RefreshRoster", [](const TRouteCall&) {
    if (Roster()) Roster()->RefreshRoster();
  });
  SysTemBarHooks.ToggleTeam = [] {
    if (Roster()) Roster()->ToggleVisible();
  };
  MainStatusHooks.ToggleGeneralExp = [] {
    if (Roster()) Roster()->FosterButton();
  };
  // The earlier hook is kept and runs first; replacing it outright would stop hiding what it hid.
  auto hide = std::move(fight_seams::Hud.HideRosterAndStatus);
  fight_seams::Hud.HideRosterAndStatus = [hide] {
    if (hide) hide();
    if (Roster() && Roster()->Visible) Roster()->Hide();
  };
  social_seams::NeighbourHooks.AskChangeLeader = AskNewLeader;
  social_seams::NeighbourHooks.AskLeaveTeam = AskLeaveTeam;
  MainStatusHooks.AskNewLeader = [] { AskNewLeader(MainStatus ? MainStatus->MenuTargetId : 0); };
  MainStatusHooks.AskLeaveTeam = AskLeaveTeam;
  TeamFormHooks.PartyRoomVisible = [] {
    const auto& shown = social_seams::NeighbourHooks.PartyRoomWindowShown;
    return shown && shown();
  };
  TeamFormHooks.GameText = [](int32_t n) { return TextData ? TextData->GetText(n) : std::string(); };
  TeamFormHooks.SceneKind = [] { return WidgetHooks.CurrentSceneKind ? WidgetHooks.CurrentSceneKind() : 0; };
  TeamFormHooks.EventBusy = [] { return EventManage && EventManage->EventRunning; };
  TeamFormHooks.FallenInCityWar = [](int32_t slot) {
    // Slots 1 to 4 index the array as they are; slot 0 or 5 gives false.
    return Player && slot >= 1 && slot <= 4 && Player->FallenGenerals[size_t(slot)] != 0;
  };
}

TSe_Component* BuildTeamForm(TForm1&) {
  if (!Se_TeamForm) Se_TeamForm = std::make_unique<TSe_TeamForm>();
  // A repeated call keeps the existing window but hides it again.
  Se_TeamForm->Visible = false;
  return Se_TeamForm.get();
}

void FreeTeamForms() {
  Se_TeamForm.reset();
}
