/*
 * Reads gathering requirements from fixed offsets in a record. RecordIndex turns a scene into the
 * record number that the other methods take; they answer 0 for a number beyond the count or the
 * capacity.
 */
#include "tables/FGather.h"

#include "tables/TableRows.h"

namespace {
// Offsets of the three tool entries, 15 bytes apart. Each starts with a 16-bit skill, followed by
// its level byte at +2: entry 2 has its skill at 31 and its level at 33.
constexpr uint32_t kToolKinds[] = {16, 31, 46};
constexpr uint32_t kScene = 61;
constexpr uint32_t kRequiredLevel = 63;
}  // namespace

TFGather::TFGather() : TScrambledTable(table_rows::kGather) {}

uint32_t TFGather::RecordIndex(uint16_t scene) const {
  // Count is not relied on alone; the capacity also bounds the scan.
  for (uint32_t record = 1; record <= Count && record < Records.Capacity(); ++record) {
    if (Records.Word(record, kScene) == scene) return record;
  }
  return 0;
}

int TFGather::ToolSlot(uint32_t record, uint16_t toolKind) const {
  if (record > Count || record >= Records.Capacity() || Records.Word(record, kScene) == 0) return 0;
  for (int i = 0; i < 3; ++i) {
    if (Records.Word(record, kToolKinds[i]) == toolKind) return i + 1;
  }
  return 0;
}

uint16_t TFGather::RequiredLevel(uint32_t record) const {
  return record >= 1 && record <= Count && record < Records.Capacity() ? Records.Word(record, kRequiredLevel)
                                                                       : 0;
}

uint16_t TFGather::ToolSkill(uint32_t record, int n) const {
  if (record < 1 || record > Count || record >= Records.Capacity() || n < 1 || n > 3) return 0;
  return Records.Word(record, kToolKinds[n - 1]);
}

uint8_t TFGather::ToolLevel(uint32_t record, int n) const {
  if (record < 1 || record > Count || record >= Records.Capacity() || n < 1 || n > 3) return 0;
  return Records.Byte(record, kToolKinds[n - 1] + 2);
}
