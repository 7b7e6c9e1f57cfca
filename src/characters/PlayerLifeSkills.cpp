// The local player's two life skills with their recipe bits, skill levels and SP costs.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FLifeSkill.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"

namespace cs = character_seams;
namespace qs = quest_seams;

namespace {

// A life-skill record: u16 id, level, proficiency, one byte, recipe bytes 1..50.
constexpr size_t kLevelAt = 2, kProficiencyAt = 3, kRecipesAt = 4;
// Fifty bytes of eight bits cover recipe numbers 1 to 400, the same upper limit that Recipe
// applies. Byte indexes count from 1, so index 1 is record byte 5 and index 50 is record byte 54.
constexpr int kRecipeBytes = 50;

// Recipe record fields.
constexpr size_t kProductAt = 5, kRequiredLevelAt = 39;

const TCalculator& Calc() {
  static const TCalculator fallback;
  return Calculator ? *Calculator : fallback;
}

// Without the skill table the name is empty, and the notices built from it still appear with a
// blank in its place.
std::string SkillName(uint16_t SkillId) {
  return FSkill ? FSkill->GetName(SkillId) : std::string();
}

// The recipe's record of a life skill; empty when the table or the recipe is missing.
std::string Recipe(uint16_t LifeSkillId, int RecipeNo) {
  const int kind = TFLifeSkill::LifeSkillKind(LifeSkillId);
  if (!FLifeSkill || RecipeNo < 0 || RecipeNo > 400) return {};
  return FLifeSkill->GetRecipe(kind, RecipeNo);
}

// A position past the end reads as 0, so an empty record from Recipe gives required level 0 and
// product 0 instead of an out-of-range access. The cast keeps bytes above 127 positive where char
// is signed.
uint8_t RecipeField(const std::string& Record, size_t At) {
  return At < Record.size() ? static_cast<uint8_t>(Record[At]) : 0;
}

void Box(const std::string& Big5Text, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, Big5Text, Ms);
}

// Slots run from 1 to 2 because 0 is the lookups' answer for "not found". The message handlers
// call this before they index LifeSkills with a slot taken from the payload; What is the message
// number written to the memo.
bool ValidSlot(uint8_t Slot, const char* What) {
  if (Slot >= 1 && Slot <= 2) return true;
  Memo1.Add(std::string(What) + ": life-skill slot " + std::to_string(Slot) + " dropped");
  return false;
}

}  // namespace

// The id is stored low byte first: bytes 0x34, 0x12 read as 0x1234. Slot is not range-checked
// here, so callers pass 1 or 2.
uint16_t TPlayer::LifeSkillId(int Slot) const {
  const auto& b = LifeSkills[size_t(Slot)].Bytes;
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

// The recipe byte 1..50 of a life-skill slot.
uint8_t& TPlayer::RecipeByte(int Slot, int Index) {
  return LifeSkills[size_t(Slot)].Bytes[kRecipesAt + size_t(Index)];
}

int TPlayer::FindLifeSkillSlot(uint16_t LifeSkillId_) const {
  // Id 0 marks a free slot. Without this test a lookup of 0 would return the first free slot as if
  // it held a learnt skill.
  if (LifeSkillId_ == 0) return 0;
  for (int s = 1; s <= 2; ++s)
    if (LifeSkillId(s) == LifeSkillId_) return s;
  return 0;
}

int TPlayer::FreeLifeSkillSlot() const {
  for (int s = 1; s <= 2; ++s)
    if (LifeSkillId(s) == 0) return s;
  return 0;
}

uint8_t TPlayer::LifeSkillLevel(uint16_t Id) const {
  const int s = FindLifeSkillSlot(Id);
  return s ? LifeSkills[size_t(s)].Bytes[kLevelAt] : 0;
}

uint8_t TPlayer::LifeSkillProficiency(uint16_t Id) const {
  const int s = FindLifeSkillSlot(Id);
  return s ? LifeSkills[size_t(s)].Bytes[kProficiencyAt] : 0;
}

// Eight recipes share a byte, lowest bit first, counted from recipe 1. Recipe 8 gives index 15 / 8
// = 1 and bit 7; recipe 9 gives index 16 / 8 = 2 and bit 0. Numbers outside 1..400 are refused
// before the shift, since they would address bytes outside the recipe area.
bool TPlayer::LifeSkillRecipeKnown(uint16_t Id, uint16_t RecipeNo) const {
  const int s = FindLifeSkillSlot(Id);
  if (s == 0 || RecipeNo < 1 || RecipeNo > 8 * kRecipeBytes) return false;
  const int index = (RecipeNo + 7) / 8;
  return (LifeSkills[size_t(s)].Bytes[kRecipesAt + size_t(index)] >> ((RecipeNo - 1) % 8)) & 1;
}

// The tests run from general to particular: life skill learnt, skill of a known kind, level high
// enough, recipe not yet known. The first one that fails decides the message, except that kind 0
// refuses without a box.
bool TPlayer::CanLearnRecipeScroll(uint16_t Id, uint16_t RecipeNo) const {
  if (FindLifeSkillSlot(Id) == 0) {
    Box(rtl::Format(B5("需學習%s才可使用此捲軸"), SkillName(Id)), 5000);
    return false;
  }
  if (TFLifeSkill::LifeSkillKind(Id) == 0) return false;
  const uint8_t required = RecipeField(Recipe(Id, RecipeNo), kRequiredLevelAt);
  if (required > LifeSkillLevel(Id)) {
    Box(rtl::Format(B5("需%s %d 級才可學習該捲軸"), SkillName(Id), required), 5000);
    return false;
  }
  if (LifeSkillRecipeKnown(Id, RecipeNo)) {
    Box(B5("已經學會該製作方法"), 5000);
    return false;
  }
  return true;
}

uint8_t TPlayer::SkillLevel(uint16_t SkillId) const {
  // While a transformation is on, the player's own skills and bonuses do not count. A skill innate
  // to the form is taken at its maximum level and others at 0.
  if (TransformId != 0) {
    const bool innate = FNpc && FNpc->InnateSkillSlot(TransformId, SkillId) != 0;
    return innate && FSkill ? FSkill->MaxLevel(SkillId) : 0;
  }
  // Life skills keep their level in LifeSkills, so they leave here and take no part in the bonus
  // comparison below.
  if (IsLifeSkill(SkillId)) return LifeSkillLevel(SkillId);
  const int slot = FindSkillSlot(SkillId);
  uint8_t level = slot ? Skills[size_t(slot)].Level : 0;
  // The bonus list ends at its first id 0. A bonus replaces a lower level and is not added to it:
  // learnt level 3 with a bonus of 5 gives 5, not 8.
  for (size_t i = 1; i <= 14 && BonusSkills[i].SkillId != 0; ++i)
    if (BonusSkills[i].SkillId == SkillId) level = std::max(level, BonusSkills[i].Level);
  return level;
}

uint16_t TPlayer::SkillSpCost(uint16_t SkillId) const {
  // These ids are tested before the level, so they cost nothing even when SkillLevel would return
  // 0 for them.
  if (SkillId >= 10000 && SkillId <= 10004) return 0;
  const uint8_t level = SkillLevel(SkillId);
  // A skill the player does not have gets the highest cost the return type can hold, in place of a
  // cost computed for level 0.
  if (level == 0) return 65535;
  // Effect 123 is gathered from two sources into a local copy, and the sum is then applied to the
  // table cost. The player's stored effects stay as they are.
  int32_t packed = SkillEffects[123];
  TCalculator::AddEffect(123, packed, StatBlock3[123]);
  const int32_t cost = TCalculator::ApplyPackedEffect(Calc().SkillSPCost(SkillId, level), packed);
  // Clamping must come before the narrowing: a cost of -5 would otherwise turn into 65531, and
  // 70000 into 4464.
  return static_cast<uint16_t>(std::clamp(cost, 0, 65535));
}

bool TPlayer::HasSpFor(uint16_t SkillId) const {
  return GetAttr(kAttrSP, 0) >= SkillSpCost(SkillId);
}

// Couple skills are measured against LovePoints and the rest against SP, both with the cost from
// SkillSpCost. Nothing is deducted here; a refusal shows its box and returns false.
bool TPlayer::CanPaySkillCost(uint16_t SkillId) const {
  if (TFSkill::IsCoupleSkill(SkillId)) {
    if (LovePoints >= SkillSpCost(SkillId)) return true;
    Box(MarriedState == 2 ? B5("恩愛值不足") : B5("親密值不足"), 1200);
    return false;
  }
  if (HasSpFor(SkillId)) return true;
  Box(B5("SP不足"), 1200);
  return false;
}

// Unlike the loop in SkillLevel, this search does not stop at an empty entry. Asked for id 0, it
// therefore returns the first empty entry, or 0 when all fourteen are taken.
int TPlayer::FindBonusSkill(uint16_t SkillId) const {
  for (int i = 1; i <= 14; ++i)
    if (BonusSkills[size_t(i)].SkillId == SkillId) return i;
  return 0;
}

void TPlayer::CountLearnedSkills() {
  int count = 0;
  // Each comparison adds 0 or 1, so an entry needs both an id and a level to count. The total is
  // at most 150 and fits the byte.
  for (size_t i = 1; i <= 150; ++i) count += Skills[i].Id != 0 && Skills[i].Level != 0;
  SkillCount = static_cast<uint8_t>(count);
}

void TPlayer::AssignLook(const THuman& Source) {
  TBasePlayer::AssignLook(Source);
  // The cast gives null when the source is some other kind of figure; the base look is then copied
  // and the skills stay unchanged.
  if (const auto* other = dynamic_cast<const TPlayer*>(&Source)) Skills = other->Skills;
}

void TPlayer::RevLifeSkills(std::string_view Payload) {
  // The message replaces both skills, so the slots are emptied first. A skill or recipe byte it
  // does not list ends up as zero.
  for (auto& l : LifeSkills) l = {};
  TWorldPayload p(Payload, false);
  const uint8_t n = p.U8(2);
  size_t at = 3;
  // A record is slot, two id bytes, level, proficiency and a pair count, followed by that many
  // index and value pairs. With 3 pairs it takes 6 + 6 = 12 bytes. Both lengths are checked before
  // the bytes are read, and a cut record ends the loop with the earlier ones kept.
  for (uint8_t r = 0; r < n; ++r) {
    if (!p.Has(at, 6)) break;
    const uint8_t slot = p.U8(at), pairs = p.U8(at + 5);
    if (!p.Has(at + 6, 2 * size_t(pairs))) break;
    if (ValidSlot(slot, "48/1")) {
      auto& b = LifeSkills[slot].Bytes;
      b[0] = p.U8(at + 1), b[1] = p.U8(at + 2), b[kLevelAt] = p.U8(at + 3), b[kProficiencyAt] = p.U8(at + 4);
      for (uint8_t k = 0; k < pairs; ++k) {
        const uint8_t index = p.U8(at + 6 + 2 * k);
        // An index outside 1..50 would write outside the recipe bytes, so that pair is ignored.
        if (index >= 1 && index <= kRecipeBytes) RecipeByte(slot, index) = p.U8(at + 7 + 2 * k);
      }
    }
    // The step is taken even when the slot was refused, so that the next record is still read from
    // its proper start.
    at += 6 + 2 * size_t(pairs);
  }
  if (at < p.Size() || p.Failed())
    Memo1.Add("48/1: " + std::to_string(p.Size()) + " bytes, records cut short");
}

void TPlayer::RevLifeSkillLearnt(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2), level = p.U8(5), proficiency = p.U8(6);
  const uint16_t id = p.U16(3);
  if (p.Short("48/2") || !ValidSlot(slot, "48/2")) return;
  auto& b = LifeSkills[slot].Bytes;
  // The former level has to be read before the record is overwritten, as the notice below depends
  // on it.
  const uint8_t old = b[kLevelAt];
  b[0] = uint8_t(id), b[1] = uint8_t(id >> 8), b[kLevelAt] = level, b[kProficiencyAt] = proficiency;
  // Only a rise from 0 to 1 counts as learning. A later level, or level 1 sent again, updates the
  // record and the windows without box, sound or picture.
  if (level == 1 && old == 0) {
    Box(rtl::Format(B5("你學會了 %s "), SkillName(id)), 2000);
    cs::Call(cs::PlayerHooks.PlaySound, std::string("sound\\WA0196.ogg"));
    StartEffectPicture1(11037, ScreenX - 5, ScreenY - 140, 0.7, 4, 0);
  }
  cs::Call(cs::HudHooks.RefreshSkillWindows);
}

void TPlayer::RevRecipeByte(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2), index = p.U8(3), value = p.U8(4);
  if (p.Short("48/3") || !ValidSlot(slot, "48/3")) return;
  if (index < 1 || index > kRecipeBytes) {
    Memo1.Add("48/3: recipe byte " + std::to_string(index) + " dropped");
    return;
  }
  // The old byte is kept to find the bits that are new: old 0x05 and value 0x07 leave 0x02, one
  // notice. Bits that the new value clears produce none.
  const uint8_t old = RecipeByte(slot, index);
  RecipeByte(slot, index) = value;
  // One notice for each recipe whose bit the new value sets.
  const uint8_t added = uint8_t(value & ~old);
  const uint16_t skill = LifeSkillId(slot);
  for (int bit = 0; bit < 8; ++bit) {
    if (!(added >> bit & 1)) continue;
    // This reverses the numbering in LifeSkillRecipeKnown: index 2 with bit 1 is recipe 8 + 1 + 1
    // = 10.
    const std::string recipe = Recipe(skill, 8 * (index - 1) + bit + 1);
    const uint16_t product =
        uint16_t(RecipeField(recipe, kProductAt) | RecipeField(recipe, kProductAt + 1) << 8);
    const std::string name = FItem ? FItem->GetName(product) : std::string();
    Box(rtl::Format(B5("你學會了 %s 的製作方法"), name), 2000);
  }
  qs::Call(qs::WindowHooks.RefreshLifeSkillStudy);
}

void TPlayer::RevLifeSkillForgotten(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2);
  if (p.Short("48/4") || !ValidSlot(slot, "48/4")) return;
  // The name must be taken before the slot is emptied, because the skill's id is held in that
  // record.
  Box(rtl::Format(B5("你遺忘了 %s "), SkillName(LifeSkillId(slot))), 2000);
  LifeSkills[slot] = {};
  cs::Call(cs::PlayerHooks.PlaySound, std::string("sound\\WA0165.ogg"));
  cs::Call(cs::HudHooks.RefreshSkillWindows);
}

void THumManage::RevSkillLimit(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t limit = p.U8(2);
  if (p.Short("28/4") || !Player) return;
  Player->SkillLimit = limit;
  Box(rtl::Format(B5("技能上限: %d"), limit), 1500);
}
