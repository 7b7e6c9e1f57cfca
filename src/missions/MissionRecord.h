#pragma once
#include <array>
#include <cstdint>
#include <string>

// What the mission windows read of the mission and step tables; a mission or step the tables lack
// reads as zeros and empty texts with Known false.
namespace missions {

struct TMissionRecord {
  bool Known = false;
  uint32_t Record = 0;
  std::string Name;
  uint8_t Kind = 0;
  uint16_t Id = 0;
  uint8_t LastStep = 0;
  uint16_t Level = 0;
  int16_t StartScene = 0;
  int32_t StartX = 0, StartY = 0;
  int16_t StartNpc = 0;
  uint8_t DailyLimit = 0;
  uint8_t StartTag = 0;
  std::string Description;
  uint16_t TimeLimit = 0;
  uint8_t KeepWhileTimed = 0;
  uint8_t TimerKind = 0;
  uint8_t TeamFlags = 0;
};

struct TGoal {
  uint8_t Kind = 0;  // 1 own a general, 2 counted, 3 carry items
  int32_t Id = 0;
  uint16_t Count = 0;
};
using TGoals = std::array<TGoal, 4>;  // goals 1..3; entry 0 unused

struct TNavPoint {
  int16_t Map = 0;
  int32_t X = 0, Y = 0;
  uint8_t Tag = 0;
};

struct TStepRecord {
  bool Known = false;
  uint32_t Entry = 0;
  uint32_t Position = 0;
  std::string Title;
  TNavPoint Go, Back;
  std::string Hint;
  TGoals Goals{};
};

TMissionRecord ReadMission(uint16_t MissionId);
// The same by record number in the mission table.
TMissionRecord ReadMissionAt(uint32_t Record);
TStepRecord ReadStep(uint16_t MissionId, uint8_t Step);
TGoals StepGoals(uint16_t MissionId, uint8_t Step);
// Some goal names a target and some goal has a count: the step can be tracked.
bool Trackable(const TGoals& Goals);
// Kind names 1..18 of the list lines; empty for other kinds.
std::string KindName(uint8_t Kind);
// The five missions that also need the special-missions switch.
bool IsSpecialMission(uint16_t MissionId);
// The mission's mark switch (on when no switch list says otherwise).
bool MarkSwitchOn(uint16_t MissionId);
// The mission's mark switch is on and, for the special missions, the special-missions switch too.
bool MissionOpen(uint16_t MissionId);
std::string NpcName(int32_t NpcNumber);
std::string ItemName(int32_t ItemId);

}  // namespace missions
