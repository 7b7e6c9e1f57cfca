/*
 * Copies one skill out of the packed skill table into a plain struct, and names the skill types.
 * The lookup goes from id to record index to fixed byte offsets, and a failed lookup leaves the
 * struct at its defaults.
 */
#include "skills/SkillRecord.h"

#include "runtime/Big5Text.h"
#include "tables/FSkill.h"

namespace {

// Byte offsets within one record. Prerequisites take 3 bytes each, a word for the id and a byte
// for the level: slot 2 starts at 142 and the fourth slot ends at 147.
constexpr uint32_t kName = 0, kClass = 21, kElement = 27, kType = 28, kJob = 31, kCouple = 32, kTarget = 66,
                   kRequiredLevel = 71, kMaxLevel = 99, kAffection = 100, kDescription = 102,
                   kPrerequisites = 136;

}  // namespace

rSkillRecord SkillRecordOf(uint16_t SkillId) {
  rSkillRecord r;
  if (!FSkill || SkillId == 0) return r;
  const uint16_t at = FSkill->RecordIndex(SkillId);
  // Index 0 means no such record. Id is filled in only after this test, so callers can rely on Id
  // 0 as the sign of failure.
  if (at == 0) return r;
  const TTableRecords& t = FSkill->Records;
  r.Id = SkillId;
  r.Name = t.ShortString(at, kName, 20);
  r.SkillClass = t.Byte(at, kClass);
  r.Element = t.Byte(at, kElement);
  r.Type = t.Byte(at, kType);
  r.Job = t.Byte(at, kJob);
  r.CoupleKind = t.Byte(at, kCouple);
  r.TargetKind = t.Byte(at, kTarget);
  r.RequiredLevel = t.Word(at, kRequiredLevel);
  r.MaxLevel = t.Byte(at, kMaxLevel);
  r.Affection = t.Byte(at, kAffection);
  r.Description = t.ShortString(at, kDescription, 30);
  for (uint32_t i = 0; i < r.Prerequisites.size(); ++i) {
    r.Prerequisites[i].SkillId = t.Word(at, kPrerequisites + 3 * i);
    r.Prerequisites[i].MinLevel = t.Byte(at, kPrerequisites + 3 * i + 2);
  }
  return r;
}

const std::string& SkillTypeName(uint8_t Type) {
  static const char* const kNames[] = {"其他", "物理型", "法術型", "被動"};
  // Static because the function returns a reference, which must stay valid after the return.
  static const std::string none;
  return Type < 4 ? B5(kNames[Type]) : none;
}
