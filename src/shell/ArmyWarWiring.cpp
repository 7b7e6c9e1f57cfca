/*
 * Connects the army war manager to the server's war messages, answers questions about sides and
 * war scenes through hooks, and builds and frees the war panel. War records and news need the
 * manager object and are dropped without it, while refusals and the scene test are static and work
 * at any time.
 */
#include "shell/ArmyWarWiring.h"

#include <memory>

#include "army/MR_BattleForm.h"
#include "army/OrganBattleManage.h"
#include "characters/CharacterSeams.h"
#include "characters/SiegeSeams.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"

namespace {

using B = TOrganBattleManage;

void RegisterMessages(TDispatcher& r) {
  const std::pair<const char*, void (B::*)(std::string_view)> members[] = {
      {"TOrganBattleManage.ReceiveWarNews", &B::ReceiveWarNews},
      {"TOrganBattleManage.ReceiveWarRecord", &B::ReceiveWarRecord},
      {"TOrganBattleManage.ReceiveHelpWarRecord", &B::ReceiveHelpWarRecord},
  };
  // The method pointer is copied, since the table ends with this function.
  for (const auto& [name, handler] : members)
    r.Register(name, [handler = handler](const TRouteCall& call) {
      if (OrganBattleManage) (OrganBattleManage.get()->*handler)(call.Text);
    });
  r.Register("TOrganBattleManage.ReceiveWarRefusal",
             [](const TRouteCall& call) { B::ReceiveWarRefusal(call.Text); });
}

void WireLookUps() {
  namespace cs = character_seams;
  cs::SiegeHooks.SideOfArmy = [](int32_t army) {
    // Without the manager, any army is reported as side 1.
    return OrganBattleManage ? OrganBattleManage->SideOfArmy(army) : uint8_t{1};
  };
  // Both hooks use the same test, so the figures' records and the scene change agree on what a war
  // scene is.
  cs::RecordHooks.IsWarScene = [](uint16_t scene) { return B::IsWarScene(scene); };
  reply_seams::Army.IsWarScene = [](uint16_t scene) { return B::IsWarScene(scene); };
}

}  // namespace

void WireArmyWar(TFConnect& Connect) {
  RegisterMessages(Connect.Routes());
  WireLookUps();
}

TSe_Component* BuildBattleForm(TForm1&) {
  if (!MR_BattleForm) MR_BattleForm = std::make_unique<TMR_BattleForm>();
  return MR_BattleForm.get();
}

void FreeBattleForm() {
  MR_BattleForm.reset();
}
