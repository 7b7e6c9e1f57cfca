/*
 * Routes the city and siege messages to the city manager and answers other modules' questions
 * about cities. Some handlers and look-ups are static and work without a CityManage object; the
 * rest test the pointer and drop the message or return a default. WireCities sets up both halves.
 */
#include "shell/CityWiring.h"

#include "army/ArmySeams.h"
#include "army/CityManage.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"

namespace {

using C = TCityManage;

void RegisterMessages(TDispatcher& r) {
  // These handlers change or read the manager's own data, so they need the object.
  const std::pair<const char*, void (C::*)(std::string_view)> members[] = {
      {"TCityManage.ReceiveSiegeRecord", &C::ReceiveSiegeRecord},
      {"TCityManage.ReceiveCityStates", &C::ReceiveCityStates},
      {"TCityManage.ReceiveGateDurability", &C::ReceiveGateDurability},
  };
  // The init-capture copies the member pointer into the route, so the route does not depend on
  // this local table.
  for (const auto& [name, handler] : members)
    r.Register(name, [handler = handler](const TRouteCall& call) {
      if (CityManage) (CityManage.get()->*handler)(call.Text);
    });
  const std::pair<const char*, void (*)(std::string_view)> statics[] = {
      {"TCityManage.ReceiveCityRefusal", &C::ReceiveCityRefusal},
      {"TCityManage.ReceiveSiegeBroadcast", &C::ReceiveSiegeBroadcast},
      {"TCityManage.ReceiveCityInfo", &C::ReceiveCityInfo},
      {"TCityManage.ReceiveCityWarPlayers", &C::ReceiveCityWarPlayers},
      {"TCityManage.ReceiveSiegeNews", &C::ReceiveSiegeNews},
      {"inline 41/10", &C::ShowEngineBounty},
  };
  // Static handlers run without any test of CityManage.
  for (const auto& [name, handler] : statics)
    r.Register(name, [handler = handler](const TRouteCall& call) { handler(call.Text); });
  r.Register("TCityManage.ShowCityOwners", [](const TRouteCall&) {
    if (CityManage) CityManage->ShowCityOwners();
  });
}

void WireLookUps() {
  namespace cs = character_seams;
  cs::CityHooks.CityOfScene = [](uint16_t scene, uint8_t kind) { return C::CityOfScene(scene, kind); };
  cs::CityHooks.WarSideOf = [](uint8_t camp, int32_t army) {
    // The default is 1, not 0 as in most look-ups here.
    return CityManage ? CityManage->WarSideOf(camp, army) : uint8_t{1};
  };
  // The gate byte of a city is the byte its 41/5 entry carries first.
  cs::CityHooks.GateByte = [](uint8_t city) {
    // Cities count from 1 to kCities inclusive, so 0 and anything above kCities give 0 instead of
    // reading outside the array.
    return CityManage && city >= 1 && city <= C::kCities ? CityManage->Cities[city].CityByte : uint8_t{0};
  };
  cs::PromptHooks.CityOwnedByPlayerArmy = [](uint8_t city) {
    // ArmyId 0 means no army, and such a player owns no city.
    return CityManage && Player && Player->ArmyId != 0 && CityManage->IsOwnCity(city);
  };
  army_seams::ShellHooks.IsCityScene = [](uint16_t scene) {
    // CityOfScene returns 0 for a scene that belongs to no city.
    return C::CityOfScene(scene, C::kAnyScene) != 0;
  };
  army_seams::ShellHooks.OwnedCityCount = [] { return CityManage ? CityManage->OwnedCityCount() : 0; };
  reply_seams::Army.CityOfScene = [](uint32_t scene, int kind) {
    // The scene is cut to 16 bits and the kind to 8: scene 65537 would be looked up as 1.
    return int{C::CityOfScene(uint16_t(scene), uint8_t(kind))};
  };
}

}  // namespace

void WireCities(TFConnect& Connect) {
  RegisterMessages(Connect.Routes());
  WireLookUps();
}
