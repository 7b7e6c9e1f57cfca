#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

 private:
  // Chat lines are checked against thousands of words: the words are grouped by their first two
  // bytes (record numbers ascending within a group), so a line costs a look-up per character
  // instead of a search per word. Worked out on the first search after a load.
  struct Start {
    uint16_t second;  // the word's second byte; 0x100 for a one-byte word
    uint16_t record;
  };
  void IndexWords() const;
  mutable uint32_t indexedLoad_ = UINT32_MAX;
  mutable std::vector<Start> starts_;            // grouped by first byte, then by second byte
  mutable std::array<uint32_t, 257> byFirst_{};  // where each first byte's group begins
};
