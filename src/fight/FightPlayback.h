#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "fight/FightHum.h"

// The effects of a round on the fighters: the records 50/1 gives each actor, applied a portion at
// a time when its action reaches a place, with the numbers that rise and the deaths they cause.
namespace fight_playback {

// Reads Count effect records from the tail of a 50/1 action into the actor's pending list.
void AddEffect(TFightHum& Fighter, uint16_t SkillId, int Count, std::string_view Tail);
// One hit of the actor's action on a place; true when the target played Action.
bool PlayEffectsOn(TFightHum& Actor, uint8_t Column, uint8_t Row, uint8_t Hits, uint8_t Action);
// Everything still pending of the actor, at the end of its action.
void FlushEffects(TFightHum& Actor, uint8_t Hits);
// A number or word rising from the fighter (style 3) or arcing off it (style 4).
void AddFighterNumber(TFightHum& Fighter, const std::string& Text, uint8_t Style, uint8_t Large,
                      uint8_t Colour, int32_t EndX, int32_t EndY);
void ChangeAttr(TFightHum& Fighter, uint8_t Code, uint8_t Negative, uint32_t Amount);

// The hit sounds: the newest pending record of the actor for a place, a skill's own sound, the
// plain attack's sound by the damage it does, and the skills aimed at the own side.
bool FindEffect(const TFightHum& Actor, uint8_t Column, uint8_t Row, TFightHum::TEffectRecord& Record);
void PlaySkillSound(const TFightHum& Actor, uint32_t SkillId);
std::string HitSoundByDamage(int32_t HP, int32_t MaxHP, uint8_t WeaponKind, int64_t Damage);
bool SkillTargetsGroup(uint32_t SkillId);

}  // namespace fight_playback
