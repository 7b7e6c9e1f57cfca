/*
 * Reads the season pass tables from six record files and works out levels, mission states and
 * mission order from them. Load runs one loader per file, and each loader empties its own tables
 * before it reads. Progress isn't stored here: counters and taken flags come from the player at
 * the time of the call. The list queries return pointers into the tables, which a reload makes
 * invalid.
 */
#include "missions/Read_PassDocument.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/AchieveValueRd.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/PlainRecordFile.h"
#include "tables/RoleCountRd.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

using C = TPayloadCodec;

std::string ReadError(const char* File) {
  return rtl::Format("Read %s Error", File);
}

// Reads one of the six files; a missing one leaves its table empty.
void LoadFile(const std::string& Folder, const char* Name, void (TRD_PassDocMgr::*Load)(std::string_view),
              TRD_PassDocMgr& Mgr) {
  // A failed read is reported and the loader isn't called, so the table keeps what it held. The
  // remaining files are still tried.
  const TTableFile file = ReadTableFile(Folder, std::string("Data\\") + Name);
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + ReadError(Name));
    return;
  }
  if (file.status == TTableFile::Status::Read) (Mgr.*Load)(file.bytes);
}

bool TakenFlag(uint16_t Key) {
  return Player && Player->FlagBit(Key);
}

}  // namespace

// The id check guards the index into the player's counter array. No player or an invalid id reads
// as 0.
int32_t PassCounterValue(int64_t CounterId) {
  return Player && TRoleCountRd::IsValidId(CounterId) ? Player->RoleCountValues[size_t(CounterId)] : 0;
}

int PassMissionState(const RD_PassMission& Mission) {
  // The taken flag outranks the counter, so a mission that was claimed stays at 2 even if its
  // counter no longer meets the target.
  if (TakenFlag(Mission.DoneFlag)) return 2;
  return CompareByOp(PassCounterValue(Mission.CounterId), Mission.Target, Mission.Op) ? 1 : 0;
}

void TRD_PassDocMgr::Load(const std::string& Folder) {
  LoadFile(Folder, "NPassGoodAward_C.dat", &TRD_PassDocMgr::LoadGoodAward, *this);
  LoadFile(Folder, "NPassAward_C.dat", &TRD_PassDocMgr::LoadAwards, *this);
  LoadFile(Folder, "NPassLv_C.dat", &TRD_PassDocMgr::LoadLevels, *this);
  LoadFile(Folder, "NPassTime_C.dat", &TRD_PassDocMgr::LoadTimes, *this);
  LoadFile(Folder, "NPassMission_C.dat", &TRD_PassDocMgr::LoadMissions, *this);
  LoadFile(Folder, "NPassInfo_C.dat", &TRD_PassDocMgr::LoadInfo, *this);
}

void TRD_PassDocMgr::LoadGoodAward(std::string_view File) {
  GoodAward = {};
  TPlainRecordFile plain(18, kMaxRecords);
  plain.Read(File, ReadError("NPassGoodAward_C.dat"));
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    // The first record with a nonzero second byte becomes the showcase and ends the search. If
    // there is none, GoodAward stays empty.
    if (p[1] == 0) continue;
    GoodAward.Kind = p[0];
    for (size_t d = 0; d < 8; ++d) GoodAward.Data[d] = C::U16At(rec, 2 + 2 * d);
    return;
  }
}

void TRD_PassDocMgr::LoadAwards(std::string_view File) {
  Awards.clear();
  TPlainRecordFile plain(13, kMaxRecords);
  plain.Read(File, ReadError("NPassAward_C.dat"));
  Awards.reserve(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    // The values are matched by position, so their order must follow the members of RD_PassAward.
    Awards.push_back({p[0], p[1], C::U16At(rec, 2), p[4], C::U16At(rec, 5), C::U16At(rec, 7), p[9],
                      C::U16At(rec, 10), p[12]});
  }
}

void TRD_PassDocMgr::LoadLevels(std::string_view File) {
  Levels.clear();
  TPlainRecordFile plain(3, kMaxRecords);
  plain.Read(File, ReadError("NPassLv_C.dat"));
  Levels.reserve(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const std::string_view rec(reinterpret_cast<const char*>(plain.Record(i)), plain.RecordSize());
    Levels.push_back({C::ByteAt(rec, 0), C::U16At(rec, 1)});
  }
}

void TRD_PassDocMgr::LoadTimes(std::string_view File) {
  Times.clear();
  TPlainRecordFile plain(16, kMaxRecords);
  plain.Read(File, ReadError("NPassTime_C.dat"));
  Times.reserve(plain.Count());
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    PassTimeEntry e{p[0], p[1], 0, 0, C::U16At(rec, 14)};
    // A bad date stops the load with the earlier entries kept. An entry whose end isn't after its
    // start is reported below by its number, counted from 1, but still stored.
    if (!ReadRecordDate(p + 2, e.Start) || !ReadRecordDate(p + 8, e.End)) {
      ShowTableMessage("Invalid argument to date encode" + ReadError("NPassTime_C.dat"));
      return;
    }
    if (!(e.Start < e.End))
      ShowTableMessage(rtl::Format(B5("通行檔時間有誤，結束時間大於開始時間 第%d筆"), int(i) + 1));
    Times.push_back(e);
  }
}

// One file feeds two tables, split by the integer division at the end of the loop: number 99 gives
// 0 and goes to Missions, while 100 or 101 gives 1 and goes to ScoreSteps.
void TRD_PassDocMgr::LoadMissions(std::string_view File) {
  Missions.clear();
  ScoreSteps.clear();
  TPlainRecordFile plain(58, kMaxRecords);
  plain.Read(File, ReadError("NPassMission_C.dat"));
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    RD_PassMission m;
    m.Period = p[0];
    m.MissionNo = C::I32At(rec, 1);
    m.DescText = C::U16At(rec, 5);
    m.TitleText = C::U16At(rec, 7);
    m.Op = p[23];
    m.Target = C::I32At(rec, 24);
    m.CounterId = C::I32At(rec, 28);
    m.Points = C::I32At(rec, 36);
    m.ExtraPoints = C::I32At(rec, 40);
    // A reward takes four bytes, a 16-bit item and a 16-bit count. The third ends at byte 55,
    // right before the flag.
    for (size_t r = 0; r < 3; ++r) m.Rewards[r] = {C::U16At(rec, 44 + 4 * r), C::U16At(rec, 46 + 4 * r)};
    m.DoneFlag = C::U16At(rec, 56);
    (m.MissionNo / 100 == 0 ? Missions : ScoreSteps).push_back(m);
  }
}

void TRD_PassDocMgr::LoadInfo(std::string_view File) {
  Infos.clear();
  TPlainRecordFile plain(14, kMaxRecords);
  plain.Read(File, ReadError("NPassInfo_C.dat"));
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    const std::string_view rec(reinterpret_cast<const char*>(p), plain.RecordSize());
    Infos.push_back({C::U16At(rec, 3), C::U16At(rec, 6), p[8], C::U16At(rec, 9), C::U16At(rec, 11), p[13]});
  }
}

std::vector<const RD_PassAward*> TRD_PassDocMgr::AwardsOfKind(uint8_t Kind) const {
  std::vector<const RD_PassAward*> list;
  for (const RD_PassAward& a : Awards)
    if (a.Kind == Kind) list.push_back(&a);
  return list;
}

int32_t TRD_PassDocMgr::CountOfKind(uint8_t Kind) const {
  return int32_t(
      std::count_if(Awards.begin(), Awards.end(), [Kind](const RD_PassAward& a) { return a.Kind == Kind; }));
}

// Index counts from 1, and outside the table the answer is 0.
uint16_t TRD_PassDocMgr::LevelPoints(int64_t Index) const {
  return Index >= 1 && Index <= int64_t(Levels.size()) ? Levels[size_t(Index - 1)].Points : 0;
}

// Adds up the points of each further level until the sum reaches Points. If levels 2 and 3 ask for
// 100 and 150, then 100 points give level 2 with rest 0, 120 give level 2 with rest 20, and 300
// give level 3 with rest 0, since the last level has no rest. The first record's points aren't
// read. Levels are numbered by their place in the table.
bool TRD_PassDocMgr::LevelOf(uint16_t Points, uint8_t& Level, uint16_t& Rest) const {
  Level = 1;
  Rest = 0;
  const size_t n = Levels.size();
  if (n == 0) return false;
  // Without this, zero points would reach level 2 if that level asked for 0 points.
  if (Points == 0) return true;
  uint32_t below = 0;  // points of levels 2..i + 1
  for (size_t i = 0;; ++i) {
    if (i + 1 == n) {
      Level = uint8_t(n);
      return true;
    }
    // The sum is 32 bits wide because several 16-bit point values can add up to more than 65535.
    const uint32_t reach = below + Levels[i + 1].Points;  // levels 2..i + 2
    if (reach >= Points) {
      if (reach == Points) {
        Level = uint8_t(i + 2);
      } else {
        Level = uint8_t(i + 1);
        Rest = uint16_t(Points - below);
      }
      return true;
    }
    below = reach;
  }
}

bool TRD_PassDocMgr::FindTime(uint8_t Key1, uint8_t Key2, PassTimeEntry& Entry) const {
  // The first entry with both keys wins. Entry is left untouched when none matches.
  for (const PassTimeEntry& e : Times)
    if (e.Key1 == Key1 && e.Key2 == Key2) {
      Entry = e;
      return true;
    }
  return false;
}

std::vector<const RD_PassMission*> TRD_PassDocMgr::SortMissions(
    const std::vector<const RD_PassMission*>& List) const {
  std::array<std::vector<const RD_PassMission*>, 3> groups;  // claimable, in progress, taken
  // Indexed by mission state: in progress (0) goes to the second group, claimable (1) to the
  // first, taken (2) to the last.
  constexpr std::array<size_t, 3> kGroupOfState = {1, 0, 2};
  for (const RD_PassMission* m : List)
    if (m->MissionNo <= 100) groups[kGroupOfState[size_t(PassMissionState(*m))]].push_back(m);
  std::vector<const RD_PassMission*> sorted;
  for (auto& g : groups) {
    // Numbers rise within a group, and equal numbers keep the order of the given list.
    std::stable_sort(g.begin(), g.end(), [](auto* a, auto* b) { return a->MissionNo < b->MissionNo; });
    sorted.insert(sorted.end(), g.begin(), g.end());
  }
  return sorted;
}

std::vector<const RD_PassMission*> TRD_PassDocMgr::MissionsOfPeriod(uint8_t Period) const {
  // Keeps file order; SortMissions does the ordering for display.
  std::vector<const RD_PassMission*> list;
  for (const RD_PassMission& m : Missions)
    if (m.Period == Period) list.push_back(&m);
  return list;
}

std::vector<const RD_PassMission*> TRD_PassDocMgr::ScoreStepsOfPeriod(uint8_t Period) const {
  std::vector<const RD_PassMission*> list;
  for (const RD_PassMission& m : ScoreSteps)
    if (m.Period == Period) list.push_back(&m);
  return list;
}

const RD_PassInfo* TRD_PassDocMgr::Info(int64_t Index) const {
  // Index counts from 1, and null is returned outside the table, so callers must test the result.
  return Index >= 1 && Index <= int64_t(Infos.size()) ? &Infos[size_t(Index - 1)] : nullptr;
}
