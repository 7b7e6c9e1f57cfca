/*
 * Rebuilds the direct lookup from id to slot; id 0 is skipped, so looking it up after Build gives
 * 0, absent.
 */
#include "tables/IdIndex.h"

#include <algorithm>

#include "tables/TableRecords.h"

void TIdIndex::Build(const TTableRecords& records, uint32_t fromSlot, uint32_t idOffset) {
  std::fill(slots_.begin(), slots_.end(), uint16_t{0});  // a reloaded table may hold fewer records
  for (uint32_t slot = fromSlot; slot < records.Used(); ++slot) {
    const uint16_t id = records.Word(slot, idOffset);
    if (id != 0) slots_[id] = static_cast<uint16_t>(slot);
  }
}
