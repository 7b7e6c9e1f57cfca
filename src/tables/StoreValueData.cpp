/*
 * Unpacks fixed-size records into rStoreValue entries and picks offers from them by category and
 * badge. LoadDataFile reads the file and passes its contents, or nullopt, to LoadFromBytes, which
 * replaces the table.
 */
#include "tables/StoreValueData.h"

#include "runtime/Big5Text.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {
constexpr const char* kReadError = "Read StoreValue_C.dat Error";

uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

void TStoreValueData::LoadDataFile(const std::string& programFolder) {
  const TTableFile file = ReadTableFile(programFolder, "Data\\StoreValue_C.dat");
  // Returns before LoadFromBytes clears anything, so records from an earlier load stay.
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  LoadFromBytes(file.status == TTableFile::Status::Read ? std::optional<std::string_view>(file.bytes)
                                                        : std::nullopt);
}

void TStoreValueData::LoadFromBytes(std::optional<std::string_view> file) {
  Count = 0;
  Records.clear();
  if (!file) {
    ShowTableMessage(B5("StoreValue_C.Dat檔不存在"));
    return;
  }
  TPlainRecordFile plain(kRecordSize, UINT32_MAX);
  plain.Read(*file, kReadError);
  Records.resize(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    rStoreValue& r = Records[i];
    r.Category = p[0];
    r.Byte1 = p[1];
    r.Amount = Word(p + 2);
    // The top byte is widened before its shift, since 128 or more would not fit a signed int.
    // Bytes E8 03 00 00 give 1000.
    r.Price = p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24;
    r.ItemId = Word(p + 8);
    r.ItemCount = p[10];
    r.Word11 = Word(p + 11);
    r.Word13 = Word(p + 13);
    r.Byte15 = p[15];
    r.CounterId = Word(p + 16);
    r.Badge = p[18];
  }
  Count = plain.Count();
}

std::optional<std::vector<TSoreValueObj>> TStoreValueData::GetOffers(uint8_t category, int list) const {
  if (Count == 0) return std::nullopt;
  std::vector<TSoreValueObj> offers;
  if (list != 1 && list != 2) return offers;
  for (uint32_t i = 0; i < Count; ++i) {
    const rStoreValue& r = Records[i];
    // Both sides are yes/no answers that must agree: badge 255 passes for list 2 only, badge 3 for
    // list 1 only.
    if (r.Category != category || (r.Badge == 255) != (list == 2)) continue;
    // i is the position in Records, not in the filtered list.
    offers.push_back({i, r});
  }
  return offers;
}
