#include "tables/IdIndex.h"

#include "tables/TableRecords.h"

void TIdIndex::Build(const TTableRecords& records, uint32_t fromSlot, uint32_t idOffset) {
  for (uint32_t slot = fromSlot; slot < records.Capacity(); ++slot) {
    const uint16_t id = records.Word(slot, idOffset);
    if (id != 0) slots_[id] = static_cast<uint16_t>(slot);
  }
}
