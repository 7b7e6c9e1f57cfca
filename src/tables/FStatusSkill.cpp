/*
 * Ties status effects to skills and computes their strength by level. During loading, AfterIndex
 * writes status record numbers into the skill table, so that table has to be filled first.
 * EffectValue later picks one of two coefficient blocks and leaves the arithmetic to LevelValue.
 */
#include "tables/FStatusSkill.h"

#include <cmath>
#include <cstring>

#include "runtime/Big5Text.h"
#include "runtime/MemoTally.h"
#include "runtime/RunTime.h"
#include "tables/FSkill.h"
#include "tables/TableMessages.h"
#include "tables/TableRows2.h"

namespace {
int64_t RoundHalfAway(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  // The bounds lie just inside the 64-bit range, because casting a double beyond it is undefined.
  if (r >= 9.2e18) return INT64_MAX;
  if (r <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(r);
}
}  // namespace

TFStatusSkill::TFStatusSkill(TFSkill* skills) : TScrambledTable(table_rows::kStatusSkill), skills_(skills) {}

void TFStatusSkill::AfterIndex() {
  TFSkill* skills = skills_ != nullptr ? skills_ : FSkill.get();
  TMemoTally missing("StatusSkill", &ShowTableMessage);
  for (uint32_t r = 1; r <= Count && r < Records.Capacity(); ++r) {
    const uint16_t id = Records.Word(r, 0);
    const uint16_t skill = skills != nullptr ? skills->RecordIndex(id) : 0;
    if (skill != 0) {
      // If two records name the same skill, the later one's link stays.
      skills->LinkStatusRecord(skill, static_cast<uint16_t>(r));
    } else {
      missing.Add(rtl::Format(B5("StatusSkill 第%d項 SkillID(%u)不存在"), r + 2, id));
    }
  }
}

uint8_t TFStatusSkill::StatusKind(uint16_t skillId) const {
  if (skillId == 0) return 0;
  return Records.Byte(RecordIndex(skillId), 2);
}

int32_t TFStatusSkill::LevelValue(int level, double a, double b, bool exact) {
  if (level == 0) return 0;
  int64_t r = RoundHalfAway(level * a + b);
  if (!exact && level == 100) {
    // The slope decides the direction, and the value's sign only when the slope is zero: a = -2, b
    // = 0 gives -200 at level 100, then -201.
    if (a > 0 || (a == 0 && r >= 0)) {
      ++r;
    } else {
      --r;
    }
  }
  if (r > INT32_MAX) return INT32_MAX;
  if (r < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(r);
}

int32_t TFStatusSkill::EffectValue(uint16_t skillId, int effect, bool exact, int level) const {
  if (level == 0 || (effect != 1 && effect != 2)) return 0;
  TFSkill* skills = skills_ != nullptr ? skills_ : FSkill.get();
  if (skills == nullptr || skills->RecordIndex(skillId) == 0) return 0;
  const uint16_t record = RecordIndex(skillId);
  if (record == 0) return 0;
  // Both blocks share one layout, with a at +3 and b at +11.
  const uint8_t* block = Records.Record(record) + (effect == 1 ? 55 : 74);
  double a = 0, b = 0;
  std::memcpy(&a, block + 3, sizeof a);
  std::memcpy(&b, block + 11, sizeof b);
  return LevelValue(level, a, b, exact);
}
