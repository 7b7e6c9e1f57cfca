/*
 * Reads the round messages byte by byte and drives the fighters of FightField with them. For each
 * actor, RevAttackSkill finds the fighter by its place, settles which skill to show, queues the
 * effects and then lets PlaySkill start the action in the attack process of that slot.
 * RevAttackResult only ends the running actions and checks its records' lengths, while
 * RevFighterAttrs writes attributes directly. A place without a fighter is passed over.
 */
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightPlayback.h"
#include "net/PayloadCodec.h"
#include "runtime/MemoLines.h"
#include "tables/FNpc.h"

// A round's results: 50/1 hands each actor its effects and starts its action; 50/2 is read over;
// 51/1 sets attributes of one fighter.

using C = TPayloadCodec;

namespace {

constexpr uint16_t kPlainAttack = 10000;

// Callers must first make sure that FNpc exists and has a record for Npc; nothing is checked here.
uint16_t AttackSkillOf(uint16_t Npc) {
  return FNpc->Records.Word(FNpc->RecordIndex(Npc), 113);
}

// The attack skill of an NPC record whose kind plays its own plain attack.
uint16_t NpcAttackSkill(uint16_t Npc, bool OnlyKind25) {
  if (!FNpc || !Npc || !FNpc->RecordIndex(Npc)) return 0;
  const uint8_t kind = FNpc->NpcKind(Npc);
  const uint16_t skill = AttackSkillOf(Npc);
  if (kind == 25) return skill;
  if (!OnlyKind25 && (kind == 15 || kind == 22 || kind == 39)) return skill;
  return 0;
}

uint16_t NpcNumber(int32_t Id) {
  return Id > 0 && Id <= 65535 ? static_cast<uint16_t>(Id) : 0;
}

// The plain attack of NPC-table fighters and transformed players plays their own attack skill.
uint16_t AnimationSkill(const TFightHum& Actor, uint16_t Skill) {
  if (Skill != kPlainAttack) return Skill;
  if (Actor.Kind != kKindLocalPlayer && Actor.Kind != kKindPlayer) {
    const uint16_t npc = NpcNumber(Actor.Id);
    if (FNpc && npc && FNpc->RecordIndex(npc)) {
      const uint8_t kind = FNpc->NpcKind(npc);
      const uint16_t own = AttackSkillOf(npc);
      // Kind 25 takes its own skill even if that is 0; the kinds below keep 10000 when theirs is
      // 0.
      if (kind == 25) Skill = own;
      if ((kind == 15 || kind == 22 || kind == 39) && own != 0) Skill = own;
    }
    return Skill;
  }
  uint16_t transform = 0;
  if (Player && Actor.Id == Player->Id)
    transform = Player->TransformId;
  else if (HumManage) {
    const int32_t slot = HumManage->FindHumanSlot(Actor.Id);
    if (slot >= 1 && slot <= THumManage::kPlayers && HumManage->Players[static_cast<size_t>(slot)])
      transform = HumManage->Players[static_cast<size_t>(slot)]->TransformId;
  }
  // Only a transformation into kind 25 changes the attack. An untransformed player has 0 here,
  // gets 0 back and keeps the plain attack.
  const uint16_t own = NpcAttackSkill(transform, true);
  return own > 0 ? own : Skill;
}

}  // namespace

void TFightManage::PlaySkill(int ActorSlot, int TargetSlot, uint16_t SkillId) {
  if (!FightField || ActorSlot < 0 || ActorSlot >= TFightField::kSlots) return;
  // A fighter at 0 HP starts no action, though its effects have already been queued by
  // RevAttackSkill.
  if (FightField->Fighter(ActorSlot).HP == 0) return;
  TAttack& process = *FightField->Attacks[static_cast<size_t>(ActorSlot)];
  switch (SkillId) {
    case 10000:
      return process.Start(TAttack::kPlainAttack, TargetSlot);
    case 10003:
      return process.Start(TAttack::kEscape, TargetSlot);
    case 10004:
      return process.Start(TAttack::kItemUse, TargetSlot);
    case 10005:
      return process.Start(TAttack::kFailedEscape, TargetSlot);
    case 11002:
      return process.Start(TAttack::kInspect, TargetSlot);
    default:
      return process.StartScript(SkillId, TargetSlot);
  }
}

void TFightManage::RevAttackSkill(std::string_view Payload) {
  if (!FightField) return;
  TFightField& field = *FightField;
  field.Countdown = field.MarkCountdown = 255;
  field.ShowMarks = 0;
  field.ResetAllActions();
  for (size_t at = 1; at < Payload.size();) {
    if (at + 10 > Payload.size()) {
      Memo1.Add("Error: FightManage.RevAttackSkill");
      return;
    }
    // The length counts the bytes after itself: two for the place, two for the skill, one not read
    // here and one for the effect count, hence the minimum of 6. With a length of 12 the record
    // ends at at + 14 and the tail from at + 8 is 6 bytes long.
    const uint16_t length = C::U16At(Payload, at);
    const size_t end = at + 2 + length;
    if (length < 6 || end > Payload.size()) {
      Memo1.Add("Error: FightManage.RevAttackSkill");
      return;
    }
    const int actor = field.FighterAt(C::ByteAt(Payload, at + 2), C::ByteAt(Payload, at + 3));
    if (actor >= 0) {
      TFightHum& f = field.Fighter(actor);
      const uint16_t skill = AnimationSkill(f, C::U16At(Payload, at + 4));
      const uint8_t count = C::ByteAt(Payload, at + 7);
      // Effects are queued before the action starts, because the action applies them from the
      // pending list when it reaches a place.
      fight_playback::AddEffect(f, skill, count, Payload.substr(at + 8, end - (at + 8)));
      const int target = field.FighterAt(C::ByteAt(Payload, at + 8), C::ByteAt(Payload, at + 9));
      PlaySkill(actor, target, skill);
    }
    at = end;
  }
}

void TFightManage::RevAttackResult(std::string_view Payload) {
  if (!FightField) return;
  FightField->ResetAllActions();
  for (size_t at = 1; at < Payload.size();) {
    if (at + 5 > Payload.size()) {
      Memo1.Add("Error: FightManage.RevAttackSkill");
      return;
    }
    // A record is 5 bytes plus 8 for each counted entry: a count of 3 moves on by 29.
    at += 5 + size_t{8} * C::ByteAt(Payload, at + 4);
  }
}

void TFightManage::RevFighterAttrs(std::string_view Payload) {
  if (!FightField || Payload.size() < 3) return;
  const int slot = FightField->FighterAt(C::ByteAt(Payload, 1), C::ByteAt(Payload, 2));
  if (slot < 0) return;
  TFightHum& f = FightField->Fighter(slot);
  // Each entry is a code, a sign byte and a 32-bit amount; a remainder shorter than 6 bytes is
  // ignored. The amount is widened to 64 bits so that negating the lowest 32-bit value cannot
  // overflow.
  for (size_t at = 3; at + 6 <= Payload.size(); at += 6) {
    const int64_t value = C::I32At(Payload, at + 2);
    f.SetAttr(C::ByteAt(Payload, at), 0, 0, 0, C::ByteAt(Payload, at + 1) == 2 ? -value : value);
  }
}
