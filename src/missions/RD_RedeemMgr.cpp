/*
 * Loads the exchange table from 59-byte records and looks exchanges up by id or by kind. Loading
 * replaces Records as a whole. ListOfKind and Find return pointers into that vector, so a reload
 * or any other change to it can leave earlier results dangling.
 */
#include "missions/RD_RedeemMgr.h"

#include <algorithm>

#include "net/PayloadCodec.h"
#include "runtime/RunTime.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

using C = TPayloadCodec;

constexpr const char* kReadError = "Read Redeem_C.dat Error";

bool AllZero(const uint8_t* p) {
  return std::all_of(p, p + 6, [](uint8_t b) { return b == 0; });
}

}  // namespace

void TRD_RedeemMgr::LoadDataFile(const std::string& Folder) {
  const TTableFile file = ReadTableFile(Folder, "Data\\Redeem_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TRD_RedeemMgr::LoadFromBytes(std::string_view File) {
  Records.clear();
  TPlainRecordFile plain(59, kMaxRecords);
  plain.Read(File, kReadError);
  Records.reserve(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    RD_Redeem r;
    r.Id = C::U16At(rec, 0);
    r.Kind = p[2];
    r.Order = C::I32At(rec, 3);
    r.RewardItem = C::U16At(rec, 7);
    r.RewardCount = C::I32At(rec, 9);
    r.CounterId = C::U16At(rec, 13);
    r.Limit = C::U16At(rec, 15);
    // A cost takes six bytes, a 16-bit item and a 32-bit count. The fifth starts at byte 41 and
    // ends at 46, right before the dates.
    for (size_t c = 0; c < 5; ++c) r.Costs[c] = {C::U16At(rec, 17 + 6 * c), C::I32At(rec, 19 + 6 * c)};
    // Six zero bytes as the start mean no time window, and the end date is then not read.
    r.HasWindow = !AllZero(p + 47);
    if (r.HasWindow && (!ReadRecordDate(p + 47, r.Start) || !ReadRecordDate(p + 53, r.End))) {
      // A date that can't be read ends the load. The records before it stay in the table.
      ShowTableMessage("Invalid argument to date encode" + std::string(kReadError));
      return;
    }
    Records.push_back(r);
  }
}

std::vector<const RD_Redeem*> TRD_RedeemMgr::ListOfKind(uint8_t Kind, bool TimeFilter, double Now) const {
  std::vector<const RD_Redeem*> list;
  for (const RD_Redeem& r : Records) {
    if (r.Kind != Kind) continue;
    // The start belongs to the window and the end doesn't: at Now == End the exchange is already
    // closed.
    if (TimeFilter && r.HasWindow && !(r.Start <= Now && Now < r.End)) continue;
    list.push_back(&r);
  }
  // The stable sort keeps records with the same Order in file order.
  std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->Order < b->Order; });
  return list;
}

const RD_Redeem* TRD_RedeemMgr::Find(uint16_t Id) const {
  for (const RD_Redeem& r : Records)
    if (r.Id == Id) return &r;
  return nullptr;
}

uint8_t TRD_RedeemMgr::CountOfKind(uint8_t Kind) const {
  return uint8_t(
      std::count_if(Records.begin(), Records.end(), [Kind](const RD_Redeem& r) { return r.Kind == Kind; }));
}
