/*
 * Reads the mall's purchase limits into Records and looks them up by item. The constructor only
 * picks the path, LoadDataFile fetches the bytes and LoadFromBytes unpacks them; a missing file
 * passes silently and leaves Records alone.
 */
#include "tables/MallLimit.h"

#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

TMallLimit::TMallLimit(int kind) {
  switch (kind) {
    case 1:
      path_ = "Data\\MallLimit_C.dat";
      name_ = "MallLimit_C.dat";
      break;
    case 2:
      path_ = "LoadData\\MallLimit_S.dat";
      name_ = "MallLimit_S.dat";
      break;
    case 3:
      path_ = "DBData\\MallLimit_S.dat";
      name_ = "MallLimit_S.dat";
      break;
    default:
      break;
  }
}

void TMallLimit::LoadDataFile(const std::string& folder) {
  if (path_.empty()) return;
  const TTableFile file = ReadTableFile(folder, path_);
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + "Read " + name_ + " Error");
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TMallLimit::LoadFromBytes(std::string_view file) {
  // No cap on the count: the size of the file bounds it. After a cut file the whole records before
  // the cut are still taken.
  TPlainRecordFile plain(kRecordSize, UINT32_MAX);
  plain.Read(file, "Read " + name_ + " Error");
  Records.resize(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    Records[i] = {static_cast<uint16_t>(p[0] | p[1] << 8), static_cast<uint16_t>(p[2] | p[3] << 8),
                  static_cast<uint16_t>(p[4] | p[5] << 8)};
  }
}

rMallLimit TMallLimit::GetRecord(uint16_t itemId) const {
  // Without this test a stored record with item id 0 could be returned as a match.
  if (itemId == 0) return {};
  for (const rMallLimit& r : Records) {
    if (r.ItemId == itemId) return r;
  }
  return {};
}
