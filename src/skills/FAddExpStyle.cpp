/*
 * Reads the bonus periods from fixed offsets in the table's records and answers whether a time
 * lies in a period and whether a costume set is worn. Record numbers past kRecords read as 0 or
 * empty text.
 */
#include "skills/FAddExpStyle.h"

#include <algorithm>
#include <cstring>

#include "tables/TableRows3.h"

TFAddExpStyle::TFAddExpStyle() : TScrambledTable(table_rows::kAddExpStyle) {}

double TFAddExpStyle::Date(uint32_t Record, uint32_t At) const {
  double value = 0;
  // The date is copied bytewise, so its place in the record needs no alignment for a double.
  if (Record <= kRecords) std::memcpy(&value, Records.Record(Record) + At, sizeof value);
  return value;
}

std::string TFAddExpStyle::Title(uint32_t Record) const {
  return Record <= kRecords ? Records.ShortString(Record, 18, 14) : std::string();
}

uint16_t TFAddExpStyle::SetItem(uint32_t Record, int K) const {
  if (Record > kRecords || K < 1 || K > kSetItems) return 0;
  // Items are numbered from 1: item 1 is at byte 35, item 7 at 47.
  return Records.Word(Record, 33 + 2 * static_cast<uint32_t>(K));
}

bool TFAddExpStyle::InPeriod(uint32_t Record, double Now) const {
  return Record >= 1 && Record <= kRecords && Start(Record) <= Now && Now <= End(Record);
}

bool TFAddExpStyle::IsActiveNow(double Now) const {
  for (uint32_t r = 1; r <= Count && r <= kRecords; ++r)
    if (InPeriod(r, Now)) return true;
  return false;
}

bool TFAddExpStyle::HasItem(uint16_t ItemNo, const CostumeItems& Costumes) {
  return std::find(Costumes.begin(), Costumes.end(), ItemNo) != Costumes.end();
}

// Zero items are skipped, so a set without items counts as worn, as does a record past kRecords;
// test the record number first.
bool TFAddExpStyle::WearsSet(uint32_t Record, const CostumeItems& Costumes) const {
  for (int k = 1; k <= kSetItems; ++k) {
    const uint16_t item = SetItem(Record, k);
    if (item != 0 && !HasItem(item, Costumes)) return false;
  }
  return true;
}
