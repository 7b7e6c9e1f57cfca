/*
 * Groups records by category into maps keyed by the id's decimal text, which RecordIndex searches
 * in category order. The maps are empty until AfterIndex has run, and it rebuilds them each time.
 */
#include "tables/FEffortData.h"

#include "tables/TableRows2.h"

TFEffortData::TFEffortData() : TScrambledTable(table_rows::kEffort) {}

void TFEffortData::AfterIndex() {
  for (auto& list : lists_) list.clear();
  for (uint32_t slot = 0; slot < Records.Capacity(); ++slot) {
    const uint8_t category = Category(slot);
    if (category < 1 || category > kCategories) continue;
    // emplace keeps the existing entry, so the lowest slot wins when an id repeats within a
    // category.
    lists_[category - 1u].emplace(std::to_string(Records.Word(slot, 0)), slot);
  }
}

uint32_t TFEffortData::RecordIndex(uint16_t id) const {
  const std::string key = std::to_string(id);
  for (const auto& list : lists_) {
    const auto it = list.find(key);
    if (it == list.end()) continue;
    const uint32_t slot = it->second;
    if (slot >= Records.Capacity() || Records.Word(slot, 0) != id) return 0;
    return slot;
  }
  return 0;
}
