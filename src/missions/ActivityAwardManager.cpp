/*
 * Gathers the records of ActivityAward_C.dat into award sets and answers lookups by award id. The
 * constructor reads the file and passes its bytes to LoadFile, which first collects each set's
 * elements and then splits them by group. FindAward scans the list and SlotsNeeded relies on it.
 * LoadFile empties the list first, so a pointer from FindAward does not outlive another load.
 */
#include "missions/ActivityAwardManager.h"

#include <algorithm>

#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

// A set file is some hundred records; a larger count is no such file.
constexpr uint32_t kMaxRecords = 100000;

uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

}  // namespace

TActivityAwardManager::TActivityAwardManager(const std::string& ProgramFolder) {
  if (ProgramFolder.empty()) return;
  const TTableFile file = ReadTableFile(ProgramFolder, "Data\\ActivityAward_C.dat");
  if (file.status == TTableFile::Status::Failed) ShowTableMessage(file.error + " ActivityAward_C.dat");
  if (file.status == TTableFile::Status::Read) LoadFile(file.bytes);
}

void TActivityAwardManager::LoadFile(std::string_view File) {
  Awards.clear();
  TPlainRecordFile plain(kRecordSize, kMaxRecords);
  if (!plain.Read(File, " ActivityAward_C.dat")) return;
  for (uint32_t k = 0; k < plain.Count(); ++k) {
    const uint8_t* r = plain.Record(k);
    const uint16_t id = U16(r);
    // Records of one set need not be adjacent. The set's icon number comes from its first record.
    auto set =
        std::find_if(Awards.begin(), Awards.end(), [id](const TActivityAward& a) { return a.AwardId == id; });
    if (set == Awards.end()) {
      Awards.push_back({id, U16(r + 2), {}, {}, 0});
      // push_back may move the sets in memory, so the iterator is taken again.
      set = Awards.end() - 1;
    }
    const rActivityAward e{
        U16(r + 4),
        int32_t(uint32_t(r[6]) | uint32_t(r[7]) << 8 | uint32_t(r[8]) << 16 | uint32_t(r[9]) << 24),
        U16(r + 10), r[12]};
    set->Items.push_back(e);
    set->Max = std::max(set->Max, e.Group);
  }
  // Max is final only after the last record. Group 0 elements stay in Items alone; groups 0 and 3
  // give three lists, the first two empty.
  for (TActivityAward& a : Awards) {
    a.Groups.assign(a.Max, {});
    for (const rActivityAward& e : a.Items)
      if (e.Group >= 1 && e.Group <= a.Max) a.Groups[e.Group - 1].push_back(e);
  }
}

const TActivityAward* TActivityAwardManager::FindAward(uint16_t AwardId) const {
  for (const TActivityAward& a : Awards)
    if (a.AwardId == AwardId) return &a;
  return nullptr;
}

uint8_t TActivityAwardManager::SlotsNeeded(uint16_t AwardId) const {
  const TActivityAward* a = FindAward(AwardId);
  return a ? a->Max : 0;
}
