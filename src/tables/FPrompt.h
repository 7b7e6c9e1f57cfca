#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// Hints and guide prompts; the prompt pop-up walks records 1..count.
class TFPrompt : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 237;

  TFPrompt();

  // Also the lowest player level at which the guide lists the prompt.
  uint16_t Number(uint32_t record) const { return Records.Word(record, 0); }
  uint16_t Kind(uint32_t record) const { return Records.Word(record, 2); }  // 3: has a walk target
  std::string Title(uint32_t record) const { return Records.ShortString(record, 5, 20); }
  std::string Text(uint32_t record) const { return Records.ShortString(record, 26, 200); }
  uint16_t TargetWord(uint32_t record) const { return Records.Word(record, 227); }
  uint32_t TargetValue1(uint32_t record) const { return Records.Long(record, 229); }
  uint32_t TargetValue2(uint32_t record) const { return Records.Long(record, 233); }
};

inline std::unique_ptr<TFPrompt> FPrompt;
