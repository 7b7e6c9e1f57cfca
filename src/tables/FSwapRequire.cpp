/*
 * Finds a swap's cost by requirement id and unpacks it, leaving the result zeroed when the lookup
 * fails.
 */
#include "tables/FSwapRequire.h"

#include "tables/TableRows3.h"

TFSwapRequire::TFSwapRequire() : TScrambledTable(table_rows::kSwapRequire) {}

uint32_t TFSwapRequire::RecordIndex(int64_t Id) const {
  const uint16_t id = uint16_t(Id);
  if (Records.Word(0, 0) == id) return 0;
  const uint32_t slot = IndexOf(id);
  return slot <= kLastRecord && Records.Word(slot, 0) == id ? slot : 0;
}

rSwapRequire TFSwapRequire::GetRecord(int64_t Id) const {
  rSwapRequire r;
  if (Id == 0) return r;
  const uint32_t slot = RecordIndex(Id);
  if (slot == 0) return r;
  r.RequireId = int32_t(Records.Long(slot, 0));
  r.Money = int32_t(Records.Long(slot, 4));
  for (size_t n = 0; n < 10; ++n) {
    // Item and count pairs take 6 bytes each from offset 8; the tenth has its item at 62 and its
    // count at 64..67, the record's end.
    r.NeedItem[n] = Records.Word(slot, uint32_t(8 + 6 * n));
    r.NeedCount[n] = int32_t(Records.Long(slot, uint32_t(10 + 6 * n)));
  }
  return r;
}
