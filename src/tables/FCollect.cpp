#include "tables/FCollect.h"

#include "tables/TableRows2.h"

TFCollect::TFCollect() : TScrambledTable(table_rows::kCollect) {}

void TFCollect::AfterIndex() {
  // The index keeps the last record of an id; walking back down leaves the first.
  for (uint32_t r = kRecords + 1; r-- > 0;) IdIndex()->Set(Id(r), static_cast<uint16_t>(r));
}

uint32_t TFCollect::FindIndex(uint16_t Id) const {
  const uint32_t r = IndexOf(Id);
  return r <= kRecords && this->Id(r) == Id ? r : 0;
}

uint16_t TFCollect::FindByPart(int PartNo, uint16_t ItemNumber) const {
  if (PartNo < 0 || PartNo >= kParts) return 0;
  for (uint32_t r = 1; r <= Count && r <= kRecords; ++r)
    if (Part(r, PartNo) == ItemNumber) return Id(r);
  return 0;
}
