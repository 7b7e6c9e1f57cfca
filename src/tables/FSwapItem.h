#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// One offer of an NPC's item swap ("Data\SwapItem_TW.dat", 13 bytes).
struct rSwapItem {
  uint8_t OfferFlags = 0;  // bit 0: shown
  uint8_t Category = 0;
  int32_t OfferId = 0;
  int32_t RequireId = 0;
  uint16_t RewardItem = 0;
  uint8_t RewardCount = 0;
};

// The swap offers, records 0..500 (record 0 is read but offers none).
class TFSwapItem : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 13;
  static constexpr uint32_t kLastRecord = 500;

  TFSwapItem();
  // The first record 1..500 of the offer id (16 bits); 0 when none or when record 0 holds it first.
  uint32_t RecordIndex(int64_t Id) const;
  // Zeros when Id is 0 or unknown.
  rSwapItem GetRecord(int64_t Id) const;
  rSwapItem RecordAt(uint32_t Slot) const;
};

inline std::unique_ptr<TFSwapItem> FSwapItem;
