#include "shell/PromptWiring.h"

#include <memory>

#include "characters/TeamSeams.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_FNpcTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "net/Dispatcher.h"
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
  TDispatcher& routes = connect.Routes();
  routes.Register("OnTeamJoinRequest", [](const TRouteCall& call) {
    if (CY_AskTeamMenu) CY_AskTeamMenu->OnTeamJoinRequest(call.Text);
  });
  routes.Register("OnTeamInvitation", [](const TRouteCall& call) {
    if (CY_InviteTeamMenu) CY_InviteTeamMenu->OnTeamInvitation(call.Text);
  });
}
