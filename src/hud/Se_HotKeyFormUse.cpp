// The hot-key bar's use paths: clicks, double clicks, F1..F8 and the target mode.
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FightManage.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_HotKeyForm.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/FLifeSkill.h"
#include "tables/FSkill.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MouseInfo.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint16_t kInspect = 11002;
constexpr uint16_t kConfirmBase = 11001;
constexpr uint16_t kStallBase = 11006;
constexpr uint16_t kNavigationSkill = 29003;
constexpr uint16_t kSelfAllowedSkill = 15037;
constexpr uint16_t kDismissedItem = 24023;

// The text is written as UTF-8 and converted to Big5 before display; without the hook the message
// is dropped.
void Box(const char* Utf8, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(Utf8), Ms);
}

void Notice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0xFFFFFF, 0);
}

void GameCursor(uint8_t Kind) {
  if (MouseInfo) MouseInfo->SetGameCursor(Kind);
}

void MouseMode(uint8_t Mode) {
  if (HotKeyFormHooks.SetupMouse) HotKeyFormHooks.SetupMouse(Mode);
}

uint8_t CurrentMouseMode() {
  return HotKeyFormHooks.MouseMode ? HotKeyFormHooks.MouseMode() : 0;
}

// FightState 0 and 4 both count as outside a fight here. The slot paths below test FightState != 0
// instead, so state 4 is a fight for them.
bool InFight() {
  return Player && Player->FightState != 0 && Player->FightState != 4;
}

// The first carried slot 1..25 holding the item, 0 when none.
int CarriedSlot(uint16_t ItemId) {
  // Id 0 is turned away first, so a carried slot that reads 0 is not reported as holding an item.
  if (!Player || ItemId == 0) return 0;
  for (int i = 1; i <= 25; ++i)
    if (Player->BagItems[size_t(i)].ItemId() == ItemId) return i;
  return 0;
}

// Slots remember item ids while UseItem takes a carried slot, so the slot is looked up at the
// moment of use. An item no longer carried does nothing.
void UseCarried(uint16_t ItemId, int Extra) {
  const int slot = CarriedSlot(ItemId);
  if (slot != 0 && ThingManage) ThingManage->UseItem(slot, 1, 0, Extra);
}

// Record index 0 means no such skill. The result 0 then matches neither kStallBase nor
// kConfirmBase, so callers need no separate check.
uint16_t BaseSkill(uint16_t SkillId) {
  if (!FSkill) return 0;
  const uint16_t record = FSkill->RecordIndex(SkillId);
  return record ? FSkill->Records.Word(record, 22) : 0;
}

uint8_t TargetKindOf(uint16_t SkillId) {
  return FSkill ? FSkill->TargetKind(SkillId) : 0;
}

bool MapBlocked() {
  if (!Player || Player->MapNo != TSe_HotKeyForm::kBlockedMap) return false;
  Box("在此地本功能暫時無法使用", 1200);
  return true;
}

// FightField is used unchecked, so callers must test it first. With no acting fighter the skill is
// chosen but not confirmed.
void ChooseAndConfirmSkill(uint16_t SkillId) {
  FightField->ChooseSkill(SkillId);
  if (TFightHum* acting = FightField->ActingFighter()) acting->ConfirmActionTarget();
}

}  // namespace

// Kind is 1 for an item and 2 for a skill. The pair waits here until UseOnSelf, UseOnGeneral or
// UseOnPlayer reads it.
void TSe_HotKeyForm::StartTargetMode(uint8_t Kind, uint16_t Number) {
  MouseMode(kTargetMode);
  PendingKind = Kind;
  PendingNumber = Number;
  GameCursor(7);
}

void TSe_HotKeyForm::ArmItem(uint16_t ItemId, bool KeepGameCursor) {
  MouseMode(kTargetMode);
  PendingKind = 1;
  PendingNumber = ItemId;
  if (!KeepGameCursor) GameCursor(7);
}

// The pending pair keeps its old values. That does no harm to the UseOn methods, because each
// tests the mouse mode before reading it.
void TSe_HotKeyForm::EndTargetMode() {
  MouseMode(0);
  GameCursor(0);
}

// Callers must have set the pending pair and all three target fields, since whatever they hold is
// copied into the stage ahead of 23/20. The target mode is not ended here.
void TSe_HotKeyForm::SendUse() {
  if (!FConnect) return;
  THudStage& hud = FConnect->State.Hud;
  hud.UseKind = PendingKind;
  hud.UseNumber = PendingNumber;
  hud.UseTargetKind = TargetKind;
  hud.UseTargetIndex = TargetSlot;
  hud.UseTargetId = TargetId;
  FConnect->SedMsg(23, 20);
}

void TSe_HotKeyForm::PlayEmoteOrAction(const THotKeyImage& S) {
  if (!Se_EmotiomForm) return;
  if (S.ContentKind == THotKeyImage::kEmote) Se_EmotiomForm->PlayEmote(S.Number());
  if (S.ContentKind == THotKeyImage::kAction) Se_EmotiomForm->PlayAction(S.Number());
}

// The out-of-fight checks of a skill slot; true when the skill may be used.
bool TSe_HotKeyForm::UseSkillOutOfFight(uint16_t SkillId, bool OnSelf) {
  // Stall and life skills open their own windows, so both branches answer false and the caller
  // neither arms a target nor sends a use.
  const uint16_t base = BaseSkill(SkillId);
  if (base == kStallBase) {
    if (HotKeyFormHooks.StallOperation) HotKeyFormHooks.StallOperation();
    return false;
  }
  if (const int kind = TFLifeSkill::LifeSkillKind(base); kind > 0) {
    if (HotKeyFormHooks.OpenLifeSkill) HotKeyFormHooks.OpenLifeSkill(kind);
    return false;
  }
  const uint8_t target = TargetKindOf(SkillId);
  // Only target kinds 6, 7, 14 and 24 work outside a fight, and the player must have the skill. A
  // kind 4 skill, which a double click accepts in a fight, gets the message here.
  if ((target != 6 && target != 7 && target != 14 && target != 24) || !Player ||
      Player->FindSkillSlot(SkillId) == 0) {
    Box("該技能只能在戰鬥中使用", 1200);
    return false;
  }
  if (!Player->CanPaySkillCost(SkillId)) return false;
  // Kind 6 needs somebody else as target: a single click may arm it, but a double click, which
  // means oneself, is refused.
  if (OnSelf && target == 6) {
    Box("該法術不能對自己使用", 1200);
    return false;
  }
  return true;
}

void TSe_HotKeyForm::UseSlot(int32_t N) {
  if (N < 1 || N > kSlots || !Player) return;
  if (MapBlocked()) return;
  THotKeyImage& s = Slot(N);
  // SlotDblClick sets this flag so that the click arriving with a double click is swallowed once
  // and does not use the slot again.
  if (s.DoubleClicked) {
    s.DoubleClicked = false;
    return;
  }
  const uint16_t number = s.Number();
  const bool fight = Player->FightState != 0;
  if (s.ContentKind == THotKeyImage::kItem) {
    // In a fight the item is only chosen; its target is confirmed separately.
    if (fight) {
      if (CarriedSlot(number) != 0 && FightField) FightField->ChooseItem(number);
      return;
    }
    // Without the item table both values are 0 and no branch below matches, so the later FItem
    // calls are reached only when the table exists.
    const uint8_t cls = FItem ? FItem->ItemClass(number) : 0;
    const uint8_t use = FItem ? FItem->UseType(number) : 0;
    if (cls == 16 || cls == 50 || cls == 63 || cls == 64) return Box("此物品只能在戰鬥中使用", 1200);
    // These items need no target and are used at once.
    if ((cls == 38 && FItem->ItemSubClass(number) == 19) || (use == 68 && FItem->UseValue(number) == 2) ||
        use == 65)
      return UseCarried(number, 0);
    // These classes wait for a target; a click on any other class does nothing.
    if (cls == 17 || cls == 19 || cls == 49 || cls == 75) StartTargetMode(1, number);
    return;
  }
  if (s.ContentKind == THotKeyImage::kSkill) {
    // Inspecting is a mode of the fight, not a skill choice, so it must be caught before
    // ChooseSkill gets the number.
    if (fight && number == kInspect) {
      if (FightManage) FightManage->InspectMode = 1;
      GameCursor(3);
      return;
    }
    if (fight && FightField && FightField->ActingIndex >= 0) {
      // A skill based on kConfirmBase is confirmed at once under the base id, not the slot's own
      // number. In state 4 it is only chosen.
      if (BaseSkill(number) == kConfirmBase && Player->FightState != 4)
        ChooseAndConfirmSkill(kConfirmBase);
      else
        FightField->ChooseSkill(number);
      return;
    }
    // Tested before the fight return below, so the stall operation is still reached when
    // FightState is set but no fighter is acting.
    if (BaseSkill(number) == kStallBase) {
      if (HotKeyFormHooks.StallOperation) HotKeyFormHooks.StallOperation();
      return;
    }
    if (fight) return;
    if (UseSkillOutOfFight(number, false)) StartTargetMode(2, number);
    return;
  }
  PlayEmoteOrAction(s);
}

void TSe_HotKeyForm::SlotDblClick(THotKeyImage& S) {
  if (MapBlocked()) return;
  // The first click of the pair may already have armed this slot through UseSlot, so that target
  // mode is cancelled before the slot is used on oneself.
  EndTargetMode();
  S.DoubleClicked = true;
  if (S.Picture < 0 || !S.Visible || S.Disabled || !Player) return;
  const uint16_t number = S.Number();
  const bool fight = Player->FightState != 0;
  switch (S.ContentKind) {
    case THotKeyImage::kEmote:
    case THotKeyImage::kAction:
      return PlayEmoteOrAction(S);
    case THotKeyImage::kItem: {
      const uint8_t use = FItem ? FItem->UseType(number) : 0;
      // UseSlot already spends type 65, and type 68 with use value 2, on a single click; handling
      // them here too could use a second one.
      if (use == 65 || use == 68) return;
      const uint8_t cls = FItem ? FItem->ItemClass(number) : 0;
      // Classes 16 and 50 are accepted here although UseSlot refuses them outside a fight.
      if (cls != 16 && cls != 17 && cls != 19 && cls != 49 && cls != 50 && cls != 75)
        return Box("此種類無法對自己使用", 2000);
      if (CarriedSlot(number) == 0) return;
      if (!fight) return UseCarried(number, 0);
      if (FightField && FightField->ActingFighter()) {
        FightField->ChooseItem(number);
        FightField->ActingFighter()->ConfirmActionTarget();
      }
      return;
    }
    case THotKeyImage::kSkill:
      break;
    default:
      return;
  }
  if (fight) {
    if (!FightField) return;
    // In a fight, target kind 4 is the only one a double click may confirm.
    if (TargetKindOf(number) != 4) return Box("不可對自己使用特技", 2000);
    return ChooseAndConfirmSkill(number);
  }
  if (!UseSkillOutOfFight(number, true)) return;
  if (number == kNavigationSkill && Player->Navigating) Player->Navigating = 0;
  // No target mode ran on this path, so the fields SendUse copies are filled by hand. Target kind
  // 2 with the player's own id means oneself.
  PendingKind = 2;
  PendingNumber = number;
  TargetId = Player->Id;
  TargetKind = 2;
  TargetSlot = 0;
  SendUse();
}

void TSe_HotKeyForm::UseOnSelf() {
  // FightState must be exactly 0, which also shuts out state 4 that InFight lets through.
  if (!Player || InFight() || Player->FightState != 0 || CurrentMouseMode() != kTargetMode) return;
  // Items go through UseItem with Extra 1, where a double click passes 0, and not through 23/20.
  if (PendingKind == 1) {
    if (CarriedSlot(PendingNumber) != 0)
      UseCarried(PendingNumber, 1);
    else
      EndTargetMode();
    return;
  }
  if (PendingKind != 2) return;
  // kSelfAllowedSkill is the one exception to the kind 6 refusal. The target mode stays on after
  // the message, so another target can still be picked.
  if (PendingNumber != kSelfAllowedSkill && TargetKindOf(PendingNumber) == 6)
    return Box("該法術不能對自己使用", 1200);
  if (PendingNumber == kNavigationSkill && Player->Navigating) Player->Navigating = 0;
  TargetId = Player->Id;
  TargetKind = 2;
  TargetSlot = 0;
  SendUse();
}

// Apart from an item without a record, which ends the target mode, refusals leave it on so the
// player can try another general.
void TSe_HotKeyForm::UseOnGeneral(TFollowNpc& General, uint8_t GeneralSlot) {
  if (CurrentMouseMode() != kTargetMode) return;
  if (PendingKind == 1) {
    const uint16_t item = PendingNumber;
    if (!FItem || FItem->RecordIndex(item) == 0) return EndTargetMode();
    const uint8_t use = FItem->UseType(item);
    const uint8_t cls = FItem->ItemClass(item);
    // Use types 25 and 54 are refused on a city's main scene; while the hook is unwired this check
    // is skipped.
    if ((use == 25 || use == 54) && Player && HotKeyFormHooks.CityMainScene &&
        HotKeyFormHooks.CityMainScene(Player->MapNo) != 0)
      return Box("該物禁止在此使用", 1200);
    if (use == 15 && General.Vitality == General.MaxVitality) return Box("該武將的活力已全滿", 1200);
    if (cls == 17 && FItem->ItemSubClass(item) == 2) {
      if (GeneralSlot == 0) return;
      // With GeneralTimerEnd at 50000, tick 49999 is refused and tick 50000 goes through.
      if (platform::GetTickCount() < General.GeneralTimerEnd) return Notice("該武將的進食時間未到");
    }
    if (cls == 49 && General.Loyalty >= 100) return Notice("武將忠誠度到達上限！");
    // The two tests work as a pair: kDismissedItem works only on a retired general, and a retired
    // general takes nothing else.
    if (item == kDismissedItem && General.Retired == 0) return Box("下野武將專用道具", 1200);
    if (item != kDismissedItem && General.Retired != 0) return Box("武將已下野", 1200);
  } else if (PendingKind == 2) {
    if (TFSkill::IsCoupleSkill(PendingNumber)) return;
  } else {
    return;
  }
  TargetId = General.Id;
  TargetKind = 4;
  TargetSlot = GeneralSlot;
  SendUse();
}

void TSe_HotKeyForm::UseOnPlayer(int32_t Id, uint8_t Kind) {
  if (CurrentMouseMode() != kTargetMode) return;
  TargetId = Id;
  TargetKind = Kind;
  if (PendingKind == 1) {
    const uint8_t cls = FItem ? FItem->ItemClass(PendingNumber) : 0;
    // Class 0 also covers a missing item table, so FItem exists on the RestrictFlags line.
    if (cls == 0 || cls == 16 || PendingNumber == 0) return EndTargetMode();
    if (FItem->RestrictFlags(PendingNumber) == 8) {
      Notice("此人無法使用!");
      return EndTargetMode();
    }
  } else if (PendingKind != 2) {
    return;
  }
  TargetSlot = 0;
  SendUse();
}

bool TSe_HotKeyForm::HandleKey(uint16_t Key) {
  // Page starts at 0, so the keys are ignored until a page has been set.
  if (Key < platform::VK_F1 || Key > platform::VK_F8 || Page < 1 || Page > kPages || !Player) return false;
  // F2 on page 3 gives 2 * 8 + 1 + 1 = 18.
  const int32_t n = (Page - 1) * kPerPage + (Key - platform::VK_F1) + 1;
  const THotKeyImage& s = Slot(n);
  // Skills and the inspect command stay open to the keys while no fighter acts.
  const bool skillKey = s.ContentKind == THotKeyImage::kSkill || s.Number() == 14001;
  if (InFight() && FightField && FightField->ActingIndex < 0 && !skillKey) {
    Box("還無法出招", 2000);
    return false;
  }
  return UseSlotByKey(n);
}

// N must be 1..40, because Slot does not check it; HandleKey's page and key limits guarantee that.
bool TSe_HotKeyForm::UseSlotByKey(int32_t N) {
  THotKeyImage& s = Slot(N);
  const uint16_t number = s.Number();
  if (number == 0 || s.Picture < 0 || !Player) return false;
  const bool fight = Player->FightState != 0;
  switch (s.ContentKind) {
    case THotKeyImage::kItem:
      if (CarriedSlot(number) == 0) {
        Box("無物品可使用", 2000);
        return false;
      }
      if (fight) {
        if (FightField) FightField->ChooseItem(number);
        GameCursor(7);
        return true;
      }
      UseSlot(N);
      return true;
    case THotKeyImage::kSkill:
      // The test is for FightField itself, not the fight state: while it exists the skill goes
      // straight to it, and UseSlot's checks run only without it.
      if (FightField) {
        FightField->ChooseSkill(number);
        return true;
      }
      UseSlot(N);
      return true;
    case THotKeyImage::kEmote:
    case THotKeyImage::kAction:
      // The emote or action is played, yet the answer is false, which HandleKey passes on to its
      // caller.
      PlayEmoteOrAction(s);
      return false;
    default:
      return false;
  }
}
