/*
 * Finds a holiday by its number and tells whether a time falls within one of its periods.
 * AfterIndex rebuilds the number index, and the dates are decoded from the record bytes on each
 * call.
 */
#include "skills/FHolidayTime.h"

#include <cstring>

#include "runtime/RunTime.h"
#include "tables/TableFile.h"
#include "tables/TableRows3.h"

TFHolidayTime::TFHolidayTime() : TScrambledTable(table_rows::kHolidayTime) {}

void TFHolidayTime::LoadDataFile(const std::string& programFolder) {
  // The load count before and after the base load shows whether it took a table.
  const uint32_t before = Loads();
  TScrambledTable::LoadDataFile(programFolder);
  if (Loads() == before && ReadTableFile(programFolder, Row().path).status == TTableFile::Status::Missing)
    LoadFromBytes(std::nullopt);  // tells the missing file again and leaves the table as it is
}

void TFHolidayTime::AfterIndex() {
  index_.clear();
  for (uint32_t r = 0; r <= kRecords; ++r)
    index_.emplace(HolidayNo(r), static_cast<uint16_t>(r));  // first wins
}

uint32_t TFHolidayTime::RecordIndex(uint32_t Number) const {
  const auto it = index_.find(Number);
  if (it == index_.end() || it->second > kRecords) return 0;
  return HolidayNo(it->second) == Number ? it->second : 0;
}

double TFHolidayTime::Date(uint32_t Record, uint32_t At) const {
  uint64_t bits = 0;
  std::memcpy(&bits, Records.Record(Record) + At, sizeof bits);
  return rtl::DateTimeFromBits(bits);
}

double TFHolidayTime::Start(uint32_t Record, int K) const {
  // A period is 16 bytes, start then end: K = 5 starts at 99 and its end at 107 closes the
  // 115-byte record.
  return Record <= kRecords && K >= 0 && K < kPeriods ? Date(Record, 19 + 16 * static_cast<uint32_t>(K)) : 0;
}

double TFHolidayTime::End(uint32_t Record, int K) const {
  return Record <= kRecords && K >= 0 && K < kPeriods ? Date(Record, 27 + 16 * static_cast<uint32_t>(K)) : 0;
}

bool TFHolidayTime::InPeriod(uint32_t Number, int K, double Time) const {
  if (Number == 0 || K < 0 || K >= kPeriods) return false;
  const uint32_t r = RecordIndex(Number);
  // Record 0 doubles as "absent", so a holiday found there is in no period.
  if (r == 0) return false;
  return Start(r, K) <= Time && Time <= End(r, K);
}
