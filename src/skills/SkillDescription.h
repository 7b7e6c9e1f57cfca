#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "skills/SkillRecord.h"

// What the level-up windows describe: the selected skill at its current level against the next.
struct TSkillDescriptionInput {
  rSkillRecord Record;
  int32_t Level = 0;
  int32_t Invested = 0;  // points toward the next level
  uint16_t Fatigue = 0;
  uint8_t Relation = 0;  // 2 married
  bool General = false;  // a general's skill: levels stop at 10
};

// "物理傷害+%d" or "法術傷害+%d" at Level; with NextLevel not 0 and within the maximum, " => " and a
// different, non-zero value there. Empty for skills of other types.
std::string FormatSkillDamageLine(int32_t Level, const rSkillRecord& Record, int32_t NextLevel);
// The lines of the description memo.
std::vector<std::string> BuildSkillDescription(const TSkillDescriptionInput& In);
