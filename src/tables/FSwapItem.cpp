/*
 * Finds swap offers by id and unpacks their bytes into rSwapItem; failed lookups yield a zeroed
 * offer.
 */
#include "tables/FSwapItem.h"

#include "tables/TableRows3.h"

TFSwapItem::TFSwapItem() : TScrambledTable(table_rows::kSwapItem) {}

uint32_t TFSwapItem::RecordIndex(int64_t Id) const {
  const uint16_t id = uint16_t(Id);
  // Record 0 holding the id first hides the later ones, as the loader's index keeps the first.
  if (Records.Word(0, 2) == id) return 0;
  const uint32_t slot = IndexOf(id);
  // The slot's own id is compared again, so an index result that is out of range or belongs to
  // another id counts as not found.
  return slot <= kLastRecord && Records.Word(slot, 2) == id ? slot : 0;
}

rSwapItem TFSwapItem::RecordAt(uint32_t Slot) const {
  if (Slot > kLastRecord) return {};
  return {Records.Byte(Slot, 0),          Records.Byte(Slot, 1),  int32_t(Records.Long(Slot, 2)),
          int32_t(Records.Long(Slot, 6)), Records.Word(Slot, 10), Records.Byte(Slot, 12)};
}

rSwapItem TFSwapItem::GetRecord(int64_t Id) const {
  if (Id == 0) return {};
  const uint32_t slot = RecordIndex(Id);
  return slot != 0 ? RecordAt(slot) : rSwapItem{};
}
