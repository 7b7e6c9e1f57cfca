/*
 * Leads the player through the commands of a fight round, one own fighter at a time. ActingIndex
 * is the shared state: BeginCommandPhase starts it at slot 0, NextActingFighter moves it up to the
 * next fighter able to act, and -1 means that nobody is choosing. ChooseSkill and ChooseItem store
 * the choice on the acting fighter and do not move on to the next one. TickCountdown, driven by
 * the clock, ends the choosing when time runs out, and RunAutoAttack fills in plain attacks while
 * auto-attack is on.
 */
#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/ShortString.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

// The command phase: who acts, the countdown and the choice of each own fighter's command.

namespace fs = fight_seams;
namespace fc = fight_chance;

namespace {

constexpr uint8_t kWatching = 4;
// What a byte holding 0 becomes when counted down once more, so a countdown that runs out switches
// itself off.
constexpr uint8_t kHidden = 255;
constexpr uint16_t kPlainAttack = 10000, kCapture = 10001, kDefend = 10002, kEscape = 10003, kInspect = 11002;
constexpr uint16_t kBloodSkill = 15044;

bool PlayerWatches() {
  return Player && Player->InFight == kWatching;
}
bool Inspecting() {
  return FightManage && FightManage->InspectMode;
}
void Cursor(int32_t Kind) {
  if (MouseInfo) MouseInfo->SetGameCursor(Kind);
}
void Box(const char* Utf8, int32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Ms, false, false);
}
bool Stunned(const TFightHum& F) {
  // A kind from 1 to 25 in Status1 counts, or a status of kind 234; without the table the first
  // test sees kind 0 and fails.
  const uint8_t kind =
      F.Status1 && F.Status1->Holds() && FStatusSkill ? FStatusSkill->StatusKind(F.Status1->SkillId) : 0;
  return (kind >= 1 && kind <= 25) || F.HasStatusKind(234) != 0;
}

// A weapon a skill needs: its sub-class and the texts for a missing and a broken one.
struct TWeaponNeed {
  uint8_t SubClass;
  const char* Missing;
  const char* Broken;
};
const TWeaponNeed* WeaponNeed(uint8_t Kind) {
  static const TWeaponNeed kScroll{4, "使用屬性攻擊需裝備竹簡", "您的竹簡壞掉了"};
  static const TWeaponNeed kBow{2, "弓技需裝備弓", "您的弓壞掉了"};
  static const TWeaponNeed kBox{3, "針技、毒技需裝備藥箱", "您的藥箱壞掉了"};
  static const TWeaponNeed kHidden{6, "使用暗器攻擊需裝備暗器", "您的暗器壞掉了"};
  if (Kind >= 1 && Kind <= 4) return &kScroll;
  if (Kind == 7) return &kBow;
  if (Kind == 9 || Kind == 10) return &kBox;
  if (Kind == 11) return &kHidden;
  return nullptr;
}

}  // namespace

// True when the skill can be used with the weapon in the owner's weapon slot.
bool CheckSkillWeapon(uint16_t SkillId, const TEquip& Weapon) {
  const TWeaponNeed* need = FSkill ? WeaponNeed(FSkill->WeaponKind(SkillId)) : nullptr;
  if (!need) return true;
  const uint16_t item = Weapon.ItemId();
  // An empty slot is item 0 and never fits, so it gets the text for a missing weapon. Fit is
  // tested before durability, so a broken weapon of the wrong sub-class is reported as missing.
  const bool fits =
      item != 0 && FItem && FItem->ItemClass(item) == 1 && FItem->ItemSubClass(item) == need->SubClass;
  const uint16_t durability = static_cast<uint16_t>(Weapon.Record[5] | Weapon.Record[6] << 8);
  const char* refusal = !fits                     ? need->Missing
                        : durability == 0         ? need->Broken
                        : (Weapon.Record[26] & 1) ? need->Missing
                                                  : nullptr;
  if (!refusal) return true;
  Box(refusal, 2000);
  return false;
}

TFightHum* TFightField::ActingFighter() {
  return ActingIndex >= 0 && ActingIndex < kSlots ? &Fighter(ActingIndex) : nullptr;
}

void TFightField::CursorForCommand(uint16_t Skill) {
  if (Inspecting()) return;
  Cursor(Skill == kPlainAttack ? 6 : Skill == kCapture ? 8 : 7);
}

void TFightField::BeginCommandPhase() {
  ResetAllActions();
  const uint32_t now = fc::Ticks();
  // The marks run on a countdown of their own, set before the early returns, so a watcher has it
  // too.
  MarkCountdown = TurnSeconds;
  MarkCountdownTime = now;
  ShowMarks = 0;
  for (auto& f : Fighters) f->WaitingForRound = f->CommandSent = f->Ready = 0;
  ActingIndex = 0;
  if (PlayerWatches()) {
    Cursor(Inspecting() ? 3 : 6);
    return;
  }
  TFightHum& own = Fighter(0);
  if (own.HP == 0) {
    own.CommandSent = 1;
    NextActingFighter();
    if (ActingIndex < 0) return;
  }
  TFightHum& acting = Fighter(ActingIndex);
  if (Stunned(acting)) {
    acting.CommandSent = 1;
    NextActingFighter();
  } else {
    BeginActingChoice();
  }
  // With nobody to command the phase stops here: the countdown is not restarted, RoundsFought
  // stays as it is and RoundStart is not called.
  if (ActingIndex < 0) return;
  Countdown = TurnSeconds;
  CountdownTime = now;
  CursorForCommand(Fighter(ActingIndex).ChosenSkill);
  if (FightKind == 2 || FightKind == 7) ActingIndex = -1;
  RunAutoAttack();
  for (auto& f : Fighters) ++f->RoundsFought;
  fs::Call(fs::AutoPlay.RoundStart);
}

void TFightField::TickCountdown() {
  const uint32_t now = fc::Ticks();
  // The unsigned difference stays right when the tick counter wraps.
  if (Countdown != kHidden && now - CountdownTime >= 1000) {
    --Countdown;
    CountdownTime = now;
    // Sounds on the steps that land on 9 down to 0; the step after 0 gives 255, which is silent
    // and ends the choice.
    if (Countdown <= 9) fs::Call(fs::Shell.PlayEffect, std::string("sound\\WA0008.ogg"));
    if (Countdown == kHidden) ClearActingFighter();
  }
  if (MarkCountdown != kHidden && now - MarkCountdownTime >= 1000) {
    --MarkCountdown;
    MarkCountdownTime = now;
    if (MarkCountdown == 10) ShowMarks = 1;
    if (MarkCountdown == kHidden) ShowMarks = 0;
  }
  if (now - MarkTime >= 250) {
    MarkTime = now;
    MarkFrame = static_cast<uint8_t>((MarkFrame + 1) % 4);
  }
  if (ActingIndex >= 0 && now - IndicatorTime >= 100) {
    IndicatorTime = now;
    IndicatorFrame = static_cast<uint8_t>((IndicatorFrame + 1) % 6);
  }
}

void TFightField::ClearActingFighter() {
  Countdown = kHidden;
  ActingIndex = -1;
  if (!Inspecting()) Cursor(0);
  fs::Call(fs::Hud.HideRosterAndStatus);
}

bool TFightField::CanBeActing(const TFightHum& F) const {
  const bool ownKind = F.Kind == kKindPlayer || F.Kind == kKindGeneral || F.Kind == 13 || F.Kind == 15;
  return F.Present && Player && F.OwnerId == Player->Id && ownKind && !F.WaitingForRound && !Stunned(F) &&
         F.HP > 0;
}

// Searches only above the current slot and never wraps round, so it does not return to a fighter
// it has passed. When none is left, ActingIndex becomes -1 and the command windows close unless
// auto-attack is on.
void TFightField::NextActingFighter() {
  if (ActingIndex < 0) return;
  if (Fighter(ActingIndex).CommandSent) fs::Call(fs::Hud.HideRosterAndStatus);
  for (int s = ActingIndex + 1; s < kSlots; ++s) {
    if (!CanBeActing(Fighter(s))) continue;
    ActingIndex = static_cast<int8_t>(s);
    CursorForCommand(Fighter(s).ChosenSkill);
    BeginActingChoice();
    return;
  }
  ActingIndex = -1;
  ClearActingFighter();
  if (AutoAttack) return;
  fs::Call(fs::Hud.SlideFightPanel, uint8_t{0});
  fs::Call(fs::Hud.HideSkillWindows);
}

void TFightField::BeginActingChoice() {
  if (ActingIndex < 0) {
    Cursor(6);
    return;
  }
  // ChooseSkill would switch InspectMode off, so the plain attack is preset only outside
  // inspection.
  if (!Inspecting()) ChooseSkill(kPlainAttack);
  if (PlayerWatches() || HideActingCommands) return;
  fs::Call(fs::Hud.HideSkillWindows);
  fs::Call(fs::Hud.SlideFightPanel, uint8_t{1});
  fs::Call(fs::Hud.RefreshHotKeys);
}

// Stores where the skill was found, in SkillSlot for the regular list or SpecialSlot for the bonus
// list. For the player and the general a true result says only that the weapon suits: both slots
// may still be 0, which ChooseSkill must test. SpecialSlot is written only when SkillSlot is 0, so
// the caller clears it first.
bool TFightField::FindSkillSlots(TFightHum& F, uint16_t SkillId) {
  if (!Player) return false;
  if (F.Kind == kKindPlayer) {
    const uint16_t transform = Player->TransformId;
    F.SkillSlot = static_cast<uint16_t>(transform && FNpc ? FNpc->InnateSkillSlot(transform, SkillId)
                                                          : Player->FindSkillSlot(SkillId));
    if (F.SkillSlot == 0) {
      const int entry = Player->FindBonusSkill(SkillId);
      F.SpecialSlot = entry ? Player->BonusSkills[static_cast<size_t>(entry)].Extra : 0;
    }
    return CheckSkillWeapon(SkillId, Player->Equip[6]);
  }
  if (F.Kind == kKindGeneral) {
    TFollowNpc* g = Player->ActiveGeneral();
    if (!g) return false;
    F.SkillSlot = static_cast<uint16_t>(g->FindGeneralSkillSlot(SkillId));
    if (F.SkillSlot == 0) {
      const int entry = g->FindBonusSkillSlot(SkillId);
      F.SpecialSlot = entry ? g->GeneralBonusSkills[static_cast<size_t>(entry)].Extra : 0;
    }
    return CheckSkillWeapon(SkillId, g->Equip[6]);
  }
  if (F.Kind == 15) {
    const uint16_t npc = F.Id > 0 && F.Id <= 65535 ? static_cast<uint16_t>(F.Id) : 0;
    F.SkillSlot = static_cast<uint16_t>(FNpc && npc ? FNpc->InnateSkillSlot(npc, SkillId) : 0);
    return F.SkillSlot != 0;
  }
  return false;
}

void TFightField::ChooseSkill(uint16_t SkillId) {
  if (SkillId == kInspect) {
    if (FightManage) FightManage->InspectMode = 1;
    Cursor(3);
    return;
  }
  TFightHum* f = ActingFighter();
  if (!f) return;
  // The plain attack is set before the checks, so a refusal that returns early leaves a usable
  // command.
  f->ChosenSkill = kPlainAttack;
  f->SkillSlot = 0;
  f->SpecialSlot = 0;
  Cursor(6);
  if (FightManage) FightManage->InspectMode = 0;
  if (SkillId == kCapture) Cursor(8);
  if (SkillId < kPlainAttack || SkillId > kEscape) {
    if (!FindSkillSlots(*f, SkillId)) return;
    if ((f->SkillSlot == 0 && f->SpecialSlot == 0) || f->GetAttr(kAttrSkill, SkillId) == 0) {
      Box("無學此特技", 2000);
      return;
    }
    uint8_t forced = 0;
    if (!f->SkillAllowedByStatus(SkillId, forced)) {
      f->ChosenSkill = forced == 2 ? kPlainAttack : kDefend;
      f->ChosenItem = 0;
      return;
    }
    if (SkillId == kBloodSkill && FStatusSkill) {
      const auto level = static_cast<int>(f->GetAttr(kAttrSkill, SkillId));
      const int32_t value = FStatusSkill->EffectValue(SkillId, 2, true, level);
      // A cost is a negative number here, since it is added to HP below: with MaxHP 200 and a
      // value of -30 it is -60, so HP 60 would end at 0 and is refused while 61 passes. The 64-bit
      // product keeps large HP from overflowing.
      const int32_t cost = static_cast<int32_t>(static_cast<int64_t>(f->MaxHP) * value / 100);
      if (static_cast<int64_t>(f->HP) + cost < 1) {
        Box("無法施放技能", 2000);
        return;
      }
    }
    Cursor(7);
  }
  f->ChosenSkill = SkillId;
  f->ChosenItem = 0;
}

void TFightField::ChooseItem(uint16_t ItemId) {
  if (FItem && Player && FItem->ItemClass(ItemId) == 16) {
    if (FItem->RequiredLevel(ItemId) > Player->Level) {
      const std::string text = CutShortString(B5("等級不足,無法使用") + FItem->GetName(ItemId), 37);
      // The text has been through B5 already, so it bypasses Box, which would convert it a second
      // time.
      if (NoticeBox) NoticeBox->ShowText(text, 1200, false, false);
      return;
    }
    if (FItem->ItemSubClass(ItemId) == 0 && FSceneSet && FSceneSet->HasUseFlags(Player->SceneNumber, 8)) {
      Box("此場景不可使用", 1200);
      return;
    }
  }
  TFightHum* f = ActingFighter();
  if (!f) return;
  f->ChosenItem = ItemId;
  f->ChosenSkill = 0;
  Cursor(7);
  if (FightManage) FightManage->InspectMode = 0;
}

// Searches side 1 from column 3 to 2 and the other side from column 0 to 1, each by rising row.
// With fewer than N alive the last one found is returned: N 2 with a single living fighter in slot
// 14 gives 14.
uint8_t TFightField::NthLivingOfSide(uint8_t Side, int N) const {
  const int columns[2] = {Side == 1 ? 3 : 0, Side == 1 ? 2 : 1};
  uint8_t last = 0;
  int found = 0;
  for (int c : columns) {
    for (int r = 0; r < kRows; ++r) {
      const int s = FighterAt(c, r);
      if (s < 0 || Fighter(s).HP <= 0) continue;
      last = static_cast<uint8_t>(s);
      if (++found == N) return last;
    }
  }
  return last;
}

void TFightField::RunAutoAttack() {
  if (!Player || Player->InFight == 0 || Player->InFight == kWatching || !AutoAttack ||
      Player->AutoPillCount < 1)
    return;
  const uint8_t enemySide = OwnSide() == 1 ? 2 : 1;
  // The loop relies on ConfirmActionTarget to hand the turn on; the limit of 20 passes ends it if
  // ActingIndex does not move.
  for (int pass = 0; pass < 20 && ActingIndex >= 0; ++pass) {
    const uint8_t mode = Player->AutoPillKind;
    // The kind doubles as N below: 1 attacks the first living enemy, 2 the second.
    if (mode != 1 && mode != 2) continue;
    // With no living enemy the search answers slot 0, which is the player's own fighter.
    const uint8_t slot = NthLivingOfSide(enemySide, mode);
    TFightHum& target = Fighter(slot);
    if (target.Side != enemySide || target.HP <= 0) continue;
    Fighter(ActingIndex).ChosenSkill = kPlainAttack;
    target.ConfirmActionTarget();
  }
}
