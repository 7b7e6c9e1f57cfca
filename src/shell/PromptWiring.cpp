/*
 * Creates the popup in which a map NPC offers to join, and connects it and two party prompts to
 * the code that triggers them. The hooks and routes look up the global windows when they run, so
 * they do nothing while a window is absent.
 */
#include "shell/PromptWiring.h"

#include <memory>

#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "characters/TeamSeams.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_FNpcTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "net/Dispatcher.h"
#include "map/EventSeams.h"
#include "net/FConnect.h"
#include "shell/MainInputHooks.h"

TSe_Component* BuildFNpcTeamMenu(TForm1&) {
  if (!CY_FNpcTeamMenu) CY_FNpcTeamMenu = std::make_unique<TCY_FNpcTeamMenu>();
  MainInputHooks.NpcTeamMenuOpen = [] { return CY_FNpcTeamMenu && CY_FNpcTeamMenu->Open == 1; };
  character_seams::TeamHooks.ClearPromptFlag = [] {
    if (CY_FNpcTeamMenu) CY_FNpcTeamMenu->Open = 0;
  };
  return CY_FNpcTeamMenu.get();
}

void FreePromptForms() {
  CY_FNpcTeamMenu.reset();
}

void WirePrompts(TFConnect& connect) {
  // A map NPC offered to join: only while the player has room for a general and none of his is it.
  event_engine_seams::Figures.OfferNpcJoin = [](int slot) {
    const TMapNpc* npc = MapNpcFigures ? MapNpcFigures->At(slot) : nullptr;
    // With four generals the offer is dropped without a word; the popup must also exist already.
    if (!npc || !Player || !CY_FNpcTeamMenu || Player->GeneralCount >= 4) return;
    // General slots count from 1, so the loop includes GeneralCount itself.
    for (int k = 1; k <= Player->GeneralCount; ++k)
      if (const TFollowNpc* g = Player->General(k); g && g->Id == npc->Id) return;
    CY_FNpcTeamMenu->Offer(npc->PickIndex, npc->Name);
  };
  TDispatcher& routes = connect.Routes();
  routes.Register("OnTeamJoinRequest", [](const TRouteCall& call) {
    if (CY_AskTeamMenu) CY_AskTeamMenu->OnTeamJoinRequest(call.Text);
  });
  routes.Register("OnTeamInvitation", [](const TRouteCall& call) {
    if (CY_InviteTeamMenu) CY_InviteTeamMenu->OnTeamInvitation(call.Text);
  });
}
