/*
 * Builds the three files in memory as byte strings: a four-byte record count, then the records
 * back to back without padding. Field order and widths mirror the loaders of TStageDataManager, so
 * a change here needs the same change there.
 */
#include "tables/StageTableWriter.h"

namespace stage_tables {
namespace {

// Lowest byte first: 0x1234 with Width 2 becomes 34 12. Bits above Width are dropped, and Width
// may be at most 4.
void Put(std::string& Out, uint32_t Value, size_t Width) {
  for (size_t i = 0; i < Width; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

// The prefix counts bytes, not characters: three characters of three bytes each store 9. Two bytes
// hold it, so a name may have at most 65535 bytes.
void PutText(std::string& Out, const std::string& Utf8) {
  Put(Out, uint32_t(Utf8.size()), 2);
  Out += Utf8;
}

void PutDate(std::string& Out, const TDate& D) {
  Put(Out, D.Year, 2);
  for (uint8_t b : {D.Month, D.Day, D.Hour, D.Minute}) Put(Out, b, 1);
}

}  // namespace

std::string WriteActs(const std::vector<TActSource>& Acts) {
  std::string out;
  Put(out, uint32_t(Acts.size()), 4);
  for (const TActSource& a : Acts) {
    Put(out, a.Id, 2);
    Put(out, a.Tab, 1);
    PutText(out, a.Name);
    Put(out, a.Picture1, 2);
    Put(out, a.Picture2, 2);
    PutDate(out, a.Start);
    PutDate(out, a.End);
  }
  return out;
}

std::string WriteStages(const std::vector<TStageSource>& Stages) {
  std::string out;
  Put(out, uint32_t(Stages.size()), 4);
  for (const TStageSource& s : Stages) {
    Put(out, s.ActId, 2);
    Put(out, s.StageNo, 2);
    Put(out, s.Kind, 1);
    PutText(out, s.Name);
    Put(out, s.RepeatLimit, 1);
    Put(out, s.CounterIndex, 2);
    Put(out, s.RefreshDays, 1);
    Put(out, s.MinLevel, 2);
    Put(out, s.JobLimit, 1);
    // Fills the byte LoadStages skips; without it the later fields would be read one byte off.
    Put(out, s.Unused, 1);
    Put(out, s.Prerequisite, 2);
    Put(out, s.TicketItem, 2);
    Put(out, s.TicketCount, 1);
    Put(out, s.RoundLimit, 1);
    for (uint16_t g : s.GeneralGroups) Put(out, g, 2);
    for (uint16_t v :
         {s.FirstAward, s.FirstClearFlag, s.FirstClaimedFlag, s.RepeatAward, s.RepeatFlagA, s.RepeatFlagB})
      Put(out, v, 2);
  }
  return out;
}

std::string WriteGroups(const std::vector<TGroupSource>& Groups) {
  std::string out;
  Put(out, uint32_t(Groups.size()), 4);
  for (const TGroupSource& g : Groups) {
    Put(out, g.Id, 2);
    PutText(out, g.Name);
    // All ten members are written, zeros included, because the reader expects a fixed number and
    // no count.
    for (uint8_t m : g.Members) Put(out, m, 1);
  }
  return out;
}

}  // namespace stage_tables
