#include "tables/SortedIdList.h"

#include "tables/TableRecords.h"

void TSortedIdList::Build(const TTableRecords& records, uint32_t idOffset) {
  idOffset_ = idOffset;
  items_.clear();
  // Slot 0 is the miss record, never decoded: whatever id it holds must not hide a real record.
  for (uint32_t slot = 1; slot < records.Used(); ++slot) {
    const uint16_t id = records.Word(slot, idOffset);
    if (id != 0) items_.emplace(std::to_string(id), slot);
  }
}

uint32_t TSortedIdList::Find(const TTableRecords& records, uint16_t id) const {
  if (id == 0) return 0;
  const auto it = items_.find(std::to_string(id));
  if (it == items_.end()) return 0;
  const uint32_t slot = it->second;
  if (slot >= records.Capacity() || records.Word(slot, idOffset_) != id) return 0;
  return slot;
}
