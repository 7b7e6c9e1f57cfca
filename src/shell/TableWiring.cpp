#include "shell/TableWiring.h"

#include <string>

#include "characters/Player.h"
#include "net/Dispatcher.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "tables/FBlissBag.h"
#include "tables/RoleCountRd.h"

void WireTables(TDispatcher& routes) {
  routes.Register("TRoleCountRd.ShowGain", [](const TRouteCall& call) {
    if (RoleCountRd) RoleCountRd->ShowGain(call.Text);
  });
  routes.Register("inline 23/122", [](const TRouteCall& call) {
    if (FBlissBag) FBlissBag->ReceivePage(call.Text);
    // An open list shows the old page; it is rebuilt when opened again.
    if (BlissBagListHooks.IsShown && BlissBagListHooks.IsShown()) {
      if (BlissBagListHooks.Hide) BlissBagListHooks.Hide();
      if (reply_seams::MessageBox.ShowText) reply_seams::MessageBox.ShowText(B5("福袋物品更新中..."), 2000);
    }
  });
  RoleCountHooks.PlayerName = [] { return Player ? Player->Name : std::string(); };
}
