/*
 * Routes the general messages to the general manager. Each route passes its whole payload to one
 * method, and the manager is looked up when the message arrives, so messages that come before it
 * exists are dropped. One extra hook lets the bag code ask whether a general can be strengthened.
 */
#include "shell/RosterWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/FNpcManage.h"
#include "characters/PurseSeams.h"
#include "net/FConnect.h"

namespace cs = character_seams;

namespace {

// Accepts methods that take just the payload view. The view is handed straight on, so a method
// that keeps the data beyond the call should copy it.
void On(TDispatcher& routes, const char* name, void (TFNpcManage::*op)(std::string_view)) {
  routes.Register(name, [op](const TRouteCall& call) {
    if (FNpcManage) (FNpcManage.get()->*op)(call.Text);
  });
}

}  // namespace

void WireRoster(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  using T = TFNpcManage;
  // The string is the key the dispatcher finds the handler by, so renaming a method does not
  // rename its route; the two have to be changed with care.
  On(routes, "TFNpcManage.GeneralJoined", &T::GeneralJoined);
  On(routes, "TFNpcManage.GeneralLeft", &T::GeneralLeft);
  On(routes, "TFNpcManage.GeneralVitalityChanged", &T::GeneralVitalityChanged);
  On(routes, "TFNpcManage.ApplyGeneralLists", &T::ApplyGeneralLists);
  On(routes, "TFNpcManage.PlayersMounted", &T::PlayersMounted);
  On(routes, "TFNpcManage.PlayerDismounted", &T::PlayerDismounted);
  On(routes, "TFNpcManage.PlayerGeneralsChanged", &T::PlayerGeneralsChanged);
  On(routes, "TFNpcManage.RevInitFNpc", &T::RevInitFNpc);
  On(routes, "TFNpcManage.GeneralNameChanged", &T::GeneralNameChanged);
  On(routes, "TFNpcManage.GeneralSkillSlotsChanged", &T::GeneralSkillSlotsChanged);
  On(routes, "TFNpcManage.GeneralAuraChanged", &T::GeneralAuraChanged);
  On(routes, "TFNpcManage.GeneralAttrsChanged", &T::GeneralAttrsChanged);
  On(routes, "TFNpcManage.GeneralUpgradeStarChanged", &T::GeneralUpgradeStarChanged);
  On(routes, "TFNpcManage.ShowGeneralInfo", &T::ShowGeneralInfo);
  On(routes, "TFNpcManage.GeneralMaxVitalityChanged", &T::GeneralMaxVitalityChanged);
  On(routes, "TFNpcManage.GeneralBindChanged", &T::GeneralBindChanged);
  On(routes, "TFNpcManage.GeneralDateChanged", &T::GeneralDateChanged);
  On(routes, "TFNpcManage.FightingGeneralSet", &T::FightingGeneralSet);
  On(routes, "TFNpcManage.FightingGeneralCleared", &T::FightingGeneralCleared);
  On(routes, "TFNpcManage.GeneralRetiredChanged", &T::GeneralRetiredChanged);
  On(routes, "TFNpcManage.GeneralSkillsChanged", &T::GeneralSkillsChanged);
  // The check is a static method, so unlike the routes it needs no manager object and no null
  // test.
  purse_seams::BagHooks.CanStrengthenGeneral = [](uint16_t id) {
    return TFNpcManage::CanStrengthenGeneral(id);
  };
}
