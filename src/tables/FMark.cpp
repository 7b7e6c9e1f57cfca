/*
 * Finds missions by id in the sorted records and keeps a bit set of the missions of certain kinds.
 * AfterIndex rebuilds the set from the table's records, and InKindSet then answers from the bits
 * alone.
 */
#include "tables/FMark.h"

#include <algorithm>

#include "tables/TableRows2.h"

TFMark::TFMark() : TScrambledTable(table_rows::kMark) {}

uint32_t TFMark::SearchRecordIndex(uint16_t id) const {
  int64_t low = 0;
  int64_t high = std::min<int64_t>(Count, Records.Capacity() - 1);
  // With 13 candidates or fewer the loop ends and the scan below tries them in order.
  while (high - low + 1 > 13) {
    const int64_t middle = low + (high - low) / 2;
    const uint16_t at = Records.Word(static_cast<uint32_t>(middle), 256);
    if (at < id) {
      low = middle + 1;
    } else if (at > id) {
      high = middle - 1;
    } else {
      return static_cast<uint32_t>(middle);
    }
  }
  for (int64_t r = low; r <= high; ++r) {
    if (Records.Word(static_cast<uint32_t>(r), 256) == id) return static_cast<uint32_t>(r);
  }
  return 0;
}

void TFMark::AfterIndex() {
  kindSet_.fill(0);
  for (uint32_t r = 1; r <= Count && r < Records.Capacity(); ++r) {
    const uint16_t id = Records.Word(r, 256);
    const uint8_t kind = Records.Byte(r, 255);
    if (id < kFirstKindId || id > kLastKindId || (kind != 1 && kind != 10 && kind != 12)) continue;
    // Id 10012 gives bit 11, which is bit 3 of byte 1.
    const int bit = id - kFirstKindId;
    kindSet_[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
  }
}

bool TFMark::InKindSet(uint16_t id) const {
  if (id < kFirstKindId || id > kLastKindId) return false;
  const int bit = id - kFirstKindId;
  return (kindSet_[static_cast<size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}
