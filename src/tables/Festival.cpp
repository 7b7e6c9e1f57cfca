/*
 * Finds festival texts by date, scanning the records in order and cutting the page text out of the
 * matching one.
 */
#include "tables/Festival.h"

#include <cstring>

#include "runtime/RunTime.h"
#include "tables/TableRows2.h"

TFestival::TFestival() : TScrambledTable(table_rows::kFestival) {}

double TFestival::Date(uint32_t record) const {
  uint64_t date = 0;
  // Copied bytewise, since a packed record need not be aligned for a 64-bit read.
  std::memcpy(&date, Records.Record(record), sizeof date);
  return rtl::DateTimeFromBits(date);
}

uint32_t TFestival::RecordOfDate(double date) const {
  for (uint32_t r = 1; r <= Count && r < Records.Capacity(); ++r) {
    if (Date(r) == date) return r;
  }
  return 0;
}

std::string TFestival::PageText(double date, uint32_t offset) const {
  const uint32_t record = RecordOfDate(date);
  if (record == 0) return {};
  // At most 1000 bytes, ending at the first zero byte.
  const char* text = reinterpret_cast<const char*>(Records.Record(record) + offset);
  return std::string(text, strnlen(text, 1000));
}

std::string TFestival::GetPage1Text(double date) const {
  // Page one fills bytes 31..1030 and page two 1031..2030, the record's end.
  return PageText(date, 31);
}

std::string TFestival::GetPage2Text(double date) const {
  return PageText(date, 1031);
}
