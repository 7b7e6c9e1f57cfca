#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "tables/ScrambledTable.h"

// The holidays: per holiday number up to six date-time periods (plain records of 115 bytes).
class TFHolidayTime : public TScrambledTable {
 public:
  static constexpr uint32_t kRecords = 100;
  static constexpr int kPeriods = 6;

  TFHolidayTime();

  // A missing file is told twice: once by the load, once after it.
  void LoadDataFile(const std::string& programFolder);
  // The record number of a holiday; 0 when absent.
  uint32_t RecordIndex(uint32_t HolidayNo) const;
  // Period K (0..5) of a holiday holds Time, both ends included.
  bool InPeriod(uint32_t HolidayNo, int K, double Time) const;

  uint32_t HolidayNo(uint32_t Record) const { return Record <= kRecords ? Records.Long(Record, 0) : 0; }
  double Start(uint32_t Record, int K) const;
  double End(uint32_t Record, int K) const;

 protected:
  void AfterIndex() override;

 private:
  double Date(uint32_t Record, uint32_t At) const;
  std::unordered_map<uint32_t, uint16_t> index_;
};

inline std::unique_ptr<TFHolidayTime> FHolidayTime;
