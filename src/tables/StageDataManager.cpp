/*
 * Turns three binary files into lists of activities, stages and groups, and answers look-ups by
 * scanning those lists from the front. LoadFile hands a file's bytes to its loader, which reads a
 * record count and then the fields in a fixed order through TTextRecordReader. Activities have to
 * be in place first, because LoadStages links a stage to its activity and discards it when none
 * matches. Stages owns the stage objects, while an activity only points at them. Cut files and
 * failed reads are logged to Memo1.
 */
#include "tables/StageDataManager.h"

#include <cstring>

#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/TableFile.h"
#include "tables/TextRecordReader.h"

namespace {

// Takes six bytes; the order of the reads is the field order in the file. The time becomes a
// fraction of a day: 18:30 gives 1110 / 1440, about 0.771. A date that cannot be encoded yields 0,
// but Year and Parts still receive the raw numbers.
double DateOf(TTextRecordReader& r, uint16_t* Year = nullptr, uint8_t* Parts = nullptr) {
  const uint16_t year = r.U16();
  const uint8_t month = r.U8(), day = r.U8(), hour = r.U8(), minute = r.U8();
  if (Year) *Year = year;
  if (Parts) {
    Parts[0] = month;
    Parts[1] = day;
    Parts[2] = hour;
    Parts[3] = minute;
  }
  double date = 0;
  if (!rtl::TryEncodeDate(year, month, day, date)) return 0;
  return date + (hour * 60 + minute) / 1440.0;
}

void Cut(const char* File, int32_t Read) {
  Memo1.Add(std::string(File) + " ends after " + std::to_string(Read) + " records");
}

// A status other than Read or Failed logs nothing and leaves the lists as they were. The loader
// gets a view into f.bytes, so f has to live until it returns.
void LoadFile(const std::string& Folder, const char* Path, void (TStageDataManager::*Load)(std::string_view),
              TStageDataManager& Self) {
  const TTableFile f = ReadTableFile(Folder, Path);
  if (f.status == TTableFile::Status::Read) (Self.*Load)(f.bytes);
  if (f.status == TTableFile::Status::Failed) Memo1.Add(f.error + Path);
}

}  // namespace

TStageDataManager::TStageDataManager(const std::string& ProgramFolder) {
  if (ProgramFolder.empty()) return;
  LoadFile(ProgramFolder, "Data\\StageActInfo_C.dat", &TStageDataManager::LoadActs, *this);
  LoadFile(ProgramFolder, "Data\\StageInfo_C.dat", &TStageDataManager::LoadStages, *this);
  LoadFile(ProgramFolder, "Data\\NpcLimitGroup_C.dat", &TStageDataManager::LoadGroups, *this);
}

void TStageDataManager::LoadActs(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    auto a = std::make_unique<TStageActInfo>();
    a->Id = r.U16();
    a->Tab = r.U8();
    a->Name = r.Text();
    a->Picture1 = r.U16();
    a->Picture2 = r.U16();
    a->StartTime = DateOf(r);
    uint8_t parts[4] = {};
    a->EndTime = DateOf(r, &a->EndYear, parts);
    a->EndMonth = parts[0];
    a->EndDay = parts[1];
    a->EndHour = parts[2];
    a->EndMinute = parts[3];
    // Tested once after the last field, so a record cut halfway is never added; i is the number of
    // whole records before it.
    if (!r.Ok()) return Cut("StageActInfo_C.dat", i);
    Acts.push_back(std::move(a));
  }
}

void TStageDataManager::LoadStages(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  size_t dropped = 0;
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    auto s = std::make_unique<TStageData>();
    s->ActId = r.U16();
    s->StageNo = r.U16();
    s->Kind = r.U8();
    s->Name = r.Text();
    s->RepeatLimit = r.U8();
    s->CounterIndex = r.U16();
    s->RefreshDays = r.U8();
    s->MinLevel = r.U16();
    s->JobLimit = r.U8();
    r.Skip(1);  // the tenth field is not kept
    s->Prerequisite = r.U16();
    s->TicketItem = r.U16();
    s->TicketCount = r.U8();
    s->RoundLimit = r.U8();
    for (uint16_t& g : s->GeneralGroups) g = r.U16();
    s->FirstAward = r.U16();
    s->FirstClearFlag = r.U16();
    s->FirstClaimedFlag = r.U16();
    s->RepeatAward = r.U16();
    s->RepeatFlagA = r.U16();
    s->RepeatFlagB = r.U16();
    if (!r.Ok()) return Cut("StageInfo_C.dat", i);
    // Every stage is filed under its activity; a stage of an unknown activity is dropped.
    TStageActInfo* act = nullptr;
    for (auto& a : Acts)
      if (a->Id == s->ActId) {
        act = a.get();
        break;
      }
    if (!act) {
      ++dropped;
      continue;
    }
    // The pointer stays good when Stages grows, since only the unique_ptr moves and not the stage.
    // It has to be taken before the move below empties s.
    act->Stages.push_back(s.get());
    Stages.push_back(std::move(s));
  }
  // Reached only when no record was cut, as Cut returns earlier.
  if (dropped) Memo1.Add("StageInfo_C.dat: " + std::to_string(dropped) + " stages of unknown activities");
}

void TStageDataManager::LoadGroups(std::string_view File) {
  TTextRecordReader r(File);
  const int32_t n = r.Count();
  for (int32_t i = 0; i < n && r.Ok(); ++i) {
    TNpcLimitGroup g;
    g.Id = r.U16();
    g.Name = r.Text();
    for (uint8_t& m : g.Members) m = r.U8();
    if (!r.Ok()) return Cut("NpcLimitGroup_C.dat", i);
    Groups.push_back(std::move(g));
  }
}

const TStageActInfo* TStageDataManager::FindAct(uint16_t Id) const {
  for (const auto& a : Acts)
    if (a->Id == Id) return a.get();
  return nullptr;
}

const TStageData* TStageDataManager::FindStage(uint16_t StageNo) const {
  for (const auto& s : Stages)
    if (s->StageNo == StageNo) return s.get();
  return nullptr;
}

// The result points into the Groups vector itself, so loading more groups can invalidate it,
// unlike the separately allocated activities and stages.
const TNpcLimitGroup* TStageDataManager::FindGeneralGroup(uint16_t Id) const {
  for (const TNpcLimitGroup& g : Groups)
    if (g.Id == Id) return &g;
  return nullptr;
}

std::vector<const TStageActInfo*> TStageDataManager::ActsOfTab(uint8_t Tab, bool RunningOnly,
                                                               double Now) const {
  std::vector<const TStageActInfo*> out;
  for (const auto& a : Acts) {
    if (a->Tab != Tab) continue;
    // An end date that could not be encoded is 0, so such an activity is left out for any positive
    // Now; a start of 0 lets it count as already begun.
    if (RunningOnly && !(a->StartTime <= Now && Now <= a->EndTime)) continue;
    out.push_back(a.get());
  }
  return out;
}

uint32_t StageKindColour(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return 0x008000;
    case 2:
      return 0x008080;
    case 3:
      return 0x00FFFF;
    default:
      return 0;
  }
}
