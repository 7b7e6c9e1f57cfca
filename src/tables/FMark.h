#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// Every mission: name, kind and description, by mission id. The file keeps its records in id
// order, which SearchRecordIndex relies on.
class TFMark : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 537;
  static constexpr uint16_t kFirstKindId = 10001;
  static constexpr uint16_t kLastKindId = 13200;

  TFMark();

  uint16_t RecordIndex(uint16_t id) const { return static_cast<uint16_t>(IndexOf(id)); }
  // A binary search over records 0..count by id, linear once few candidates remain.
  uint32_t SearchRecordIndex(uint16_t id) const;
  std::string GetName(uint16_t id) const { return Records.ShortString(RecordIndex(id), 0, 254); }
  std::string GetDescription(uint16_t id) const { return Records.ShortString(RecordIndex(id), 275, 254); }
  uint8_t Kind(uint16_t id) const { return Records.Byte(RecordIndex(id), 255); }
  // Bit (id − 10001) mod 8 of byte (id − 10001) div 8 is set for each mission 10001..13200 of kind
  // 1, 10 or 12.
  const std::array<uint8_t, 400>& KindSet() const { return kindSet_; }
  bool InKindSet(uint16_t id) const;

 protected:
  void AfterIndex() override;

 private:
  std::array<uint8_t, 400> kindSet_{};
};

inline std::unique_ptr<TFMark> FMark;
