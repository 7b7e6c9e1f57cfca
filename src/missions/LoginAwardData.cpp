/*
 * Fills the award table from a file of fixed-size records and finds awards by their id, where each
 * load replaces the entries of the one before.
 */
#include "missions/LoginAwardData.h"

#include "net/PayloadCodec.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

using C = TPayloadCodec;

constexpr const char* kReadError = "Read LoginAward_S.dat Error";

}  // namespace

void TLoginAwardData::LoadDataFile(const std::string& Folder) {
  const TTableFile file = ReadTableFile(Folder, "Data\\LoginAward_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  // Any status other than Failed or Read loads nothing and leaves Entries as they are.
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TLoginAwardData::LoadFromBytes(std::string_view File) {
  Entries.clear();
  TPlainRecordFile plain(12, kMaxRecords);
  plain.Read(File, kReadError);
  Entries.reserve(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    // The fields are packed without alignment, so each is read at its byte offset; byte 2 is
    // skipped and the last field fills bytes 10 and 11.
    Entries.push_back({C::U16At(rec, 0), C::I32At(rec, 3), C::U16At(rec, 7), p[9], C::U16At(rec, 10)});
  }
}

rLoginAward TLoginAwardData::Find(int64_t Id) const {
  if (Id < 1 || Id > int64_t(Entries.size())) return {};
  // In a table whose ids run 1, 2, 3 without gaps this hits at once; the scan below serves other
  // orders.
  if (Entries[size_t(Id - 1)].Id == Id) return Entries[size_t(Id - 1)];
  for (const rLoginAward& e : Entries)
    if (e.Id == Id) return e;
  return {};
}
