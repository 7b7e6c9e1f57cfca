#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ScrambledTable.h"

// A table of forbidden words (31-byte records: a short string of at most 30 Big5 bytes). Words
// are stored as they are compared: only the searched text is lower-cased.
class TTabooTable : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 31;

  explicit TTabooTable(const TableRow& row) : TScrambledTable(row) {}

  std::string Word(uint32_t record) const { return Records.ShortString(record, 0, 30); }
  // The record number 1..count of the first word found in the text, on a character boundary;
  // 0 when none (an empty word never matches).
  uint16_t FindTabooWord(std::string_view text) const;
};
