#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SiegeSeams.h"
#include "fight/FightHum.h"

// A fighter's side in an army battle or a city war, taken from its army or its owner's army, and the
// look the city war gives troops and engines.

namespace cs = character_seams;

namespace {

bool OwnedKind(uint8_t Kind) {
  return Kind == 4 || Kind == 6 || Kind == 11 || Kind == 12 || Kind == 13 || Kind == 15;
}

// The player whose army decides: the figure itself for players, its owner for owned kinds.
const TBasePlayer* ArmyHolder(const THuman& Source, uint8_t Kind, int32_t OwnerId) {
  if (Kind == kKindLocalPlayer || Kind == kKindPlayer) return dynamic_cast<const TBasePlayer*>(&Source);
  if (!OwnedKind(Kind)) return nullptr;
  if (Player && OwnerId == Player->Id) return Player.get();
  if (!HumManage) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(OwnerId);
  return slot >= 1 && slot <= THumManage::kPlayers ? HumManage->Players[static_cast<size_t>(slot)].get()
                                                   : nullptr;
}

}  // namespace

void TFightHum::TakeWarSide(const THuman& Source, int32_t Owner) {
  WarSide = 0;
  if (!Player) return;
  const TBasePlayer* holder = ArmyHolder(Source, Kind, Owner);
  if (Player->ArmyBattleScene) {
    if (holder) WarSide = cs::Ask(cs::SiegeHooks.SideOfArmy, uint8_t{0}, holder->ArmyId);
    if (Kind == 19 && (Owner == 1 || Owner == 2)) WarSide = static_cast<uint8_t>(Owner);
    return;
  }
  if (!Player->CityWarOut) return;
  if (holder) WarSide = cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, holder->CityCamp, holder->ArmyId);
  if (Kind != 12 && Kind != 13) return;
  ShowShadow = 0;
  if (WarSide == 1) {
    DyeDigits[0] = 9;
    DyeDigits[1] = 1;
    DyeDigits[2] = 0;
  }
}
