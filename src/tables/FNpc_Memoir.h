#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// One biography text per NPC number, shown in the NPC book.
class TFNpc_Memoir : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 203;

  TFNpc_Memoir();

  uint16_t RecordIndex(uint16_t number) const { return static_cast<uint16_t>(IndexOf(number)); }
  std::string GetText(uint16_t number) const { return Records.ShortString(RecordIndex(number), 2, 200); }
};

inline std::unique_ptr<TFNpc_Memoir> FNpc_Memoir;
