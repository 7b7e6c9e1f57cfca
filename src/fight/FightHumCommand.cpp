/*
 * Turns a click on a fighter into the acting fighter's command, after checking whether that target
 * may take it. ConfirmActionTarget runs on the clicked fighter, fetches the acting one from the
 * field and follows either the chosen skill or the chosen item. Skills pass through
 * CheckSkillTarget and, for a capture, CanCapture; nets reach CanCapture through CanUseNetOn. A
 * refusal returns early and leaves the actor's choice standing, so another target can be clicked.
 * Only an accepted command gets to SendCommand, after which the turn passes to the next acting
 * fighter.
 */
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

// A fighter clicked as the target of the acting fighter's command, and the rules of that choice.

namespace fs = fight_seams;

namespace {

// ConfirmActionTarget sends the whole range 10000..10003 as 50/3, so a code placed between these
// counts as a basic command.
constexpr uint16_t kPlainAttack = 10000, kCapture = 10001, kEscape = 10003;
constexpr uint8_t kSummonKinds[] = {11, 12, 13, 15};

void Box(const char* Utf8, int32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Ms, false, false);
}
void Rising(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0xFFFFFF, 0);
}
bool IsSummon(uint8_t Kind) {
  for (uint8_t k : kSummonKinds)
    if (k == Kind) return true;
  return false;
}
bool OneOf(uint8_t V, std::initializer_list<uint8_t> Set) {
  for (uint8_t s : Set)
    if (s == V) return true;
  return false;
}
// 0 stands for no status: a null holder, an empty one (SkillId 0) and a missing table all give it.
uint8_t KindOf(const TBaseStatus* S) {
  return S && S->SkillId != 0 && FStatusSkill ? FStatusSkill->StatusKind(S->SkillId) : 0;
}
uint16_t ItemWord(uint16_t Item, uint32_t At) {
  return FItem ? FItem->Records.Word(FItem->RecordIndex(Item), At) : 0;
}

// Stages the acting fighter's command on the field's target and sends it as 50/Sub.
void SendCommand(const TFightHum& Actor, uint8_t Sub) {
  // The target is read from the field's TargetIndex, so the caller must set that first. SedMsg
  // gets just the message numbers; the contents wait in the stage.
  if (!FConnect || !FightField) return;
  const TFightHum& target = FightField->Fighter(FightField->TargetIndex);
  TFightStage& stage = FConnect->State.Fight;
  stage.Actor = {Actor.Column, Actor.Row};
  stage.Target = {target.Column, target.Row};
  stage.CommandWord = Actor.ChosenSkill;
  stage.SecondCommandWord = Actor.SkillSlot;
  stage.ItemWord = Actor.ChosenItem;
  stage.CommandByte = Actor.SpecialSlot;
  FConnect->SedMsg(50, Sub);
}

}  // namespace

// The capture rules; a refusal is shown for 1200 ms.
bool CanCapture(const TFightHum& Target, bool SkipLevelCheck) {
  // These kinds can't be caught at all. They skip the NPC checks, whose messages wouldn't fit, and
  // are refused at the end, after the test of who is acting.
  const bool person = OneOf(Target.Kind, {2, 4, 9, 14, 23});
  if (!person) {
    // Ids outside 1..65535 can't be NPC numbers; they become 0, which skips the table's no-capture
    // bit.
    const uint16_t npc = Target.Id > 0 && Target.Id <= 65535 ? static_cast<uint16_t>(Target.Id) : 0;
    if (FNpc && npc && (FNpc->Records.Byte(FNpc->RecordIndex(npc), 42) & 1)) {
      Box("此對象不可捕抓", 1200);
      return false;
    }
    if (Player && Player->FindGeneralById(Target.Id)) {
      Box("玩家已有該武將", 1200);
      return false;
    }
    if (Player && Player->GeneralCount >= Player->GeneralCarryLimit) {
      Box("身上已無武將空間", 1200);
      return false;
    }
    // SkipLevelCheck bypasses this test of the first holder's status. CanUseNetOn passes true, the
    // capture command false.
    if (!SkipLevelCheck && KindOf(Target.Status1.get()) != 0 && Target.Status1->Holds()) {
      Box("欲抓的對象封印狀態中，不可捕捉", 1200);
      return false;
    }
  }
  if (!FightField || FightField->ActingIndex != 0) {
    Box("玩家才能捕捉武將", 1200);
    return false;
  }
  if (person) {
    Box("此對象不可捕抓", 1200);
    return false;
  }
  return true;
}

// A net (use code 10001) catches only what a capture could and what its level allows.
bool CanUseNetOn(const TFightHum& Target, uint16_t Item) {
  if (ItemWord(Item, 107) != kCapture) return true;
  if (!CanCapture(Target, true)) return false;
  // The net's own ceiling: a net of level 30 takes a level 30 target and refuses level 31.
  if (ItemWord(Item, 135) < Target.Level) {
    Box("該NPC等級超過網子等級", 1200);
    return false;
  }
  // Nets of use type 3 also limit the lead over the player. With limit 5 and a level 20 player,
  // level 25 passes and level 26 is refused.
  if (FItem && FItem->UseType(Item) == 3 && Player) {
    const auto limit = static_cast<int32_t>(FItem->Records.Long(FItem->RecordIndex(Item), 115));
    if (Target.Level - Player->Level > limit) {
      char text[96];
      // The text has already been through B5 here, so it goes straight to NoticeBox; Box would
      // convert it a second time.
      std::snprintf(text, sizeof text, B5("該NPC等級超過玩家等級%d級").c_str(), limit);
      if (NoticeBox) NoticeBox->ShowText(text, 1200, false, false);
      return false;
    }
  }
  return true;
}

// The kind's range picks the holder to ask, so a new kind must fall inside its holder's range.
// Kinds in the gaps, such as 26..30 or 106..110, give 0. FaintStatus answers with its own entry
// number, the single holders with 1.
uint8_t TFightHum::HasStatusKind(uint8_t Kind) const {
  const TBaseStatus* holder = nullptr;
  if (Kind >= 1 && Kind <= 25)
    holder = Status1.get();
  else if (Kind >= 31 && Kind <= 105)
    return FaintStatus ? FaintStatus->FindStrongKind(Kind) : 0;
  else if (Kind >= 111 && Kind <= 185)
    return FaintStatus ? FaintStatus->FindFaintKind(Kind) : 0;
  else if (Kind >= 191 && Kind <= 220)
    holder = Status2.get();
  else if (Kind >= 226 && Kind <= 250)
    holder = Status3.get();
  return holder && KindOf(holder) == Kind ? 1 : 0;
}

bool TFightHum::SkillAllowedByStatus(uint16_t SkillId, uint8_t& Forced) const {
  Forced = 255;
  const uint8_t cast = FSkill ? FSkill->CastKind(SkillId) : 0;
  // Kind 115 blocks whatever the cast kind and is tested first: a fighter with both 115 and 114
  // gets Forced 1 for a cast 2 skill, not 2.
  if (HasStatusKind(115))
    Forced = 1;
  else if (cast == 2 && HasStatusKind(114))
    Forced = 2;
  else if (cast == 1 && HasStatusKind(113))
    Forced = 3;
  return Forced == 255;
}

bool TFightHum::IsSkillSealed() const {
  return HasStatusKind(115) || HasStatusKind(113);
}

bool TFightHum::CheckSkillTarget(uint16_t SkillId) {
  if (SkillId == 0 || !FightField) return false;
  const TFightHum* actor = FightField->ActingFighter();
  if (!actor) return false;
  const uint8_t t = FSkill ? FSkill->TargetKind(SkillId) : 0;
  // The actor comes from the field while this fighter is the target; both are the same object when
  // a fighter clicks itself.
  const bool self = actor == this, sameSide = actor->Side == Side;
  const auto refuse = [](const char* text, int32_t ms) {
    Box(text, ms);
    return false;
  };
  if (!self && OneOf(t, {21, 22, 23, 25})) return refuse("該技能只能對自己施放", 1200);
  if (sameSide && OneOf(t, {1, 2, 3, 11, 15, 16, 20})) return refuse("不可對我方進行攻擊", 1200);
  if (!sameSide && OneOf(t, {4, 5, 6, 7, 8, 14, 17, 19})) return refuse("不可對敵方施展", 1200);
  if (sameSide && Kind == 19 && OneOf(t, {4, 7, 8, 14, 17, 19})) return refuse("無法施放技能", 2000);
  // 15044 works only on a target without HP, which is why the fallen-enemy test below leaves it
  // out.
  if (SkillId == 15044 && GetAttr(kAttrHP, 0) > 0) return refuse("無法施放技能", 2000);
  // A fallen enemy takes no blow: the server would let the round go by without the command.
  const bool blow = SkillId == kPlainAttack || SkillId == kCapture || OneOf(t, {1, 2, 3, 11, 15, 16, 20});
  if (!sameSide && blow && SkillId != 15044 && GetAttr(kAttrHP, 0) <= 0) return false;
  // Twice the skill's effect value must fit into this fighter's HP: with a value of 100, 199 HP is
  // refused and 200 passes.
  if (SkillId == 15037 && Calculator) {
    const auto level = static_cast<uint8_t>(GetAttr(kAttrSkill, 15037));
    if (2 * static_cast<int64_t>(Calculator->SkillEffectValue(15037, level, true)) > GetAttr(kAttrHP, 0))
      return refuse("無法施放技能", 2000);
  }
  if (IsSummon(Kind) && ((t >= 3 && t <= 9) || (t >= 13 && t <= 23))) return refuse("無法施放技能", 2000);
  if (!FSkill || FSkill->RecordIndex(SkillId) == 0) return false;
  uint8_t forced = 0;
  // The one test that looks at the actor's statuses. Just the plain attack is held back here, and
  // the forced command is not used.
  if (SkillId == kPlainAttack && !actor->SkillAllowedByStatus(SkillId, forced))
    return refuse("物理攻擊無效", 2000);
  return true;
}

void TFightHum::ConfirmActionTarget() {
  if (!FightField || !FightManage) return;
  TFightField& field = *FightField;
  // Inspecting shows the clicked fighter in the strip; the click goes on to become a command only
  // while auto play runs.
  if (FightManage->InspectMode) {
    if (TFightField::IsUninspectable(Id)) {
      Box("無法施放技能", 2000);
      return;
    }
    fs::Call(fs::Hud.ShowInFightStrip, PickIndex);
  }
  const bool autoPlay = fs::AutoPlay.Running && fs::AutoPlay.Running();
  TFightHum* actor = field.ActingFighter();
  if ((Player && Player->InFight == 4) || !actor || (FightManage->InspectMode && !autoPlay)) return;
  if (actor->ChosenSkill == 0 && actor->ChosenItem == 0) return;
  // Set before the checks because SendCommand reads it; it stays on this fighter even if the
  // command is then refused.
  field.TargetIndex = static_cast<uint8_t>(PickIndex);
  if (WaitingForRound) {
    Box("此人物尚未就緒,無法點選", 2000);
    return;
  }
  if (FSkill && actor->ChosenSkill != 0 && FSkill->TargetKind(actor->ChosenSkill) == 24) {
    Box("無法施放技能", 2000);
    return;
  }
  if (actor->ChosenSkill != 0) {
    const uint16_t skill = actor->ChosenSkill;
    if (actor->Kind == kKindPlayer && Player && !Player->HasSpFor(skill)) {
      Box("SP不足", 1200);
      return;
    }
    if (actor->Kind == kKindGeneral) {
      // A general's cost is checked on the player's own record of it, not on the fighter; if that
      // record isn't found, the click ends without a message.
      const int32_t slot = Player ? Player->FindGeneralById(actor->Id) : 0;
      const TFollowNpc* g = slot ? Player->General(slot) : nullptr;
      if (!g) return;
      if (!g->CanPaySkill(skill)) {
        Box("SP不足", 1200);
        return;
      }
    }
    if (!CheckSkillTarget(skill)) return;
    if (skill == kCapture && !CanCapture(*this, false)) return;
    actor->CommandSent = 1;
    // The basic range comes first, so 10001 goes out as 50/3 even with a SkillSlot set. Otherwise
    // SkillSlot wins over SpecialSlot.
    if (skill >= kPlainAttack && skill <= kEscape)
      SendCommand(*actor, 3);
    else if (actor->SkillSlot != 0)
      SendCommand(*actor, 1);
    else if (actor->SpecialSlot != 0)
      SendCommand(*actor, 4);
    // The slots decide the sub number of the next skill, so a leftover SkillSlot would send a
    // special one as 50/1.
    actor->SkillSlot = 0;
    actor->SpecialSlot = 0;
    actor->ChosenItem = 0;
  } else {
    const uint16_t item = actor->ChosenItem;
    const uint8_t cls = FItem ? FItem->ItemClass(item) : 0, sub = FItem ? FItem->ItemSubClass(item) : 0;
    const uint8_t use = FItem ? FItem->UseType(item) : 0;
    const bool playerActor = OneOf(actor->Kind, {1, 2, 9});
    if (playerActor && FItem && FItem->HasRestrictFlags(item, 0x88)) return Rising("此人無法使用!");
    if (OneOf(actor->Kind, {4, 14}) && FItem && FItem->HasRestrictFlags(item, 0x44))
      return Rising("武將無法使用");
    if (Kind == 19) return Rising("無法使用");
    if (FItem && (FItem->FightUseFlags(item) & 0x10)) return Box("戰鬥中，無法使用。", 2000);
    const bool limitedUse = OneOf(use, {9, 10, 11, 15});
    const bool strictFight = OneOf(field.FightKind, {4, 8, 9, 11});
    const bool sceneForbids = Player && FSceneSet && FSceneSet->HasUseFlags(Player->SceneNumber, 0x40);
    // Class 50 is barred by the fight kind alone, the limited use types by either the fight kind
    // or the scene.
    if ((strictFight && (cls == 50 || limitedUse)) || (limitedUse && sceneForbids))
      return Box("此場戰鬥無法使用此物品", 1200);
    if (actor->Side != Side && OneOf(cls, {17, 18, 38, 50, 52})) return Box("不可對敵方使用", 1200);
    if (!CanUseNetOn(*this, item)) return;
    if (cls == 16 && sub == 2 && actor != this) return Box("只能對自已使用", 1200);
    if (IsSummon(Kind) && !(cls == 16 && sub == 0)) return Box("無法使用", 1200);
    if (IsSummon(actor->Kind)) return Box("無法使用", 1200);
    // An item of class 16, sub 0 carries a skill number in word 107, so it must obey that skill's
    // target rules.
    if (cls == 16 && sub == 0 && !CheckSkillTarget(ItemWord(item, 107))) return;
    actor->CommandSent = 1;
    SendCommand(*actor, 2);
  }
  fs::Call(fs::Shell.PlayEffect, std::string("sound\\WA0018.ogg"));
  if (MouseInfo) MouseInfo->SetGameCursor(6);
  // The plain attack becomes the standing choice again, so a click without a new choice still has
  // a command to send.
  actor->ChosenSkill = kPlainAttack;
  actor->ChosenItem = 0;
  field.NextActingFighter();
}
