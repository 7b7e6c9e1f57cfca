#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A plain record file ("_C.dat"): a 32-bit little-endian record count, then the packed records.
class TPlainRecordFile {
 public:
  TPlainRecordFile(uint32_t recordSize, uint32_t maxRecords)
      : recordSize_(recordSize), maxRecords_(maxRecords) {}

  // Reads the records. A count beyond the end of the file is an I/O error: the error's text and
  // errorSuffix (Big5) are shown, the records read so far stay, and the result is false. A count
  // above maxRecords keeps the first maxRecords.
  bool Read(std::string_view file, const std::string& errorSuffix);

  uint32_t Count() const { return count_; }
  uint32_t RecordSize() const { return recordSize_; }
  const uint8_t* Record(uint32_t i) const { return bytes_.data() + static_cast<size_t>(i) * recordSize_; }

 private:
  uint32_t recordSize_;
  uint32_t maxRecords_;
  uint32_t count_ = 0;
  std::vector<uint8_t> bytes_;
};

// A date of a plain record: u16 year, then month, day, hour and minute bytes (seconds 0). False when
// the calendar rejects it.
bool ReadRecordDate(const uint8_t* Field, double& Date);
