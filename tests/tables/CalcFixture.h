/*
 * Supplies what the calculator tests feed in and read back. Item, Skill and Set describe a record
 * by its fields and lay it out as bytes; Items, Skills and Sets write such records to an in-memory
 * table file and load it through the real table classes. Slot builds the bytes of a worn item, and
 * FakeCharacter holds such slots, answers the calculator's questions from plain fields and keeps
 * the results it stores. A test sets the fields, runs the calculator, then looks at totals, skills
 * and refreshed.
 */
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tables/CalcCharacter.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/FSuit.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"

namespace calc_test {

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// An item record with the fields the calculator reads.
struct Item {
  uint16_t id = 0;
  uint8_t cls = 0, sub = 0;
  uint16_t main = 0;
  int32_t mainValue = 100;  // stored plus 100
  uint16_t code2 = 0, code3 = 0;
  // A stored 100 means no bonus, hence the default; 105 is a bonus of 5 and 90 a penalty of 10.
  int32_t value2 = 100, value3 = 100;
  uint16_t set = 0;
  // Extra bonuses earned by the upgrade step. In the totals tests the first counts at step 5, the
  // second as well at step 8, and the three together at step 10.
  std::array<uint16_t, 3> upCodes{};
  std::array<int32_t, 3> upValues{100, 100, 100};
  uint16_t skill = 0;
  uint8_t skillLevel = 0;
  uint16_t requiredLevel = 0;
  uint8_t flags = 0;

  // Fields are written at fixed offsets over a record that already carries the id; signed values
  // are cast so that their bit pattern is stored unchanged.
  std::string Record() const {
    std::string r = tables_test::Record(table_rows::kItem, id);
    PutU8(r, 21, cls);
    PutU8(r, 22, sub);
    PutU16(r, 33, main);
    PutU16(r, 35, code2);
    PutU16(r, 37, code3);
    PutU32(r, 39, static_cast<uint32_t>(mainValue));
    PutU32(r, 43, static_cast<uint32_t>(value2));
    PutU32(r, 47, static_cast<uint32_t>(value3));
    PutU16(r, 96, requiredLevel);
    PutU8(r, 109, flags);
    PutU16(r, 139, set);
    // Three 2-byte codes come first, at 141, 143 and 145, then three 4-byte values at 147, 151 and
    // 155, ending right before the skill at 159.
    for (int i = 0; i < 3; ++i) {
      PutU16(r, 141 + 2 * i, upCodes[i]);
      PutU32(r, 147 + 4 * i, static_cast<uint32_t>(upValues[i]));
    }
    PutU16(r, 159, skill);
    PutU8(r, 161, skillLevel);
    return r;
  }
};

// The caller owns the table. TCalculator is given a raw pointer to it, so the table has to outlive
// the calculator.
inline std::unique_ptr<TFItem> Items(const std::vector<Item>& items) {
  std::vector<std::string> records;
  for (const Item& i : items) records.push_back(i.Record());
  auto table = std::make_unique<TFItem>();
  table->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, records));
  return table;
}

// A skill record: base SP cost, value, effect factor, exponent and constant, required and
// maximum level.
struct Skill {
  uint16_t id = 0;
  uint16_t baseCost = 0;
  double value = 0, factor = 0, exponent = 0, constant = 0;
  uint16_t requiredLevel = 0;
  uint8_t maxLevel = 0;

  // The four doubles start at 34, 42, 50 and 58, which are not multiples of 8, so they are copied
  // bytewise instead of being written through a double pointer.
  std::string Record() const {
    std::string r = tables_test::Record(table_rows::kSkill, id);
    PutU16(r, 24, baseCost);
    std::memcpy(r.data() + 34, &value, 8);
    std::memcpy(r.data() + 42, &factor, 8);
    std::memcpy(r.data() + 50, &exponent, 8);
    std::memcpy(r.data() + 58, &constant, 8);
    PutU16(r, 71, requiredLevel);
    PutU8(r, 99, maxLevel);
    return r;
  }
};

inline std::unique_ptr<TFSkill> Skills(const std::vector<Skill>& skills) {
  std::vector<std::string> records;
  for (const Skill& s : skills) records.push_back(s.Record());
  auto table = std::make_unique<TFSkill>();
  table->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, records));
  return table;
}

// A set record: three piece bonuses, the charm item with its piece count and four charm bonuses
// (code, value plus 100).
struct Set {
  // Values here are stored plus 100 too: {2, 101, 105} gives 5 on code 101 once two pieces are
  // worn. A piece count of 0 marks an unused bonus.
  std::array<std::array<uint16_t, 3>, 3> pieces{};  // pieces, code, value
  uint16_t charm = 0;
  uint8_t charmPieces = 0;
  std::array<std::array<uint16_t, 2>, 4> charmBonuses{};

  // No set number is written, because a set is known by its place in the file: the first one is
  // set 1 for Item::set. Piece bonuses take 4 bytes each from offset 1, charm bonuses 3 bytes each
  // from 16. Codes are cut to one byte, so they must stay below 256.
  std::string Record() const {
    std::string r(49, '\0');
    for (int i = 0; i < 3; ++i) {
      PutU8(r, 1 + 4 * i, static_cast<uint8_t>(pieces[i][0]));
      PutU8(r, 2 + 4 * i, static_cast<uint8_t>(pieces[i][1]));
      PutU16(r, 3 + 4 * i, pieces[i][2]);
    }
    PutU16(r, 13, charm);
    PutU8(r, 15, charmPieces);
    for (int i = 0; i < 4; ++i) {
      PutU8(r, 16 + 3 * i, static_cast<uint8_t>(charmBonuses[i][0]));
      PutU16(r, 17 + 3 * i, charmBonuses[i][1]);
    }
    return r;
  }
};

inline std::unique_ptr<TFSuit> Sets(const std::vector<Set>& sets) {
  std::vector<std::string> records;
  for (const Set& s : sets) records.push_back(s.Record());
  auto table = std::make_unique<TFSuit>();
  table->LoadFromBytes(tables_test::WriteFile(table_rows::kSuit, records));
  return table;
}

// A 49-byte slot record: item, durability, upgrade step, weapon level, gems, broken bit.
inline std::array<uint8_t, 49> Slot(uint16_t item, uint16_t durability = 100, uint8_t step = 0,
                                    uint8_t weaponLevel = 0, std::array<uint16_t, 3> gems = {},
                                    bool broken = false) {
  // Bytes not set below stay zero. Two-byte numbers are stored low byte first, and the third gem
  // ends at byte 25, next to the broken bit in byte 26.
  std::array<uint8_t, 49> s{};
  s[0] = static_cast<uint8_t>(item);
  s[1] = static_cast<uint8_t>(item >> 8);
  s[5] = static_cast<uint8_t>(durability);
  s[6] = static_cast<uint8_t>(durability >> 8);
  s[12] = step;
  s[13] = weaponLevel;
  for (int i = 0; i < 3; ++i) {
    s[20 + 2 * i] = static_cast<uint8_t>(gems[i]);
    s[21 + 2 * i] = static_cast<uint8_t>(gems[i] >> 8);
  }
  s[26] = broken ? 1 : 0;
  return s;
}

// A character held in plain fields.
class FakeCharacter final : public TCalcCharacter {
 public:
  uint8_t kind = 1;
  uint16_t level = 4;
  uint8_t job = 1, birthplace = 1, element = 1;
  std::array<int32_t, 6> attributes{1, 2, 3, 5, 6, 7};  // codes 27..32
  // Index 0 is unused so that positions can be used as indexes directly.
  std::array<std::array<uint8_t, 49>, 15> equip{};      // positions 1..14
  std::array<std::array<uint8_t, 49>, 8> costumes{};    // 1..7
  std::array<uint8_t, 49> mount{};
  bool riding = false;
  TEffectTable bonus{};
  uint8_t aura = 0;
  bool inFight = false, status127 = false;

  // Results start here: totals and skills keep copies of what the calculator last stored, and
  // refreshed counts the calls to RecalcBonusAttrs.
  TEffectTable totals{};
  TEquipSkillList skills;
  int refreshed = 0;

  uint8_t Kind() const override { return kind; }
  uint16_t Level() const override { return level; }
  uint8_t Job() const override { return job; }
  uint8_t Birthplace() const override { return birthplace; }
  uint8_t Element() const override { return element; }
  // Code 28 reads attributes[1], which is 2 by default; codes outside 27..32 give 0.
  int32_t Attribute(uint8_t code) const override {
    return code >= 27 && code <= 32 ? attributes[code - 27] : 0;
  }
  // An out-of-range position or an item id of 0 gives null. The range is tested before the array
  // is touched, and both id bytes are joined so that an id such as 0x0100 does not look empty. The
  // pointer leads into this object, so it is valid only as long as the character lives.
  const uint8_t* EquipSlot(int position) const override {
    return position >= 1 && position <= 14 && (equip[position][0] | equip[position][1])
               ? equip[position].data()
               : nullptr;
  }
  const uint8_t* CostumeSlot(int slot) const override {
    return slot >= 1 && slot <= 7 && (costumes[slot][0] | costumes[slot][1]) ? costumes[slot].data()
                                                                             : nullptr;
  }
  // Only the riding flag decides here; a ridden mount with item id 0 still gives a pointer, unlike
  // the two slot methods above.
  const uint8_t* RiddenMountSlot() const override { return riding ? mount.data() : nullptr; }
  const TEffectTable& BonusTable() const override { return bonus; }
  uint8_t AuraIndex() const override { return aura; }
  bool LocalPlayerInFight() const override { return inFight; }
  bool FightStatus127() const override { return status127; }
  void StoreEffectTotals(const TEffectTable& t) override { totals = t; }
  void StoreEquipSkills(const TEquipSkillList& s) override { skills = s; }
  void RecalcBonusAttrs() override { ++refreshed; }
};

}  // namespace calc_test
