#include "tables/SortedIdList.h"

#include "tables/TableRecords.h"

void TSortedIdList::Build(const TTableRecords& records, uint32_t idOffset) {
  idOffset_ = idOffset;
  for (uint32_t slot = 0; slot < records.Capacity(); ++slot) {
    items_.emplace(std::to_string(records.Word(slot, idOffset)), slot);
  }
}

uint32_t TSortedIdList::Find(const TTableRecords& records, uint16_t id) const {
  const auto it = items_.find(std::to_string(id));
  if (it == items_.end()) return 0;
  const uint32_t slot = it->second;
  if (slot >= records.Capacity() || records.Word(slot, idOffset_) != id) return 0;
  return slot;
}
