/*
 * Unpacks counted files of fixed-size records for the table loaders, and decodes the dates in such
 * records. Read first drops the earlier contents, then keeps only whole records.
 */
#include "tables/PlainRecordFile.h"

#include <algorithm>
#include <cstring>

#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/TableMessages.h"

bool TPlainRecordFile::Read(std::string_view file, const std::string& errorSuffix) {
  count_ = 0;
  bytes_.clear();
  if (file.size() < 4) {
    ShowTableMessage("Read beyond end of file" + errorSuffix);
    return false;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(file.data());
  const uint32_t stated = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  uint32_t wanted = stated;
  if (wanted > maxRecords_) {
    Memo1.Add("plain record file states " + std::to_string(stated) + " records, " +
              std::to_string(maxRecords_) + " kept");
    wanted = maxRecords_;
  }
  // With 6-byte records, a 20-byte file that states 5 holds (20 - 4) / 6 = 2: both are kept, the 4
  // odd bytes are dropped and the result is false.
  const size_t present = recordSize_ == 0 ? 0 : (file.size() - 4) / recordSize_;
  count_ = static_cast<uint32_t>(std::min<size_t>(wanted, present));
  bytes_.assign(p + 4, p + 4 + static_cast<size_t>(count_) * recordSize_);
  if (count_ < wanted) {
    ShowTableMessage("Read beyond end of file" + errorSuffix);
    return false;
  }
  return true;
}

// Date is written only on success, so the caller's value survives a rejected one.
bool ReadRecordDate(const uint8_t* p, double& Date) {
  double day = 0;
  if (!rtl::TryEncodeDate(p[0] | p[1] << 8, p[2], p[3], day) || p[4] > 23 || p[5] > 59) return false;
  Date = day + rtl::EncodeTime(p[4], p[5], 0, 0);
  return true;
}
