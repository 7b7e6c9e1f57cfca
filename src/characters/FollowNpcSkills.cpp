/*
 * Finds a general's skills and their SP costs, and builds its effect tables. RecalcStats gives the
 * stat calculator a view of the general; through it the calculator can have the bonus block
 * rebuilt and store the totals in EffectBlocks. The bonus block gathers passive skills, the bind
 * and, for the local player's fighting general, the owner's collections and buffs. SP costs read
 * the stored tables, so they reflect the last recalculation.
 */
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "tables/Calculator.h"
#include "tables/FCollectEffect.h"
#include "tables/FCollectStyleEffect.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"

namespace cs = character_seams;

namespace {

// Without a global calculator a default one stands in, so callers never need a null test.
const TCalculator& Calc() {
  static const TCalculator fallback;
  return Calculator ? *Calculator : fallback;
}

// Ids outside 1..65535 become 0, which the callers take as no NPC record.
uint16_t NpcNumber(int32_t id) {
  return id > 0 && id <= 65535 ? static_cast<uint16_t>(id) : 0;
}

int32_t ReadInt32(const uint8_t* p) {
  // The bytes are little-endian and are widened to unsigned before shifting, so a high top byte
  // gives a negative value without signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Three (code byte, int32) entries from a record.
TFollowNpc::TBonusEntries ReadEntries(const uint8_t* record, int first) {
  TFollowNpc::TBonusEntries out{};
  // Entries are five bytes apart. With first = 6 the codes are at 6, 11 and 16, each followed by
  // its value.
  for (int i = 0; i < 3; ++i) out[size_t(i)] = {record[first + 5 * i], ReadInt32(record + first + 5 * i + 1)};
  return out;
}

void AddInto(TEffectTable& table, uint8_t code, int32_t value) {
  TCalculator::AddEffect(code, table[code], value);
}

// Subtracts one table from another, the packed codes by halves as they were added.
void SubtractTable(TEffectTable& from, const TEffectTable& part) {
  for (size_t code = 0; code < from.size(); ++code) {
    const auto a = static_cast<uint32_t>(from[code]), b = static_cast<uint32_t>(part[code]);
    // These codes pack two 16-bit halves, and a plain subtraction would borrow from the upper one.
    // 0x00050001 minus 0x00020003 must give 0x0003FFFE, not 0x0002FFFE.
    if (code == 103 || code == 104 || code == 123) {
      from[code] = static_cast<int32_t>((((a >> 16) - (b >> 16)) & 0xFFFF) << 16 | ((a - b) & 0xFFFF));
    } else {
      from[code] = static_cast<int32_t>(a - b);
    }
  }
}

// The stat calculator's view of a general.
class TGeneralCalc : public TCalcCharacter {
 public:
  // The view keeps a reference, so it must not outlive the general.
  explicit TGeneralCalc(TFollowNpc& g) : g_(g) {}
  uint8_t Kind() const override { return kKindGeneral; }
  uint16_t Level() const override { return g_.Level; }
  uint8_t Job() const override {
    const uint16_t n = NpcNumber(g_.Id);
    // The job is 0 when the NPC table is absent or has no record for this id.
    return FNpc && n && FNpc->RecordIndex(n) ? FNpc->GetJob(n) : 0;
  }
  uint8_t Birthplace() const override { return g_.Attr48; }
  uint8_t Element() const override { return g_.Attr24; }
  int32_t Attribute(uint8_t code) const override {
    // Codes 27..32 map to SixAttrs 0..5; other codes read as 0.
    return code >= 27 && code <= 32 ? g_.SixAttrs[size_t(code - 27)] : 0;
  }
  const uint8_t* EquipSlot(int position) const override {
    // An empty slot is reported as null, so the calculator never gets the record of a missing
    // item.
    if (position < 1 || position > 13 || g_.Equip[size_t(position)].ItemId() == 0) return nullptr;
    return g_.Equip[size_t(position)].Record.data();
  }
  const uint8_t* CostumeSlot(int) const override { return nullptr; }
  const uint8_t* RiddenMountSlot() const override { return nullptr; }
  const TEffectTable& BonusTable() const override { return g_.BonusBlock(); }
  uint8_t AuraIndex() const override { return g_.AuraIndex; }
  bool LocalPlayerInFight() const override { return figure_services::CurrentWorld().InFight; }
  const TEffectTable* FightTable() const override { return &g_.FightEffects; }
  bool FightStatus127() const override { return g_.FightStatus127 != 0; }
  void StoreEffectTotals(const TEffectTable& totals) override {
    g_.EffectBlocks[0] = totals;
    g_.EffectBlocks[1] = totals;
    // Block 1 is the totals with the bonus taken out again. This is right only if the bonus block
    // still holds what went into these totals, so do not change it in between.
    SubtractTable(g_.EffectBlocks[1], g_.BonusBlock());
  }
  void StoreEquipSkills(const TEquipSkillList& skills) override { g_.EquipSkills = skills; }
  void RecalcBonusAttrs() override { g_.RecalcGeneralBonusAttrs(); }

 private:
  TFollowNpc& g_;
};

}  // namespace

int TFollowNpc::FindGeneralSkillSlot(uint16_t SkillId) const {
  for (int i = 1; i <= 4; ++i)
    if (GeneralSkills[size_t(i)].Id == SkillId) return i;
  return 0;
}

int TFollowNpc::FindBonusSkillSlot(uint16_t SkillId) const {
  // The list ends at the first id 0, so an entry behind a gap is not found.
  for (int i = 1; i <= 14 && GeneralBonusSkills[size_t(i)].Id != 0; ++i)
    if (GeneralBonusSkills[size_t(i)].Id == SkillId) return i;
  return 0;
}

uint8_t TFollowNpc::GeneralSkillLevel(uint16_t SkillId) const {
  const int slot = FindGeneralSkillSlot(SkillId);
  uint8_t level = slot ? GeneralSkills[size_t(slot)].Level : 0;
  // A skill can be both learned and granted as a bonus; the higher level counts, not the sum.
  for (int i = 1; i <= 14 && GeneralBonusSkills[size_t(i)].Id != 0; ++i)
    if (GeneralBonusSkills[size_t(i)].Id == SkillId)
      level = std::max(level, GeneralBonusSkills[size_t(i)].Level);
  return level;
}

int32_t TFollowNpc::GeneralSkillSpCost(uint16_t SkillId) const {
  if (std::find(FreeGeneralSkills.begin(), FreeGeneralSkills.end(), SkillId) != FreeGeneralSkills.end())
    return 0;
  const uint8_t level = GeneralSkillLevel(SkillId);
  // An unknown skill gets a prohibitive cost, so CanPaySkill refuses it for any SP below 65535.
  if (level == 0) return 65535;
  const int32_t base = Calc().SkillSPCost(SkillId, level);
  int32_t packed = BonusBlock()[123];
  // The bonus and the totals without it are joined by AddEffect, because code 123 is packed and a
  // plain addition could carry between its halves.
  TCalculator::AddEffect(123, packed, EffectBlocks[1][123]);
  return TCalculator::ApplyPackedEffect(base, packed);
}

bool TFollowNpc::CanPaySkill(uint16_t SkillId) const {
  return SP >= GeneralSkillSpCost(SkillId);
}

int TFollowNpc::CountSkills(bool WithFourth) const {
  int count = 0;
  for (int i = 1; i <= (WithFourth ? 4 : 3); ++i) count += GeneralSkills[size_t(i)].Id != 0;
  for (int i = 1; i <= 3; ++i) count += SkillSlotFlags[size_t(i)] != 0;
  return count;
}

void TFollowNpc::AddPassiveSkill(uint16_t SkillId, uint8_t Level) {
  if (!FSkill || !FStatusSkill) return;
  const uint16_t record = FSkill->RecordIndex(SkillId);
  // Only skills whose record has 3 in the word at 28 and 1 in the byte at 30 add to the bonus
  // block; others are passed over silently.
  if (record == 0 || FSkill->Records.Word(record, 28) != 3 || FSkill->Records.Byte(record, 30) != 1) return;
  const uint16_t status = FSkill->StatusRecord(SkillId);
  if (status == 0 || status >= FStatusSkill->Records.Capacity()) return;
  // A level above the skill's maximum falls back to 1, not to the maximum.
  if (Level > FSkill->MaxLevel(SkillId)) Level = 1;
  const TGeneralCalc calc(*this);
  // A status record has two effect blocks, at offsets 55 and 74, each opening with a 16-bit code.
  // Code 0 means no effect, and codes above 255 have no place in the table.
  for (const uint32_t at : {55u, 74u}) {
    const uint8_t* block = FStatusSkill->Records.Record(status) + at;
    const uint16_t code = static_cast<uint16_t>(block[0] | block[1] << 8);
    if (code == 0 || code > 255) continue;
    AddInto(BonusBlock(), static_cast<uint8_t>(code), Calc().EffectValue(calc, block, Level));
  }
}

TFollowNpc::TBonusEntries TFollowNpc::CollectionBonus() const {
  const cs::General::OwnerFacts f = cs::Ask(cs::GeneralHooks.Owner, cs::General::OwnerFacts{});
  if (!FCollectEffect) return {};
  const uint32_t r = FCollectEffect->RecordIndex(f.CollectionEffectId);
  if (r == 0) return {};
  const uint8_t* rec = FCollectEffect->Records.Record(r);
  // The effect applies only when the owner has completed at least rec[4] collections and the flag
  // and kind bytes match. Otherwise three zero entries are returned, which callers can add without
  // a test.
  const bool applies =
      (rec[0] & 1) && rec[1] == 1 && (rec[5] == 2 || rec[5] == 3) && rec[4] <= f.CompletedCollections;
  return applies ? ReadEntries(rec, 6) : TBonusEntries{};
}

TFollowNpc::TBonusEntries TFollowNpc::StyleBonus() const {
  const cs::General::OwnerFacts f = cs::Ask(cs::GeneralHooks.Owner, cs::General::OwnerFacts{});
  if (!FCollectStyleEffect) return {};
  // The buffer starts zeroed, so if GetRecord writes nothing the first two bytes stay 0 and the
  // record counts as absent.
  uint8_t rec[TFCollectStyleEffect::kRecordSize] = {};
  FCollectStyleEffect->GetRecord(f.CollectedStyleId, rec);
  const bool present = (rec[0] | rec[1]) != 0;
  // The required number of items is a little-endian word: bytes 44 and 1 mean 300.
  const int32_t required = rec[2] | rec[3] << 8;
  const bool applies = present && (rec[4] == 2 || rec[4] == 3) && required <= f.CollectedItems;
  return applies ? ReadEntries(rec, 5) : TBonusEntries{};
}

const TEffectTable* TFollowNpc::OwnerBuffBlock() const {
  return cs::Ask(cs::GeneralHooks.Owner, cs::General::OwnerFacts{}).BuffBlock;
}

void TFollowNpc::RecalcGeneralBonusAttrs() {
  TEffectTable& bonus = BonusBlock();
  // The block is rebuilt from nothing each time, so repeated calls do not pile up bonuses.
  bonus.fill(0);
  const uint16_t npc = NpcNumber(Id);
  const uint16_t record = FNpc && npc ? FNpc->RecordIndex(npc) : 0;
  for (int i = 1; i <= 3 && record != 0; ++i) {
    // The innate skills are the words at 78, 80 and 82 of the NPC record. Each counts at level 1,
    // and only when its slot flag is set.
    const uint16_t skill = FNpc->Records.Word(record, 76 + 2 * uint32_t(i));
    if (skill != 0 && SkillSlotFlags[size_t(i)]) AddPassiveSkill(skill, 1);
  }
  // Fight-soul skills count at level 1 whatever level is stored with them, and the list ends at
  // the first id 0.
  for (int i = 1; i <= 3 && FightSoulSkills[size_t(i)].Id != 0; ++i)
    AddPassiveSkill(FightSoulSkills[size_t(i)].Id, 1);
  for (int i = 1; i <= 14 && GeneralBonusSkills[size_t(i)].Id != 0; ++i)
    AddPassiveSkill(GeneralBonusSkills[size_t(i)].Id, GeneralBonusSkills[size_t(i)].Level);
  const cs::General::OwnerFacts owner = cs::Ask(cs::GeneralHooks.Owner, cs::General::OwnerFacts{});
  // Id 0 is excluded because an empty general would otherwise match a FightingGeneralId of 0.
  const bool fighting = OwnerSlot == 0 && Player && Id != 0 && Id == Player->FightingGeneralId;
  if (!BonusNoExtras && owner.CollectionsOn && fighting) {
    for (const auto& [code, value] : CollectionBonus()) AddInto(bonus, code, value);
    for (const auto& [code, value] : StyleBonus()) AddInto(bonus, code, value);
    if (const TEffectTable* buffs = OwnerBuffBlock())
      for (size_t code = 1; code <= 255; ++code) AddInto(bonus, static_cast<uint8_t>(code), (*buffs)[code]);
  }
  // This sum comes after all the sources above, so what they added to codes 129..131 also reaches
  // code 74.
  bonus[74] += bonus[129] + bonus[130] + bonus[131];
  // The bind adds 3 to each of the six attribute codes once, even when both flags are set. A
  // general that is only locked gets nothing.
  if (BindState & (kBound | kBoundWithShare))
    for (size_t code = 27; code <= 32; ++code) bonus[code] += 3;
}

void TFollowNpc::RecalcStats() {
  TGeneralCalc calc(*this);
  Calc().RecalcHumanStats(calc);
}

int32_t TFollowNpc::StatusEffectValue(const uint8_t* Block, int32_t Level) {
  const TGeneralCalc calc(*this);
  return Calc().EffectValue(calc, Block, Level);
}

void TFollowNpc::RecalcFightSoulBonus() {
  std::array<std::pair<uint16_t, uint8_t>, 4> skills{};
  FightSoulBlock.fill(0);
  // The hook fills the block and the skills at indexes 1..3. Without a hook both stay empty, which
  // removes earlier fight-soul skills.
  cs::Call(cs::GeneralHooks.FightSoul, *this, FightSoulBlock, skills);
  for (size_t i = 1; i <= 3; ++i) FightSoulSkills[i] = {skills[i].first, skills[i].second};
  // The stats are recalculated last, because a rebuild of the bonus block reads the
  // FightSoulSkills stored just above.
  RecalcStats();
}
