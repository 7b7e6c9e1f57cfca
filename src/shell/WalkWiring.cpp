#include "shell/WalkWiring.h"

#include <utility>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/SM_BuyVenderMenu.h"

namespace cs = character_seams;

namespace {

// What keeps the player from walking by click and by keys alike. The tick clears the fight flag on
// every frame of a round's playback: the player's own state tells whether he fights or watches. A
// following member goes where his leader walks; a vendor's buy window keeps the buyer at the stall.
bool MayWalk() {
  const bool buying = (SM_BuyVenderMenu && SM_BuyVenderMenu->Visible) ||
                      (MS_BuyFNpcVenderMenu && MS_BuyFNpcVenderMenu->Visible);
  return Player && FCtrl && FCtrl->InWorld && !FCtrl->FightFlag && Player->InFight == 0 &&
         Player->PartyRole != 2 && !buying && HumManage && HumManage->SceneReady;
}

}  // namespace

void WireWalkTargets(TFConnect& connect) {
  cs::WorldHooks.SendMessage = [&connect](uint8_t family, uint8_t sub) { connect.SedMsg(family, sub); };
  cs::CityHooks.BeyondLine = [](int32_t x, int32_t y, int32_t city, int32_t line) {
    return TFCtrl::BeyondCityWarLine(x, y, city, line);
  };
  auto& in = MainInputHooks;
  // The first rules; later wirings (the quiz) wrap them.
  if (!in.MayWalkByMouse) in.MayWalkByMouse = MayWalk;
  if (!in.MayWalkByKeys)
    in.MayWalkByKeys = [] {
      return MayWalk() && Player->MoveLock == 0 && !cs::Ask(cs::WorldHooks.EventRunning, false);
    };
  in.PlayerPosition = [] {
    return Player ? std::pair<int, int>{Player->MapX, Player->MapY} : std::pair<int, int>{};
  };
  in.WalkToward = [](int x, int y) {
    if (!Player) return;
    Player->TargetX = x;
    Player->TargetY = y;
    Player->WalkToTarget();
  };
  if (!in.PlayerPosing) in.PlayerPosing = [] { return Player && Player->Posing != 0; };
  in.TurnPoseToward = [](int x, int y) {
    if (Player) Player->TurnPoseToward(x, y);
  };
  in.PlayerProducing = [] { return Player && Player->ProductionJob != 0; };
  in.StopProduction = [] {
    if (Player) Player->StopProduction();
  };
}
