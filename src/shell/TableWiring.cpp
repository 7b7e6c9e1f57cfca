#include "shell/TableWiring.h"

#include <string>

#include "characters/Player.h"
#include "net/Dispatcher.h"
#include "net/ReplySeams.h"
#include "net/SendSources.h"
#include "runtime/Big5Text.h"
#include "tables/FBlissBag.h"
#include "tables/FItem.h"
#include "tables/FSceneSet.h"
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
  reply_seams::Tables.SceneSetName = [](uint16_t sceneSet) {
    return FSceneSet ? FSceneSet->GetName(sceneSet) : std::string();
  };
  RoleCountHooks.PlayerName = [] { return Player ? Player->Name : std::string(); };
}

void WireTableSources(TSendSources& sources) {
  // 1/1 carries the item table's check value, so the server knows which table the client read.
  sources.ItemCheckValue = [] { return FItem ? FItem->CheckValue : int32_t{0}; };
}
