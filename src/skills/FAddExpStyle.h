#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// The experience-bonus periods: a period, a bonus in tens of percent, a title and a set of up to
// seven costume items that must all be worn.
class TFAddExpStyle : public TScrambledTable {
 public:
  static constexpr uint32_t kRecords = 30;
  static constexpr int kSetItems = 7;
  using CostumeItems = std::array<uint16_t, 7>;  // item numbers of costume slots 1..7

  TFAddExpStyle();
  virtual ~TFAddExpStyle() = default;

  // Some record 1..Count holds Now in its period, both ends included.
  bool IsActiveNow(double Now) const;
  bool InPeriod(uint32_t Record, double Now) const;
  // Every item of the record's set is worn.
  bool WearsSet(uint32_t Record, const CostumeItems& Costumes) const;
  static bool HasItem(uint16_t ItemNo, const CostumeItems& Costumes);

  double Start(uint32_t Record) const { return Date(Record, 0); }
  double End(uint32_t Record) const { return Date(Record, 8); }
  uint8_t BonusTens(uint32_t Record) const { return Record <= kRecords ? Records.Byte(Record, 16) : 0; }
  std::string Title(uint32_t Record) const;
  // Item 1..7 of the record's set; 0 for none.
  uint16_t SetItem(uint32_t Record, int K) const;

 private:
  double Date(uint32_t Record, uint32_t At) const;
};

inline std::unique_ptr<TFAddExpStyle> FAddExpStyle;
