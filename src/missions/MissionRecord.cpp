/*
 * Decodes the packed mission and step records into structs and answers whether a mission is open.
 * Lookups go from a mission id to a record number and from there to fixed byte offsets. A missing
 * table or an id without a record gives back a default struct whose Known is false, so callers
 * test Known before trusting the fields. The name functions return an empty string in such cases,
 * which callers use to leave a row or goal out.
 */
#include "missions/MissionRecord.h"

#include <algorithm>

#include "missions/MissionHooks.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/FMark.h"
#include "tables/FMarkStep.h"
#include "tables/FNpc.h"

namespace missions {
namespace {

// Little-endian; the cast brings back the sign, so FF FF (hex) is -1.
int16_t I16(const uint8_t* p) {
  return static_cast<int16_t>(p[0] | p[1] << 8);
}
int32_t I32(const uint8_t* p) {
  // The top byte is made unsigned before the shift, as it would otherwise be shifted into the sign
  // bit of an int.
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}
// The first byte holds the length and the text follows. The length is capped at the field's size,
// so an oversized value cannot pull in the next field.
std::string Short(const uint8_t* p, uint8_t MaxLength) {
  return std::string(reinterpret_cast<const char*>(p + 1), std::min(p[0], MaxLength));
}
// Eleven bytes: a 2-byte scene, two 4-byte coordinates and a 1-byte tag.
TNavPoint Point(const uint8_t* p) {
  return {I16(p), I32(p + 2), I32(p + 6), p[10]};
}

}  // namespace

TMissionRecord ReadMission(uint16_t MissionId) {
  TMissionRecord m;
  if (!FMark || MissionId == 0) return m;
  return ReadMissionAt(FMark->SearchRecordIndex(MissionId));
}

TMissionRecord ReadMissionAt(uint32_t record) {
  TMissionRecord m;
  // Record 0 means not found, so an id that the search could not place ends here too.
  if (!FMark || record == 0 || record >= FMark->Records.Capacity()) return m;
  const uint8_t* r = FMark->Records.Record(record);
  m.Known = true;
  m.Record = record;
  m.Name = Short(r, 254);
  // A text field takes its length byte plus 254, so the name fills bytes 0 to 254 and the kind
  // follows at 255. Likewise the description at 275 ends just before 530.
  m.Kind = r[255];
  m.Id = static_cast<uint16_t>(r[256] | r[257] << 8);
  m.LastStep = r[258];
  m.Level = static_cast<uint16_t>(r[259] | r[260] << 8);
  m.StartScene = I16(r + 261);
  m.StartX = I32(r + 263);
  m.StartY = I32(r + 267);
  m.StartNpc = I16(r + 271);
  m.DailyLimit = r[273];
  m.StartTag = r[274];
  m.Description = Short(r + 275, 254);
  m.TimeLimit = static_cast<uint16_t>(r[530] | r[531] << 8);
  m.KeepWhileTimed = r[532];
  m.TimerKind = r[533];
  m.TeamFlags = r[534];
  return m;
}

TStepRecord ReadStep(uint16_t MissionId, uint8_t Step) {
  TStepRecord s;
  if (!FMarkStep || MissionId == 0) return s;
  s.Entry = FMarkStep->RecordIndex(MissionId);
  if (s.Entry == 0) return s;
  s.Position = FMarkStep->FindStep(s.Entry, Step);
  const uint8_t* r = s.Position ? FMarkStep->StepRecord(s.Entry, s.Position) : nullptr;
  // Entry and Position keep what was found so far, while Known stays false.
  if (r == nullptr) return s;
  s.Known = true;
  s.Title = Short(r + 1, 35);
  s.Go = Point(r + 37);
  s.Back = Point(r + 48);
  s.Hint = Short(r + 59, 100);
  for (size_t g = 1; g <= 3; ++g) {
    // Goals are 7 bytes each: kind, 4-byte id, 2-byte count. With g counted from 1 they start at
    // 167, 174 and 181.
    const uint8_t* p = r + 160 + 7 * g;
    s.Goals[g] = {p[0], I32(p + 1), static_cast<uint16_t>(p[5] | p[6] << 8)};
  }
  return s;
}

TGoals StepGoals(uint16_t MissionId, uint8_t Step) {
  return ReadStep(MissionId, Step).Goals;
}

bool Trackable(const TGoals& Goals) {
  bool id = false, count = false;
  for (size_t g = 1; g <= 3; ++g) {
    id = id || Goals[g].Id != 0;
    count = count || Goals[g].Count != 0;
  }
  return id && count;
}

std::string KindName(uint8_t Kind) {
  static const char* const kNames[18] = {"小品", "副本", "軍團", "其它", "活動", "連續",
                                         "",     "組隊", "賞金", "主線", "朝廷", "新手",
                                         "尋寶", "福利", "",     "小品", "小品", "列傳"};
  // Kinds count from 1 and the array from 0, so kind 8 reads kNames[7]. Kinds 7 and 15 have empty
  // names.
  return Kind >= 1 && Kind <= 18 ? B5(kNames[Kind - 1]) : std::string();
}

bool IsSpecialMission(uint16_t MissionId) {
  return MissionId == 10368 || MissionId == 10369 || MissionId == 10726 || MissionId == 10728 ||
         MissionId == 10730;
}

bool MarkSwitchOn(uint16_t MissionId) {
  return !MissionHooks.MarkSwitchOn || MissionHooks.MarkSwitchOn(MissionId);
}

bool MissionOpen(uint16_t MissionId) {
  if (!MarkSwitchOn(MissionId)) return false;
  // Special missions need both switches. Unlike MarkSwitchOn, an empty SpecialMissionsOn hook
  // counts as off and keeps them closed.
  return !IsSpecialMission(MissionId) || (MissionHooks.SpecialMissionsOn && MissionHooks.SpecialMissionsOn());
}

std::string NpcName(int32_t NpcNumber) {
  // Checked before the cast to 16 bits, where 65537 would turn into NPC 1.
  if (!FNpc || NpcNumber <= 0 || NpcNumber > 65535) return {};
  const uint16_t record = FNpc->RecordIndex(static_cast<uint16_t>(NpcNumber));
  return record ? FNpc->Records.ShortString(record, 0, 14) : std::string();
}

std::string ItemName(int32_t ItemId) {
  if (!FItem || ItemId <= 0 || ItemId > 65535) return {};
  return FItem->GetName(static_cast<uint16_t>(ItemId));
}

}  // namespace missions
