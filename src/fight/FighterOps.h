#pragma once
#include <cstdint>

#include "tables/CalcCharacter.h"

class TFightHum;
class TPlayer;
class TFollowNpc;

// The fight's share in the stats of the player and his general, and small look-ups on fighters.
namespace fighter_ops {

// Whose stats a fighter's fight effects go to: the local player or one of his generals.
struct TStatsOwner {
  TPlayer* Player = nullptr;
  TFollowNpc* General = nullptr;
  explicit operator bool() const { return Player || General; }
};

// The two effect entries of a skill's status record at a level, into Block by maximum (UseMax)
// or by sum.
void AddSkillEffects(uint16_t SkillId, uint8_t Level, const TStatsOwner& Owner, bool UseMax,
                     TEffectTable& Block);
// The disarm status (kind 127) hides the fighter's weapon.
void UpdateFaintFlag(TFightHum& Fighter);
// Rebuilds the fight effects of the local player or his general from the fighter's fight skills
// and statuses, and lets the stat calculator take them in.
void RecalcFightEffects(TFightHum& Fighter);
// The fight's end: the player's and his current general's fight effects go; a disarm is lifted.
void ClearFightEffects();
// The SP a skill costs the fighter; 0xFFFF when it cannot be paid at all.
int32_t FighterSkillSpCost(const TFightHum& Fighter, uint16_t SkillId);

}  // namespace fighter_ops
