/*
 * Gathers 6-byte records of group, item and count into choice groups, which callers find by group
 * id and read pair by pair. Loading replaces the groups, so a pointer from FindGroup must not be
 * kept across a reload.
 */
#include "missions/RD_SelectItem.h"

#include <algorithm>

#include "net/PayloadCodec.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

using C = TPayloadCodec;

constexpr const char* kReadError = "Read Exchange_C.dat Error";

}  // namespace

bool TRD_SelectItemObj::GetPair(int64_t Index, uint16_t& ItemId, uint8_t& PairCount) const {
  ItemId = 0;
  PairCount = 0;
  // Index counts from 1: with three pairs, 3 reads Pairs[2], while 0 and 4 return false with both
  // outputs at zero.
  if (Index < 1 || Index > Count) return false;
  ItemId = Pairs[size_t(Index - 1)].first;
  PairCount = Pairs[size_t(Index - 1)].second;
  return true;
}

void TRD_SelectItem::LoadDataFile(const std::string& Folder) {
  const TTableFile file = ReadTableFile(Folder, "Data\\Exchange_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TRD_SelectItem::LoadFromBytes(std::string_view File) {
  Groups.clear();
  TPlainRecordFile plain(6, kMaxRecords);
  plain.Read(File, kReadError);
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    const uint16_t group = C::U16At(rec, 0), item = C::U16At(rec, 2);
    // Searching the groups so far lets records of one group stand apart in the file.
    auto g =
        std::find_if(Groups.begin(), Groups.end(), [group](const auto& o) { return o.GroupId == group; });
    if (g == Groups.end()) {
      // The insert may move the vector's storage, so g is taken anew from its result.
      g = Groups.insert(Groups.end(), TRD_SelectItemObj{});
      g->GroupId = group;
    }
    // Checked after the group is made, so a group whose records name no item still exists with
    // Count 0. Pairs after the tenth are dropped.
    if (item == 0 || g->Count >= TRD_SelectItemObj::kMaxPairs) continue;
    g->Pairs[size_t(g->Count++)] = {item, uint8_t(C::U16At(rec, 4) & 0xFF)};
  }
}

const TRD_SelectItemObj* TRD_SelectItem::FindGroup(uint16_t GroupId) const {
  for (const TRD_SelectItemObj& g : Groups)
    if (g.GroupId == GroupId) return &g;
  return nullptr;
}
