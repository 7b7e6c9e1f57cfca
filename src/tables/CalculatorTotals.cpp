// The effect totals of a character: equipment, sets and charms, costumes, bonus tables, and the
// skills that equipment grants.
#include <algorithm>
#include <array>
#include <map>

#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/FSuit.h"

namespace {

// Positions 1 to 13 are the ones that give effects and skills here. RecalcHumanStats also gathers
// position 14, but the loops over the slots stop before it.
constexpr int kWearable = 13;
constexpr int kCostumes = 7;
constexpr int kWeaponPosition = 6;

// Assembles the low byte first, and needs no alignment, so it can read any offset in a slot or set
// record.
uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool Broken(const uint8_t* slot) {
  return (slot[26] & 1) != 0;
}

bool Durable(const uint8_t* slot) {
  return Word(slot + 5) != 0;
}

// Adds value - 100 to the code when the stored value is not 100; code 0 is no effect.
void AddStored(TEffectTable& table, uint16_t code, int64_t stored) {
  // The upper limit keeps the code inside both the table index and the uint8_t cast below. A
  // stored 130 adds 30, and a stored 85 adds -15.
  if (code == 0 || code > 255 || stored == 100) return;
  TCalculator::AddEffect(static_cast<uint8_t>(code), table[code], static_cast<int32_t>(stored - 100));
}

// An item's effect (code at codeAt, value stored plus 100 at valueAt, 32 bits).
void AddItemEffect(TEffectTable& table, const TFItem& items, uint16_t record, uint32_t codeAt,
                   uint32_t valueAt) {
  // The cast to a signed 32-bit value comes before the widening to 64 bits, so a stored value with
  // its top bit set counts as negative.
  AddStored(table, items.Records.Word(record, codeAt),
            static_cast<int32_t>(items.Records.Long(record, valueAt)));
}

}  // namespace

const TFSuit* TCalculator::Suits() const {
  return tables_.Suits ? tables_.Suits : FSuit.get();
}

namespace {

// Set bonuses of the worn pieces, and the charm bonuses of a set whose charm item is carried by
// the ridden mount.
void AddSetBonuses(const TFSuit* suits, const std::map<uint16_t, int>& pieces, const uint8_t* charm,
                   TEffectTable& table) {
  if (!suits) return;
  const uint16_t charmId = charm ? Word(charm) : 0;
  for (const auto& [set, worn] : pieces) {
    // Pieces that belong to no set are counted under key 0 and dropped here; the other two tests
    // keep the set number inside the loaded records.
    if (set == 0 || set > suits->Count || set >= suits->Records.Capacity()) continue;
    const uint8_t* rec = suits->Records.Record(set);
    for (int b = 0; b < 3; ++b) {
      const uint8_t* bonus = rec + 1 + 4 * b;
      // Each tier is four bytes: pieces needed, effect code, value word. Tiers add up, so with
      // needs of 2, 4 and 6, five worn pieces earn the first two. A need of 0 marks an unused
      // tier.
      if (bonus[0] != 0 && worn >= bonus[0]) AddStored(table, bonus[1], Word(bonus + 2));
    }
    // The charm tiers have one shared piece count, in byte 15, instead of a need per tier.
    if (charmId == 0 || charmId != Word(rec + 13) || worn < 1 || worn < rec[15]) continue;
    for (int b = 0; b < 4; ++b) {
      const uint8_t* bonus = rec + 16 + 3 * b;
      AddStored(table, bonus[0], Word(bonus + 1));
    }
  }
}

// The carried item of the ridden mount when it is an unbroken charm (class 38, sub-class 19).
const uint8_t* CharmOf(const TCalcCharacter& ch, const TFItem& items) {
  if (ch.Kind() != 1) return nullptr;
  const uint8_t* slot = ch.RiddenMountSlot();
  if (!slot || Broken(slot)) return nullptr;
  const uint16_t id = Word(slot);
  if (id == 0 || items.ItemClass(id) != 38 || items.ItemSubClass(id) != 19) return nullptr;
  return slot;
}

}  // namespace

void TCalculator::EquipEffects(const TCalcCharacter& Character, const uint8_t* const* Slots,
                               TEffectTable& Table) const {
  // Cleared before the items check, so the table ends as zeros when there is no item table. This
  // also means the call must come before anything else adds to the same table.
  Table.fill(0);
  const TFItem* items = Items();
  if (!items) return;
  std::map<uint16_t, int> pieces;
  for (int position = 1; position <= kWearable; ++position) {
    const uint8_t* slot = Slots[position];
    // A worn-out or broken piece loses its effects and its gems, and no longer counts toward its
    // set.
    if (!slot || !Durable(slot) || Broken(slot)) continue;
    const uint16_t record = items->RecordIndex(Word(slot));
    if (record == 0) continue;
    const uint16_t main = items->Records.Word(record, 33);
    // The main value comes from EquipBaseValue, which takes the whole slot record, and goes in
    // without the subtraction of 100 that the other effects get.
    if (main != 0 && main <= 255) AddEffect(static_cast<uint8_t>(main), Table[main], EquipBaseValue(slot));
    AddItemEffect(Table, *items, record, 35, 43);
    AddItemEffect(Table, *items, record, 37, 47);
    const uint8_t step = slot[12];
    // The thresholds are cumulative: a step of 8 earns the first two extra effects, and 10 earns
    // all three.
    if (step >= 5) AddItemEffect(Table, *items, record, 141, 147);
    if (step >= 8) AddItemEffect(Table, *items, record, 143, 151);
    if (step >= 10) AddItemEffect(Table, *items, record, 145, 155);
    for (uint32_t gemAt : {20u, 22u, 24u}) {
      const uint16_t gem = items->RecordIndex(Word(slot + gemAt));
      if (gem == 0) continue;
      AddItemEffect(Table, *items, gem, 35, 43);
      AddItemEffect(Table, *items, gem, 37, 47);
    }
    ++pieces[items->Records.Word(record, 139)];
  }
  const uint8_t* charm = CharmOf(Character, *items);
  AddSetBonuses(Suits(), pieces, charm, Table);
  // The charm's own effects count even when it matches no worn set.
  if (charm) {
    const uint16_t record = items->RecordIndex(Word(charm));
    AddItemEffect(Table, *items, record, 33, 39);
    AddItemEffect(Table, *items, record, 35, 43);
    AddItemEffect(Table, *items, record, 37, 47);
  }
  const uint8_t aura = Character.AuraIndex();
  if (aura >= 13 && aura <= 15) {
    const int32_t gain = aura == 13 ? 3 : aura == 14 ? 5 : 8;
    for (uint8_t code = 27; code <= 32; ++code) AddEffect(code, Table[code], gain);
    for (uint8_t code : {101, 102, 111}) AddEffect(code, Table[code], 10);
  }
}

// Adds to what the table already holds. Costumes have their own piece map, so they never complete
// a set together with equipment, and durability is not checked for them. The charm can unlock
// costume set bonuses here, but its own effects are left to EquipEffects so they count once.
void TCalculator::CostumeEffects(const TCalcCharacter& Character, TEffectTable& Table) const {
  const TFItem* items = Items();
  if (!items) return;
  std::map<uint16_t, int> pieces;
  for (int n = 1; n <= kCostumes; ++n) {
    const uint8_t* slot = Character.CostumeSlot(n);
    if (!slot || Broken(slot)) continue;
    const uint16_t record = items->RecordIndex(Word(slot));
    if (record == 0) continue;
    AddItemEffect(Table, *items, record, 33, 39);
    AddItemEffect(Table, *items, record, 35, 43);
    AddItemEffect(Table, *items, record, 37, 47);
    ++pieces[items->Records.Word(record, 139)];
  }
  AddSetBonuses(Suits(), pieces, CharmOf(Character, *items), Table);
}

void TCalculator::CollectEquipSkills(const TCalcCharacter& Character, const uint8_t* const* Slots,
                                     TEquipSkillList& List) const {
  List = {};
  const TFItem* items = Items();
  const TFSkill* skills = Skills();
  if (!items || !skills) return;
  auto grant = [&](const uint8_t* slot, int position) {
    const uint16_t record = items->RecordIndex(Word(slot));
    if (record == 0) return;
    const uint16_t skillId = items->Records.Word(record, 159);
    const uint16_t skill = skills->RecordIndex(skillId);
    if (skill == 0 || Character.Level() < skills->Records.Word(skill, 71)) return;
    // The item's skill level is capped by the skill record: an item level of 5 with a cap of 3
    // grants 3.
    const uint8_t level = std::min(items->Records.Byte(record, 161), skills->Records.Byte(skill, 99));
    for (int i = 1; i <= List.Count; ++i) {
      TEquipSkill& known = List.Entries[i];
      if (known.SkillId != skillId) continue;
      // A skill granted twice keeps one entry with the higher level and the position of the first
      // item that gave it.
      known.Level = std::max(known.Level, level);
      return;
    }
    // Tested after the duplicate search, so a full list still lets a known skill rise in level.
    if (List.Count >= TEquipSkillList::kMax) return;
    List.Entries[++List.Count] = {skillId, level, static_cast<uint8_t>(position)};
  };
  for (int position = 1; position <= kWearable; ++position) {
    const uint8_t* slot = Slots[position];
    if (slot && Durable(slot) && !Broken(slot) && slot[12] >= 10) grant(slot, position);
  }
  for (int n = 1; n <= kCostumes; ++n) {
    const uint8_t* slot = Character.CostumeSlot(n);
    // Costumes are recorded as positions 14 to 20, after the equipment positions.
    if (slot && !Broken(slot)) grant(slot, kWearable + n);
  }
}

void TCalculator::RecalcHumanStats(TCalcCharacter& Character) const {
  const uint8_t kind = Character.Kind();
  if (kind != 1 && kind != 4) return;
  std::array<const uint8_t*, 15> slots{};
  for (int position = 1; position <= 14; ++position) slots[position] = Character.EquipSlot(position);
  // Emptying the gathered slot before both passes removes the weapon's effects, its set piece and
  // its skill together, without touching the character's own equipment.
  if (Character.LocalPlayerInFight() && Character.FightStatus127()) slots[kWeaponPosition] = nullptr;

  TEffectTable table{};
  // Must be the first step, because it clears the table that the later sources add to.
  EquipEffects(Character, slots.data(), table);
  if (kind == 1) CostumeEffects(Character, table);
  AddTables(table, Character.BonusTable());
  if (const TEffectTable* fight = Character.FightTable()) AddTables(table, *fight);
  if (calc_seams::RoleCountAttrBonuses) {
    TEffectTable roleCount{};
    calc_seams::RoleCountAttrBonuses(Character, roleCount);
    AddTables(table, roleCount);
  }
  TEquipSkillList skills;
  CollectEquipSkills(Character, slots.data(), skills);
  // Totals and skills are stored only once complete, and both are in place before RecalcBonusAttrs
  // runs.
  Character.StoreEffectTotals(table);
  Character.StoreEquipSkills(skills);
  Character.RecalcBonusAttrs();
}
