/*
 * Loads the steps of the achievement value groups and turns the player's role counters into effect
 * bonuses. Each group takes one counter, and a step counts once that counter reaches its
 * threshold. BuildEffectBlock computes the bonuses from nothing, while AddReachedEffects adds what
 * a single counter has newly passed. The functions at the end compare a player value with an
 * achievement's target, and one of those values is the total over the groups.
 */
#include "missions/AchieveValueRd.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/AchievementRecord.h"
#include "tables/PlainRecordFile.h"
#include "tables/RoleCountRd.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

constexpr const char* kReadError = "read ACValue Error";
// More records than value groups could ever use are not worth keeping.
constexpr uint32_t kMaxRecords = 65536;

// Lookups that find nothing return a reference to this empty list, so callers can loop over the
// result without a null check.
const std::vector<rAchieveValue> kNone;

uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Reads 0 when there is no player or the id is no role counter, so the index below stays within
// the player's values.
int32_t CounterValue(int64_t CounterId) {
  if (!Player || !TRoleCountRd::IsValidId(CounterId)) return 0;
  return Player->RoleCountValues[static_cast<size_t>(CounterId)];
}

void AddStep(const rAchieveValue& r, TAchieveValueRd::TBlock& Block) {
  // The kind is an index into a block of 256 entries, and entry 0 stands for no effect. Percent is
  // relative to 100: 105 adds 5 and 95 takes 5 away.
  if (r.EffectKind == 0 || r.EffectKind > 255 || r.Percent == 100) return;
  Block[r.EffectKind] += int32_t(r.Percent) - 100;
}

}  // namespace

void TAchieveValueRd::LoadDataFile(const std::string& folder) {
  const TTableFile file = ReadTableFile(folder, "Data\\ACValue_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + kReadError);
    return;
  }
  // A missing file is neither Failed nor Read, so it passes without a message and without touching
  // the table.
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TAchieveValueRd::LoadFromBytes(std::string_view file) {
  TPlainRecordFile plain(kRecordSize, kMaxRecords);
  plain.Read(file, kReadError);
  std::vector<rAchieveValue> read;
  read.reserve(plain.Count());
  Max = 0;
  // The first pass decodes the 11-byte records and finds the highest group number; only then can
  // Groups be sized. With 12 as the highest group there are 13 entries, 0..12, so indexing by
  // r.Group below stays in range.
  for (uint32_t i = 0; i < plain.Count(); ++i) {
    const uint8_t* p = plain.Record(i);
    read.push_back({Word(p), p[2], Word(p + 3), Word(p + 5), Word(p + 7), Word(p + 9)});
    Max = std::max(Max, p[2]);
  }
  Groups.assign(read.empty() ? 0 : size_t(Max) + 1, {});
  for (const rAchieveValue& r : read) {
    TBaseACValue& g = Groups[r.Group];
    // The first non-zero counter in file order becomes the group's counter; later records do not
    // change it.
    if (g.CounterId == 0) g.CounterId = r.CounterId;
    g.Records.push_back(r);
  }
}

bool TAchieveValueRd::IsValidGroup(uint8_t Group) const {
  return Group < Groups.size();
}

const std::vector<rAchieveValue>& TAchieveValueRd::GroupRecords(uint8_t Group) const {
  return IsValidGroup(Group) ? Groups[Group].Records : kNone;
}

// The returned list belongs to the table, so the reference must not be kept across another load.
const std::vector<rAchieveValue>& TAchieveValueRd::FindGroupByCounter(uint16_t CounterId) const {
  for (size_t g = 1; g < Groups.size(); ++g)
    if (Groups[g].CounterId == CounterId) return Groups[g].Records;
  return kNone;
}

uint16_t TAchieveValueRd::GroupCounterId(uint8_t Group) const {
  return IsValidGroup(Group) ? Groups[Group].CounterId : 0;
}

int32_t TAchieveValueRd::GroupValue(uint8_t Group) const {
  return CounterValue(GroupCounterId(Group));
}

int32_t TAchieveValueRd::TotalValue() const {
  int64_t sum = 0;
  // Group 0 is left out of the total. The index is a size_t because a uint8_t could never reach
  // 256, the size when group 255 is in use.
  for (size_t g = 1; g < Groups.size(); ++g) sum += GroupValue(uint8_t(g));
  return static_cast<int32_t>(sum);
}

void TAchieveValueRd::BuildEffectBlock(TBlock& Block) const {
  Block.fill(0);
  for (const TBaseACValue& g : Groups) {
    if (!TRoleCountRd::IsValidId(g.CounterId)) continue;
    const uint32_t value = static_cast<uint32_t>(CounterValue(g.CounterId));
    for (const rAchieveValue& r : g.Records) {
      // Stopping here relies on rising thresholds within a group. With steps at 10, 50 and 100, a
      // value of 60 applies the first two.
      if (r.Threshold > value) break;
      if (r.Id != 0) AddStep(r, Block);
    }
  }
}

void TAchieveValueRd::AddReachedEffects(uint16_t CounterId, int32_t OldValue, TBlock& Block) const {
  if (!TRoleCountRd::IsValidId(CounterId)) return;
  const uint32_t old = static_cast<uint32_t>(OldValue);
  // The new value is read from the player, so the counter must be updated before this call, with
  // its former value passed as OldValue.
  const uint32_t now = static_cast<uint32_t>(CounterValue(CounterId));
  if (old >= now) return;
  for (const rAchieveValue& r : FindGroupByCounter(CounterId)) {
    // Counts thresholds above the old value up to and including the new one. Going from 10 to 60
    // adds the step at 50 but not the one at 10, which the block already holds.
    if (r.Threshold <= old) continue;
    if (r.Threshold > now) break;
    AddStep(r, Block);
  }
}

// An unknown operator fails the comparison, while operator 0 passes whatever the values are.
bool CompareByOp(int32_t Actual, int32_t Target, int Op) {
  switch (Op) {
    case 0:
      return true;
    case 1:
      return Actual == Target;
    case 2:
      return Actual > Target;
    case 3:
      return Actual >= Target;
    case 4:
      return Actual < Target;
    case 5:
      return Actual <= Target;
    case 6:
      return Actual != Target;
    default:
      return false;
  }
}

void BuildCondition(const rAchievement& Source, rAchieveCond& Cond) {
  // Clearing first means Actual is 0 when there is no player or the kind is not one of 1 to 4.
  Cond = {};
  Cond.Kind = Source.Kind;
  Cond.Op = Source.Op;
  Cond.Target = Source.Target;
  if (!Player) return;
  switch (Source.Kind) {
    case 1:
      Cond.Actual = Player->Gold;
      break;
    case 2:
      Cond.Actual = Player->Level;
      break;
    case 3:
      Cond.Actual = CounterValue(Source.CounterId);
      break;
    case 4:
      // This sum runs over the value groups on each check, so it follows the counters without a
      // cached total.
      Cond.Actual = AchieveValueRd ? AchieveValueRd->TotalValue() : 0;
      break;
    default:
      break;
  }
}

bool CheckCondition(const rAchievement& Source) {
  if (Source.Id == 0) return false;
  rAchieveCond cond;
  BuildCondition(Source, cond);
  return cond.Kind != 0 && CompareByOp(cond.Actual, cond.Target, cond.Op);
}
