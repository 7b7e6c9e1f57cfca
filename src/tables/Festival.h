#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// The festival information texts, by date (a day number).
class TFestival : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 2031;

  TFestival();

  double Date(uint32_t record) const;
  // The first record whose date equals the given one exactly; 0 when none.
  uint32_t RecordOfDate(double date) const;
  std::string GetName(double date) const { return Records.ShortString(RecordOfDate(date), 10, 20); }
  std::string GetPage1Text(double date) const;
  std::string GetPage2Text(double date) const;

 private:
  std::string PageText(double date, uint32_t offset) const;
};

inline std::unique_ptr<TFestival> Festival;
