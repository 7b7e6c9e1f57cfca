/*
 * Prices the next level of a skill from figures in its record.
 */
#include "tables/FSkill.h"

#include <cstring>

#include "runtime/RunTime.h"
#include "tables/TableRows2.h"

TFSkill::TFSkill() : TScrambledTable(table_rows::kSkill) {}

int32_t TFSkill::LevelUpCost(uint16_t id, int level) const {
  const uint16_t record = RecordIndex(id);
  if (record == 0) return INT32_MAX;
  if (level >= MaxLevel(id)) return 0;
  // The first level has its own price; later ones follow a line: with a = 10 and b = 5, going from
  // level 3 costs 4 * 10 + 5 = 45.
  if (level == 0) return Records.Word(record, 73);
  double a = 0, b = 0;
  std::memcpy(&a, Records.Record(record) + 75, sizeof a);
  std::memcpy(&b, Records.Record(record) + 91, sizeof b);
  const int64_t cost = rtl::Round((level + 1) * a + b);
  if (cost > INT32_MAX) return INT32_MAX;
  if (cost < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(cost);
}
