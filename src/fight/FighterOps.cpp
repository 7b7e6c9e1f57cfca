/*
 * Collects what fight skills and statuses add to the stats of the local player or one of his
 * generals. RecalcFightEffects finds the owner, fills a fresh table through AddSkillEffects,
 * stores it with the disarm flag and has the owner recalculate. Fighters with no such owner get
 * only their weapon flag updated.
 */
#include "fight/FighterOps.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightHum.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"

namespace fighter_ops {

namespace {

constexpr uint8_t kDisarm = 127;
constexpr uint32_t kEffectBlockAt[2] = {55, 74};

// An empty result means the fighter's stats are not kept here. A general must belong to the local
// player and still be in his list, where slot 0 means not found.
TStatsOwner OwnerOf(const TFightHum& F) {
  if (!Player) return {};
  if (F.Id == Player->Id) return {Player.get(), nullptr};
  if (F.Kind == kKindGeneral && F.OwnerId == Player->Id) {
    const int32_t slot = Player->FindGeneralById(F.Id);
    if (TFollowNpc* g = slot ? Player->General(slot) : nullptr) return {nullptr, g};
  }
  return {};
}

bool Holds(const TBaseStatus* S) {
  return S && S->Holds();
}

// WithRounds also demands rounds left. The weapon display asks with it, the stored disarm flag
// without, so an expired entry still in the list counts for the flag only.
bool FaintOfKind(const TFightHum& F, uint8_t Kind, bool WithRounds) {
  if (!F.FaintStatus) return false;
  for (const auto& e : F.FaintStatus->Faint)
    if (e.SkillId != 0 && e.StatusKind == Kind && (!WithRounds || e.RoundsLeft > 0)) return true;
  return false;
}

}  // namespace

void AddSkillEffects(uint16_t SkillId, uint8_t Level, const TStatsOwner& Owner, bool UseMax,
                     TEffectTable& Block) {
  if (!FSkill || !FStatusSkill || !Owner) return;
  const uint16_t record = FSkill->StatusRecord(SkillId);
  if (record == 0 || record >= FStatusSkill->Records.Capacity()) return;
  for (const uint32_t at : kEffectBlockAt) {
    const uint8_t* block = FStatusSkill->Records.Record(record) + at;
    const uint16_t code = static_cast<uint16_t>(block[0] | block[1] << 8);
    // The code indexes the table, so larger values are skipped: bytes 44 and 1 make 300 and add
    // nothing.
    if (code > 255) continue;
    const int32_t value = Owner.Player ? Owner.Player->StatusEffectValue(block, Level)
                                       : Owner.General->StatusEffectValue(block, Level);
    int32_t& slot = Block[code];
    slot = UseMax ? std::max(slot, value) : slot + value;
  }
}

void UpdateFaintFlag(TFightHum& F) {
  F.ShowWeapon = FaintOfKind(F, kDisarm, true) ? 0 : 1;
}

void RecalcFightEffects(TFightHum& F) {
  UpdateFaintFlag(F);
  const TStatsOwner owner = OwnerOf(F);
  if (!owner) return;
  TEffectTable block{};
  // Skills must come before the statuses, as they compete by maximum while statuses add up. Skills
  // of 5 and 8 and a status of 3 on one code give 11; with the status first, the maximum would
  // swallow it and leave 8.
  for (size_t i = 1; i < F.FightSkills.size(); ++i)
    if (F.FightSkills[i].SkillId != 0)
      AddSkillEffects(F.FightSkills[i].SkillId, F.FightSkills[i].Level, owner, true, block);
  const auto add = [&](const TBaseStatus* s) {
    if (Holds(s)) AddSkillEffects(s->SkillId, s->Level, owner, false, block);
  };
  const auto addList = [&](const TStrongFaintStatus::TList& list) {
    // Entries with no rounds left add nothing, even while they are still in the list.
    for (const auto& e : list)
      if (e.SkillId != 0 && e.RoundsLeft > 0) AddSkillEffects(e.SkillId, e.Level, owner, false, block);
  };
  add(F.Status2.get());
  if (F.FaintStatus) addList(F.FaintStatus->Strong);
  add(F.Status1.get());
  if (F.FaintStatus) addList(F.FaintStatus->Faint);
  for (const TBaseStatus* s : {F.Status3.get(), F.Status4.get(), F.Status5.get(), F.Status6.get()}) add(s);
  const uint8_t disarmed = FaintOfKind(F, kDisarm, false) ? 1 : 0;
  if (owner.Player) {
    owner.Player->FightEffects = block;
    owner.Player->FightStatus127 = disarmed;
    owner.Player->RecalcStats();
  } else {
    owner.General->FightEffects = block;
    owner.General->FightStatus127 = disarmed;
    owner.General->RecalcStats();
  }
}

void ClearFightEffects() {
  if (!Player) return;
  const auto clear = [](auto& owner) {
    owner.FightEffects.fill(0);
    if (owner.FightStatus127 == 0) return;
    owner.FightStatus127 = 0;
    owner.RecalcStats();
  };
  clear(*Player);
  if (TFollowNpc* g = Player->ActiveGeneral()) clear(*g);
}

int32_t FighterSkillSpCost(const TFightHum& F, uint16_t SkillId) {
  constexpr int32_t kCannot = 0xFFFF;
  if (!Player) return kCannot;
  switch (F.Kind) {
    case kKindPlayer:
      return Player->SkillSpCost(SkillId);
    case kKindGeneral: {
      const int32_t slot = Player->FindGeneralById(F.Id);
      // A general no longer in the player's list yields kCannot instead of a lookup on a null
      // pointer.
      const TFollowNpc* g = slot ? Player->General(slot) : nullptr;
      return g ? g->GeneralSkillSpCost(SkillId) : kCannot;
    }
    case 9:
      return 0;
    default:
      return kCannot;
  }
}

}  // namespace fighter_ops
