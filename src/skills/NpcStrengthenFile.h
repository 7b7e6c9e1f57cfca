#pragma once
#include <cstdint>

#include "tables/ScrambledTable.h"

// The generals that can break through: per NPC number, the extra random points of breakthrough
// steps 1..5. Records 0..200 of 7 bytes; a later record with the same number wins.
class TNpcStrengthenFile : public TScrambledTable {
 public:
  static constexpr uint32_t kRecords = 200;
  static constexpr int kSteps = 5;

  TNpcStrengthenFile();

  // The record number of an NPC number; 0 when absent.
  uint32_t RecordIndex(uint16_t NpcNo) const { return NpcNo != 0 ? IndexOf(NpcNo) : 0; }
  // The extra points of breakthrough step 1..5; 0 for an absent NPC number or another step.
  uint8_t GetValue(uint16_t NpcNo, int Step) const;
};
