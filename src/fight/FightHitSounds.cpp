/*
 * Chooses and plays the sound for a hit on a place. TFightHum::PlayHitReaction looks up the latest
 * effect record for the place with FindEffect, then branches on its reaction and result to a fixed
 * sound, the skill's own sound, or one graded by damage. The skill's sound comes from the script
 * running in the actor's slot. When the record, script or sound name is missing, the plain hit
 * plays instead.
 */
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FightPlayback.h"
#include "fight/FightSeams.h"
#include "fight/SkillPlayer.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"

// The sound of a hit, chosen from what the round's effect record says happened on the place.

namespace fs = fight_seams;

namespace fight_playback {

namespace {

constexpr uint16_t kPlainAttack = 10000;
constexpr const char* kPlainHit = "sound\\WB0011.ogg";

void Play(const std::string& File) {
  fs::Call(fs::Shell.PlayEffect, File);
}

// The weapon kind of a hit: the item class of a player's or general's weapon, else the NPC
// record's weapon byte.
uint8_t WeaponKindOf(const TFightHum& Actor) {
  if (Actor.Kind == kKindPlayer || Actor.Kind == kKindGeneral) {
    const uint16_t item = Actor.Equip[6].ItemId();
    return item != 0 && FItem ? FItem->ItemClass(item) : 0;
  }
  // An id above 65535 becomes 0 before the cast, so it can't wrap onto another NPC: 65537 would
  // otherwise turn into id 1.
  const uint16_t npc = Actor.Id > 0 && Actor.Id <= 65535 ? static_cast<uint16_t>(Actor.Id) : 0;
  return npc && FNpc && FNpc->RecordIndex(npc) ? FNpc->Records.Byte(FNpc->RecordIndex(npc), 43) : 0;
}

}  // namespace

// Searches from the back, so the newest record for a place wins; Record is left untouched when
// nothing matches.
bool FindEffect(const TFightHum& Actor, uint8_t Column, uint8_t Row, TFightHum::TEffectRecord& Record) {
  for (auto it = Actor.PendingEffects.rbegin(); it != Actor.PendingEffects.rend(); ++it) {
    if (it->Column == Column && it->Row == Row) {
      Record = *it;
      return true;
    }
  }
  return false;
}

// A skill script's step names the sound of its skill; without a script the plain hit sounds.
void PlaySkillSound(const TFightHum& Actor, uint32_t SkillId) {
  if (SkillId >= 10002 && SkillId <= 10005) return Play(kPlainHit);
  const int slot = Actor.PickIndex;
  const TSkillPlayer* script = FightField && slot >= 0 && slot < TFightField::kSlots
                                   ? FightField->Attacks[static_cast<size_t>(slot)]->ScriptPlayer()
                                   : nullptr;
  if (script && !script->SoundName.empty()) return Play("sound\\" + script->SoundName + ".ogg");
  Play(kPlainHit);
}

// The first matching test wins, so their order matters. With MaxHP 1000 and HP 800, damage 1200
// from weapon kind 3 gives WB0005, 900 gives WB0010, 600 gives WB0009 and 500 the plain hit.
std::string HitSoundByDamage(int32_t HP, int32_t MaxHP, uint8_t WeaponKind, int64_t Damage) {
  if (WeaponKind >= 1 && WeaponKind <= 6 && Damage >= MaxHP) return "sound\\WB0005.ogg";
  if (Damage >= HP) return "sound\\WB0010.ogg";
  if (Damage > MaxHP / 2) return "sound\\WB0009.ogg";
  return kPlainHit;
}

bool SkillTargetsGroup(uint32_t SkillId) {
  // Larger ids are turned away first, because the cast below would cut them down to some other
  // skill's id.
  if (!FSkill || SkillId > 0xFFFF) return false;
  switch (FSkill->TargetKind(static_cast<uint16_t>(SkillId))) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 17:
    case 19:
      return true;
    default:
      return false;
  }
}

}  // namespace fight_playback

void TFightHum::PlayHitReaction(uint8_t TargetColumn, uint8_t TargetRow, uint8_t Mode) {
  namespace fp = fight_playback;
  TEffectRecord record;
  if (TargetColumn == 255 || TargetRow == 255 || !fp::FindEffect(*this, TargetColumn, TargetRow, record))
    return fs::Call(fs::Shell.PlayEffect, std::string(fp::kPlainHit));
  const int slot = FightField ? FightField->FighterAt(TargetColumn, TargetRow) : -1;
  const bool ownSound = fp::SkillTargetsGroup(record.SkillId) || Mode == 2;
  switch (record.Reaction) {
    case 1:
      // Reaction 1 makes no sound when the place is empty, while reaction 2 plays either way.
      if (slot < 0) return;
      return ownSound ? fp::PlaySkillSound(*this, record.SkillId) : fp::Play("sound\\WB0016.ogg");
    case 2:
      return ownSound ? fp::PlaySkillSound(*this, record.SkillId) : fp::Play("sound\\WB0019.ogg");
    case 0:
    case 3:
      break;
    default:
      return;
  }
  if (record.Result != 1 && record.Result != 3)
    return Mode == 2 ? fp::PlaySkillSound(*this, record.SkillId) : fp::Play("sound\\WB0019.ogg");
  if (record.SkillId != fp::kPlainAttack) return fp::PlaySkillSound(*this, record.SkillId);
  if (slot < 0) return fp::Play(fp::kPlainHit);
  const TFightHum& target = FightField->Fighter(slot);
  // The target's HP is read at this moment, so the choice depends on whether the damage has been
  // taken off yet.
  fp::Play(fp::HitSoundByDamage(target.HP, target.MaxHP, fp::WeaponKindOf(*this), record.Values[0]));
}
