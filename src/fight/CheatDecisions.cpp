// What auto-play does on its own: flight, fight commands, the wander walk, the booster, the weapon
// and the repairs.
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightField.h"
#include "fight/FighterOps.h"
#include "hud/HotKeyImage.h"
#include "items/ThingData.h"
#include "runtime/SeamCall.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"

namespace {

using seam_call::Ask;
using seam_call::Run;

// Null without a fight, with an index out of range or with an empty slot. A non-null result also
// proves that FightField is set, which callers rely on when they use it unchecked.
TFightHum* Acting() {
  if (!FightField) return nullptr;
  const int acting = FightField->ActingIndex;
  if (acting < 0 || acting >= TFightField::kSlots || !FightField->Fighters[size_t(acting)]) return nullptr;
  return &FightField->Fighter(acting);
}

bool InFight() {
  return FightField && Player && Player->InFight != 0 && Player->InFight != 4;
}

uint8_t EnemySide(const TFightHum& F) {
  return F.Side == 1 ? 2 : 1;
}

// Index 0 counts as not found. A true result also proves that FSkill is set, so this must be asked
// before CastKind, which checks neither.
bool SkillKnown(uint16_t Id) {
  return FSkill && Id != 0 && FSkill->RecordIndex(Id) > 0;
}

uint16_t CastKind(uint16_t Id) {
  return FSkill->Records.Word(FSkill->RecordIndex(Id), 28);
}

bool InPartyNotLeader() {
  return Player && Player->TeamLeaderId != 0 && Player->TeamLeaderId != Player->Id;
}

// The weapon sub-class of each job 1..4.
uint8_t WeaponSubClass(uint8_t Job) {
  static constexpr uint8_t kSub[5] = {0, 2, 6, 4, 3};
  return Job >= 1 && Job <= 4 ? kSub[Job] : 0;
}

constexpr size_t kWeaponPosition = 6;

}  // namespace

// ---- Safety -----------------------------------------------------------------------------------

bool TCL_CheatSafe::HpAtOrBelow(int64_t Hp, int64_t MaxHp, uint8_t Percent) {
  if (MaxHp == 0) return false;
  // With 30 percent, 309 of 1000 gives 30 and holds, while 310 gives 31 and does not.
  return Hp * 100 / MaxHp <= Percent;
}

void TCL_CheatSafe::Flee() {
  TFightHum* f = Acting();
  if (!f) return;
  // The command has to be chosen before it is confirmed; its target is the acting fighter itself.
  FightField->ChooseSkill(10003);
  f->ConfirmActionTarget();
}

bool TCL_CheatSafe::FleeOnLevelGap() {
  if (!InFight() || !Cheat.Settings.Safe(5) || !FightField->Fighters[0]) return false;
  // Fighter 0 tells which side is the player's own. Sides are 1 and 2, so 3 minus one gives the
  // other.
  const uint8_t enemy = uint8_t(3 - FightField->Fighter(0).Side);
  // The setting is a list index, so 4 means a gap of 5: at level 50 the flight starts when the
  // highest enemy level is 55, not 54.
  const int gap = Cheat.Settings.Safe(6) + 1;
  if (FightField->HighestLevelOfSide(enemy) - int(Player->Level) < gap) return false;
  Flee();
  return true;
}

// The player's HP counts on the general's turn too, so a player low on HP makes the general flee
// as well. The general's own HP counts only when the general acts.
bool TCL_CheatSafe::FleeOnLowHp() {
  const TFightHum* f = Acting();
  if (!f || f->Kind == 9 || !Player) return false;
  const TCheatSettings& s = Cheat.Settings;
  bool flee =
      s.Safe(7) && HpAtOrBelow(Player->GetAttr(kAttrHP, 0), Player->GetAttr(kAttrMaxHP, 0), s.Safe(8));
  const TFollowNpc* general = Player->ActiveGeneral();
  if (s.Safe(9) && general && f->Kind == kKindGeneral)
    flee = flee || HpAtOrBelow(general->GetAttr(kAttrHP, 0), general->GetAttr(kAttrMaxHP, 0), s.Safe(10));
  if (flee) Flee();
  return flee;
}

bool TCL_CheatSafe::Decide() {
  return FleeOnLevelGap() || FleeOnLowHp();
}

// ---- Fight decisions --------------------------------------------------------------------------

bool TCL_CheatFight::ConditionHolds(uint8_t Kind, uint8_t N) const {
  const TFightHum* f = Acting();
  if (!f) return false;
  // Kind 1 holds in the first round, kind 2 when more than N enemies live, so N = 3 needs four,
  // and kind 3 whenever a fighter is acting.
  switch (Kind) {
    case 1:
      return f->RoundsFought == 1;
    case 2:
      return FightField->CountLivingOfSide(EnemySide(*f)) > N;
    case 3:
      return true;
    default:
      return false;
  }
}

// Tells whether a sealed fighter has to defend. It tests the slots by the same conditions and in
// the same order as DecideAction, and returns false once one that is due holds a known skill of
// cast kind 2. A fighter that is not sealed gets false at once.
bool TCL_CheatFight::MustDefendWhileSealed(bool General) const {
  const TFightHum* f = Acting();
  if (!f || !f->IsSkillSealed()) return false;
  const TCheatSettings& s = Cheat.Settings;
  auto castable = [&](size_t Field) {
    const uint16_t id = s.RoleWord(General, Field + 2);
    return s.Role(General, Field) && s.Role(General, Field + 1) == THotKeyImage::kSkill && SkillKnown(id) &&
           CastKind(id) == 2;
  };
  const uint8_t n = s.Role(General, TCheatSettings::CountN);
  if (castable(TCheatSettings::SlotA) && ConditionHolds(1, 0)) return false;
  if (castable(TCheatSettings::SlotC) && s.RoleWord(General, TCheatSettings::SlotC + 2) > 0 &&
      ConditionHolds(2, n))
    return false;
  if (castable(TCheatSettings::SlotB) && ConditionHolds(3, 0)) return false;
  return true;
}

// Finds the fighter slot to confirm a skill on. The first group of target kinds picks a living
// enemy, the second the acting fighter itself. Too little SP, cast kind 3 and content other than a
// known skill give -1.
int32_t TCL_CheatFight::PickSkillTarget(uint8_t Kind, uint16_t SkillId) const {
  const TFightHum* f = Acting();
  if (!f || Kind != THotKeyImage::kSkill || !SkillKnown(SkillId)) return -1;
  if (f->GetAttr(kAttrSP, 0) < fighter_ops::FighterSkillSpCost(*f, SkillId)) return -1;
  if (CastKind(SkillId) == 3) return -1;
  switch (FSkill->TargetKind(SkillId)) {
    case 1:
    case 2:
    case 3:
    case 15:
    case 20: {
      const uint8_t slot = FightField->NthLivingOfSide(EnemySide(*f), 2);
      // A search result of 0 means no enemy here; passed on unchanged, callers would take it for
      // fighter 0.
      return slot == 0 ? -1 : slot;
    }
    case 4:
    case 6:
    case 7:
    case 12:
    case 17:
    case 19:
    case 21:
    case 22:
    case 23:
    case 25:
      return FightField->ActingIndex;
    default:
      return -1;
  }
}

bool TCL_CheatFight::CommandOn(TFightHum& Target, uint16_t SkillId) {
  FightField->ChooseSkill(SkillId);
  Target.ConfirmActionTarget();
  return true;
}

// Slot is the byte offset of a slot record (SlotA, SlotB, SlotC), not an index from 0 to 2. On
// false nothing has been commanded, so the caller may try the next one.
bool TCL_CheatFight::TrySlot(bool General, size_t Slot) {
  const TCheatSettings& s = Cheat.Settings;
  if (!s.Role(General, Slot)) return false;
  const uint8_t kind = s.Role(General, Slot + 1);
  const uint16_t id = s.RoleWord(General, Slot + 2);
  const int32_t target = PickSkillTarget(kind, id);
  if (target < 0 || !FightField->Fighters[size_t(target)]) return false;
  return CommandOn(FightField->Fighter(target), id);
}

void TCL_CheatFight::DecideAction() {
  TFightHum* f = Acting();
  if (!f) return;
  bool general = false;
  // Kind 9 acts by the player's record; kinds other than these three are left alone.
  if (f->Kind == kKindGeneral) {
    general = true;
  } else if (f->Kind != kKindPlayer && f->Kind != 9) {
    return;
  }
  const TCheatSettings& s = Cheat.Settings;
  const uint8_t mode = s.Role(general, TCheatSettings::Mode);
  if (mode == 0) return;
  if (mode == 2 || (mode == 1 && MustDefendWhileSealed(general))) {
    CommandOn(*f, kDefend);
    return;
  }
  if (mode != 1) return;
  // The first slot that is due and usable wins, in the order A, C, B. B has no condition of its
  // own, so trying it before C would hide C whenever B works.
  if (ConditionHolds(1, 0) && TrySlot(general, TCheatSettings::SlotA)) return;
  if (ConditionHolds(2, s.Role(general, TCheatSettings::CountN)) && TrySlot(general, TCheatSettings::SlotC))
    return;
  if (ConditionHolds(3, 0) && TrySlot(general, TCheatSettings::SlotB)) return;
  // The plain attack uses the same target search, so 10000 must be a known skill too. Without a
  // target the turn gets no command.
  const int32_t target = PickSkillTarget(THotKeyImage::kSkill, kAttack);
  if (target >= 0 && FightField->Fighters[size_t(target)]) CommandOn(FightField->Fighter(target), kAttack);
}

// ---- Map --------------------------------------------------------------------------------------

void TCL_CheatFight::WalkToward(int32_t MapX, int32_t MapY) {
  // The hook takes screen coordinates: map x 500 with the view starting at 300 becomes 200.
  const int32_t x = MapX - Ask(CheatHooks.ViewOriginX, int32_t{0});
  const int32_t y = MapY - Ask(CheatHooks.ViewOriginY, int32_t{0});
  Run(CheatHooks.WalkTowardScreen, x, y);
}

void TCL_CheatFight::SetAnchorPoint(int32_t X, int32_t Y) {
  if (InPartyNotLeader()) return;
  // Two nonzero coordinates only set the anchor. Otherwise the player's own place becomes the
  // anchor and the first leg starts at once; phase 2 and the offset -100, -100 must agree with the
  // table in WanderStep.
  if (X != 0 && Y != 0) {
    AnchorX = X;
    AnchorY = Y;
    WanderPhase = 0;
    return;
  }
  if (Cheat.Settings.MapMode() != 1 || !Player) return;
  AnchorX = Player->MapX;
  AnchorY = Player->MapY;
  WanderPhase = 2;
  WalkToward(AnchorX - 100, AnchorY - 100);
}

void TCL_CheatFight::WanderStep() {
  static constexpr int32_t kOffsets[9][2] = {{0, 0}, {0, 0},      {-100, -100}, {-200, 0}, {-100, 100},
                                             {0, 0}, {100, -100}, {200, 0},     {100, 100}};
  if (Cheat.Settings.MapMode() != 1 || !Player || InPartyNotLeader()) return;
  if (Player->MapX != Player->TargetX || Player->MapY != Player->TargetY) return;  // still walking
  if (WanderPhase == 0) {
    if ((Player->MapX == AnchorX && Player->MapY == AnchorY) ||
        (Player->MapX == Player->TargetX && Player->MapY == Player->TargetY))
      WanderPhase = 1;
    return;
  }
  // Phases run 1 to 8 and back to 1, tracing a loop left of the anchor (2 to 4) and one right of
  // it (6 to 8), with 5 and 1 at the anchor. From an anchor at (1000, 800), phase 3 walks to (800,
  // 800).
  WanderPhase = uint8_t(WanderPhase % 8 + 1);
  WalkToward(AnchorX + kOffsets[WanderPhase][0], AnchorY + kOffsets[WanderPhase][1]);
}

// ---- After a fight ----------------------------------------------------------------------------

void TCL_CheatFight::UseExpBooster() {
  if (!Cheat.Settings.Fight(2) || !Player || !FItem || Ask(CheatHooks.ActiveBoosterId, uint16_t{0}) != 0)
    return;
  for (uint8_t slot = 1; slot <= 25; ++slot) {
    const uint16_t id = Player->BagItems[slot].ItemId();
    if (id == 0 || FItem->ItemClass(id) != 38 || FItem->ItemSubClass(id) != 13) continue;
    Cheat.LogEvent(1, FItem->GetName(id), "", 1);
    Run(CheatHooks.UseItem, slot);
    return;
  }
}

void TCL_CheatFight::ReplaceBrokenWeapon() {
  if (!Player || !FItem) return;
  std::array<uint16_t, 26> ids{};
  // The ids are copied so that a slot used for the player can be struck out; the general, served
  // second, is then not given the same weapon.
  for (size_t slot = 1; slot <= 25; ++slot) ids[slot] = Player->BagItems[slot].ItemId();
  auto replace = [&](const THuman& Owner, uint8_t Job, uint16_t Level, uint8_t OwnerCode) {
    if (Owner.Equip[kWeaponPosition].ItemId() != 0) return;
    const uint8_t sub = WeaponSubClass(Job);
    for (uint8_t slot = 1; slot <= 25; ++slot) {
      const uint16_t id = ids[slot];
      if (id == 0 || sub == 0 || FItem->ItemClass(id) != 1 || FItem->ItemSubClass(id) != sub ||
          FItem->RequiredLevel(id) > Level)
        continue;
      Cheat.LogEvent(3, FItem->GetName(id), "", 0);
      Run(CheatHooks.EquipFromBag, slot, OwnerCode);
      ids[slot] = 0;
      return;
    }
  };
  const TCheatSettings& s = Cheat.Settings;
  if (s.Role(false, TCheatSettings::ReplaceWeapon)) replace(*Player, Player->Profession, Player->Level, 0);
  const TFollowNpc* general = Player->ActiveGeneral();
  if (s.Role(true, TCheatSettings::ReplaceWeapon) && general) {
    const uint8_t job = FNpc ? FNpc->GetJob(general->NpcNo) : 0;
    replace(*general, job, general->Level, uint8_t(general->OwnerSlot));
  }
}

void TCL_CheatFix::RepairAll() {
  const TCheatSettings& s = Cheat.Settings;
  if (!Player || !FItem || (!s.FixByte(false, 0) && !s.FixByte(true, 0))) return;
  // The counts are shared by both owners and lowered with each repair, so together they use no
  // more items than the bag held at the start.
  std::array<int32_t, 26> counts{};
  for (size_t slot = 1; slot <= 25; ++slot) {
    const uint16_t id = Player->BagItems[slot].ItemId();
    if (id != 0 && FItem->ItemClass(id) == 38 && FItem->ItemSubClass(id) == 10)
      counts[slot] = Player->BagItems[slot].Count();
  }
  // RepairOwner sets this when it ends auto-play, and the general's repairs are then skipped.
  Stopped = false;
  if (s.FixByte(false, 0)) RepairOwner(*Player, false, counts);
  const TFollowNpc* general = Player->ActiveGeneral();
  if (general && s.FixByte(true, 0) && !Stopped) RepairOwner(*general, true, counts);
}

void TCL_CheatFix::RepairOwner(const THuman& Owner, bool General, std::array<int32_t, 26>& Counts) {
  const TCheatSettings& s = Cheat.Settings;
  const bool oneForAll = s.FixByte(General, 29) != 0;
  if (oneForAll && s.FixWord(General, 30) == 0) return;
  uint8_t ownerCode = 0;
  if (Owner.Kind == kKindLocalPlayer || Owner.Kind == 1) ownerCode = 1;
  if (Owner.Kind == kKindGeneral || Owner.Kind == 14) ownerCode = 3;
  if (ownerCode == 0) return;
  for (int position = 1; position <= 13; ++position) {
    if (position == 8) continue;
    const TEquip& piece = Owner.Equip[size_t(position)];
    const uint16_t pieceId = piece.ItemId();
    if (pieceId == 0) continue;
    const auto& r = piece.Record;
    // The low byte comes first: 0x2C, 0x01 is 300.
    const uint16_t maxDurability =
        uint16_t(r[thing_data::kDurabilityMax] | r[thing_data::kDurabilityMax + 1] << 8);
    const uint16_t durability = uint16_t(r[thing_data::kDurability] | r[thing_data::kDurability + 1] << 8);
    // Only a piece worn down to 0 is repaired, and only if its maximum is above 10 and flag bit 0
    // is clear.
    if (durability != 0 || maxDurability <= 10 || (r[thing_data::kThingFlags] & 1)) continue;
    const uint16_t item = oneForAll ? s.FixWord(General, 30) : s.RepairItem(General, position);
    if (item == 0) continue;
    uint8_t found = 0;
    for (uint8_t slot = 1; slot <= 25 && !found; ++slot)
      if (Counts[slot] > 0 && Player->BagItems[slot].ItemId() == item) found = slot;
    if (found) {
      Run(CheatHooks.Repair, found, uint8_t(position), ownerCode, Player->FightingGeneralSlot);
      Cheat.LogEvent(2, FItem->GetName(item), FItem->GetName(pieceId), 0);
      --Counts[found];
      continue;
    }
    // No repair item is left. The scroll is tested last, so it is not tried unless the engine is
    // idle and switch 4 is on, and auto-play stops only if using it succeeded. Either way this
    // owner's remaining positions are skipped.
    if (Ask(CheatHooks.EventEngineIdle, true) && Cheat.Settings.Safe(4) && Cheat.UseTownScroll()) {
      Stopped = true;
      Cheat.StopWithReason(5);
    }
    return;
  }
}
