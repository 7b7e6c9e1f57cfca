#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "characters/CharacterFixtures.h"
#include "missions/MissionRecord.h"

namespace missions_test {

// A plain record file: the 32-bit count, then the records.
std::string PlainFile(const std::vector<std::string>& Records);

// A mission of the fixture's tables.
struct TMission {
  uint16_t Id = 0;
  uint8_t Kind = 1;
  uint16_t Level = 1;
  uint8_t Daily = 0;
  uint8_t TimerKind = 0;
  uint16_t TimeLimit = 0;
  uint8_t TeamFlags = 0;
  int16_t StartScene = 0;
  int32_t StartX = 0, StartY = 0;
  int16_t StartNpc = 0;
};
// A step: its number, navigation points and goals 1..3 (kind, id, count).
struct TStep {
  uint16_t Mission = 0;
  uint8_t Number = 1;
  missions::TNavPoint Go{}, Back{};
  std::vector<missions::TGoal> Goals{};
};

// The local player over mission, step, NPC and item tables written for each test.
class MissionTest : public characters_test::CharacterTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The step table is some megabytes: suites load their tables once.
  static void LoadMissions(const std::vector<TMission>& Missions, const std::vector<TStep>& Steps);
  static void FreeMissions();
  // Puts a mission into a slot at a step with goal counts.
  void Hold(int Slot, uint16_t Mission, uint8_t Step, std::initializer_list<uint8_t> Counts = {});
  std::vector<std::string> Notices() const;

  std::vector<std::string> boxes, sent;
};

}  // namespace missions_test
