/*
 * Answers questions about NPC records, such as names and skills. Lookups by NPC number go through
 * RecordIndex and treat record 0 as unknown; FindByName instead scans the records themselves.
 */
#include "tables/FNpc.h"

#include <algorithm>

#include "tables/TableRows.h"

namespace {
// The order gives the slot number: a skill found at offset 89 is slot 2.
constexpr uint32_t kInnateSkills[] = {87, 89, 91, 93};
constexpr uint32_t kCountedSkills[] = {78, 80, 82, 87, 89, 91};
}  // namespace

TFNpc::TFNpc() : TScrambledTable(table_rows::kNpc) {}

int TFNpc::InnateSkillSlot(uint16_t number, uint16_t skillId) const {
  // A skill id of 0 would otherwise match an empty skill word.
  if (number == 0 || skillId == 0) return 0;
  const uint16_t record = RecordIndex(number);
  if (record == 0) return 0;
  for (int i = 0; i < 4; ++i) {
    if (Records.Word(record, kInnateSkills[i]) == skillId) return i + 1;
  }
  return 0;
}

uint16_t TFNpc::InnateSkill(uint16_t number, int k) const {
  const uint16_t record = RecordIndex(number);
  // Slot 4, which InnateSkillSlot can report, yields 0 here.
  if (record == 0 || k < 1 || k > 3) return 0;
  return Records.Word(record, kInnateSkills[k - 1]);
}

std::string TFNpc::GetName(uint16_t number) const {
  if (RecordIndex(number) == 0) return {};
  const std::string r = GetRecord(number);
  if (r.empty()) return {};
  return r.substr(1, std::min<size_t>(static_cast<uint8_t>(r[0]), r.size() - 1));
}

int TFNpc::SkillCount(uint16_t number, bool withFourth) const {
  const uint16_t record = RecordIndex(number);
  if (record == 0) return 0;
  int count = 0;
  // Each nonzero word adds 1, so the result is at most 6, or 7 with the word at 93.
  for (uint32_t offset : kCountedSkills) count += Records.Word(record, offset) != 0;
  if (withFourth) count += Records.Word(record, 93) != 0;
  return count;
}

uint32_t TFNpc::FindByName(const std::string& name) const {
  for (uint32_t record = 1; record < Records.Capacity(); ++record) {
    if (Records.ShortString(record, 0, 14) == name) return record;
  }
  return 0;
}
