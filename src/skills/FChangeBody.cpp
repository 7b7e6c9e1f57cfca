/*
 * Finds a transformation's record through a hash index that AfterIndex rebuilds, then reads the
 * shapes straight from the record's bytes.
 */
#include "skills/FChangeBody.h"

#include "tables/TableRows3.h"

TFChangeBody::TFChangeBody() : TScrambledTable(table_rows::kChangeBody) {}

void TFChangeBody::AfterIndex() {
  index_.clear();
  for (uint32_t r = 0; r <= kRecords; ++r) index_.emplace(ChangeNo(r), static_cast<uint16_t>(r));  // first wins
}

uint32_t TFChangeBody::RecordIndex(uint16_t Number) const {
  const auto it = index_.find(Number);
  if (it == index_.end() || it->second > kRecords) return 0;
  return ChangeNo(it->second) == Number ? it->second : 0;
}

int TFChangeBody::ShapeCount(uint32_t Record) const {
  if (Record > kRecords) return 0;
  const int n = Records.Byte(Record, 2);
  return n > kMaxShapes ? kMaxShapes : n;
}

uint16_t TFChangeBody::Shape(uint32_t Record, int K) const {
  if (Record > kRecords || K < 1 || K > kMaxShapes) return 0;
  // The shape words begin at byte 5: K = 20 reads bytes 43 and 44, the last two of the 45-byte
  // record.
  return Records.Word(Record, 5 + 2 * static_cast<uint32_t>(K - 1));
}
