// The stat calculator's effect totals: a whole refresh of a dressed player beside one slot-by-slot
// sum of two effect tables, the least work a refresh does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tables/CalcCharacter.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/FSuit.h"
#include "tables/Formula.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"

namespace {

// Times a whole effect-total refresh against one bare table addition. Tables builds item, skill
// and set records byte by byte (Put stores numbers low byte first), writes them out as tables in
// memory and loads those into the table classes. Dressed answers the calculator's questions from
// slots whose ids point into these tables, and takes back the totals and skills the calculator
// stores. The ids have to agree: worn items 101 to 113, 120 to 126 and 130 all have records, and
// items 101 to 103 name skills 701 to 703.
void Put(std::string& r, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}

// Item n: main effect 20 + n % 60 with value 100 + n, one extra effect, upgrade effects, set 1 for
// ids below 105 and set 2 for the costumes (ids 120..126), a skill for ids 101..103.
std::string ItemRecord(uint16_t id, uint8_t cls, uint8_t sub) {
  // The record starts zeroed, so a field not written below reads as 0. For id 101 the main effect
  // is 20 + 41 = 61 with value 201, and the extra effect is 27 + 5 = 32.
  std::string r(table_rows::kItem.recordSize, '\0');
  Put(r, 21, cls, 1);
  Put(r, 22, sub, 1);
  Put(r, 23, id, 2);
  Put(r, 33, 20 + id % 60, 2);
  Put(r, 35, 27 + id % 6, 2);
  Put(r, 39, 100 + id, 4);
  Put(r, 43, 105, 4);
  Put(r, 47, 100, 4);
  Put(r, 96, 10, 2);
  // Ids 105 to 113 belong to no set; the charm, 130, passes the second test and carries set 2 as
  // well.
  Put(r, 139, id < 105 ? 1 : id >= 120 ? 2 : 0, 2);
  for (int i = 0; i < 3; ++i) {
    Put(r, 141 + 2 * i, 28 + i, 2);
    Put(r, 147 + 4 * i, 110, 4);
  }
  if (id >= 101 && id <= 103) {
    Put(r, 159, 600 + id, 2);
    Put(r, 161, 5, 1);
  }
  return r;
}

struct Tables {
  TFormula formula;
  TFItem items;
  TFSkill skills;
  TFSuit sets;
  Tables() {
    std::vector<std::string> records;
    for (uint16_t id = 101; id <= 113; ++id) records.push_back(ItemRecord(id, 2, 1));
    for (uint16_t id = 120; id <= 126; ++id) records.push_back(ItemRecord(id, 5, 0));
    records.push_back(ItemRecord(130, 38, 19));  // the charm
    std::string file, error;
    // One string holds the three tables in turn, so each is loaded before the next is written.
    table_writer::WriteTable(table_rows::kItem, records,
                             table_writer::MakeKeyArea(table_rows::kItem.recordSize, 1), file, error);
    items.LoadFromBytes(file);
    std::vector<std::string> skillRecords;
    for (uint16_t id = 701; id <= 703; ++id) {
      std::string s(table_rows::kSkill.recordSize, '\0');
      Put(s, 22, id, 2);
      Put(s, 71, 1, 2);
      Put(s, 99, 9, 1);
      skillRecords.push_back(s);
    }
    table_writer::WriteTable(table_rows::kSkill, skillRecords,
                             table_writer::MakeKeyArea(table_rows::kSkill.recordSize, 1), file, error);
    skills.LoadFromBytes(file);
    std::vector<std::string> setRecords;
    for (int n = 0; n < 2; ++n) {
      std::string s(49, '\0');
      for (int i = 0; i < 3; ++i) {
        // Three entries of four bytes fill bytes 1 to 12, and the four entries of three bytes
        // below fill bytes 16 to 27, so the fields at 13 and 15 stay clear of both.
        Put(s, 1 + 4 * i, 2 + i, 1);
        Put(s, 2 + 4 * i, 101 + i, 1);
        Put(s, 3 + 4 * i, 110, 2);
      }
      Put(s, 13, 130, 2);
      Put(s, 15, 2, 1);
      for (int i = 0; i < 4; ++i) {
        Put(s, 16 + 3 * i, 111 + i, 1);
        Put(s, 17 + 3 * i, 105, 2);
      }
      setRecords.push_back(s);
    }
    table_writer::WriteTable(table_rows::kSuit, setRecords, table_writer::MakeKeyArea(49, 1), file, error);
    sets.LoadFromBytes(file);
  }
};

// The id takes bytes 0 and 1, low byte first, and the step byte 12; the remaining bytes stay 0
// except byte 5.
std::array<uint8_t, 49> Slot(uint16_t item, uint8_t step) {
  std::array<uint8_t, 49> s{};
  s[0] = static_cast<uint8_t>(item);
  s[1] = static_cast<uint8_t>(item >> 8);
  s[5] = 100;
  s[12] = step;
  return s;
}

// A player wearing 13 items (three of them granting skills at step 10), 7 costumes, two sets and a
// charm on the ridden mount.
class Dressed final : public TCalcCharacter {
 public:
  Dressed() {
    // Positions 1 to 3 hold the skill-granting items 101 to 103, so only they get step 10.
    // Position 14 is left zeroed, though EquipSlot still serves it.
    for (int p = 1; p <= 13; ++p) equip[p] = Slot(static_cast<uint16_t>(100 + p), p <= 3 ? 10 : 6);
    for (int c = 1; c <= 7; ++c) costumes[c] = Slot(static_cast<uint16_t>(119 + c), 0);
    mount = Slot(130, 0);
    bonus.fill(1);
  }
  uint8_t Kind() const override { return 1; }
  uint16_t Level() const override { return 60; }
  uint8_t Job() const override { return 2; }
  uint8_t Birthplace() const override { return 3; }
  uint8_t Element() const override { return 4; }
  int32_t Attribute(uint8_t) const override { return 50; }
  const uint8_t* EquipSlot(int p) const override { return p >= 1 && p <= 14 ? equip[p].data() : nullptr; }
  const uint8_t* CostumeSlot(int c) const override { return c >= 1 && c <= 7 ? costumes[c].data() : nullptr; }
  const uint8_t* RiddenMountSlot() const override { return mount.data(); }
  const TEffectTable& BonusTable() const override { return bonus; }
  uint8_t AuraIndex() const override { return 14; }
  bool LocalPlayerInFight() const override { return false; }
  bool FightStatus127() const override { return false; }
  void StoreEffectTotals(const TEffectTable& t) override { totals = t; }
  void StoreEquipSkills(const TEquipSkillList& s) override { skills = s; }
  void RecalcBonusAttrs() override {}

  // One entry more than the positions in use, because positions count from 1; EquipSlot and
  // CostumeSlot never hand out entry 0.
  std::array<std::array<uint8_t, 49>, 15> equip{};
  std::array<std::array<uint8_t, 49>, 8> costumes{};
  std::array<uint8_t, 49> mount{};
  TEffectTable bonus{}, totals{};
  TEquipSkillList skills;
};

void BM_RecalcHumanStats(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the tables are then built only once, outside the timed loop.
  static Tables tables;
  const TCalculator calc({&tables.formula, &tables.items, &tables.skills, &tables.sets});
  Dressed player;
  for (auto _ : state) {
    calc.RecalcHumanStats(player);
    benchmark::DoNotOptimize(player.totals.data());
  }
  // Checked after the loop, so a refresh that missed the skills reports an error instead of a time
  // for less work.
  if (player.skills.Count != 3) state.SkipWithError("the dressed player should hold three equipment skills");
}
BENCHMARK(BM_RecalcHumanStats);

void BM_AddTables(benchmark::State& state) {
  TEffectTable into{}, from{};
  for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int32_t>(i);
  for (auto _ : state) {
    // The target is not cleared between iterations, so each addition starts from what the last one
    // left.
    TCalculator::AddTables(into, from);
    benchmark::DoNotOptimize(into.data());
  }
}
BENCHMARK(BM_AddTables);

}  // namespace
