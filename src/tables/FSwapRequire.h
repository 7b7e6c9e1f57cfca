#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// What one swap costs ("Data\SwapRequire_TW.dat", 68 bytes): money and up to ten items.
struct rSwapRequire {
  int32_t RequireId = 0;
  int32_t Money = 0;
  std::array<uint16_t, 10> NeedItem{};
  std::array<int32_t, 10> NeedCount{};
};

class TFSwapRequire : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 68;
  static constexpr uint32_t kLastRecord = 500;

  TFSwapRequire();
  // The first record 1..500 of the requirement id (16 bits); 0 when none or when record 0 holds it first.
  uint32_t RecordIndex(int64_t Id) const;
  // Zeros when Id is 0 or unknown.
  rSwapRequire GetRecord(int64_t Id) const;
};

inline std::unique_ptr<TFSwapRequire> FSwapRequire;
