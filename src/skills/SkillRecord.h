#pragma once
#include <array>
#include <cstdint>
#include <string>

// The fields of one skill-table record the skill windows read, copied out of the table.
struct rSkillRecord {
  struct TPrerequisite {
    uint16_t SkillId = 0;
    uint8_t MinLevel = 0;
  };
  uint16_t Id = 0;  // 0: the skill is not in the table
  std::string Name;
  uint8_t SkillClass = 0;
  uint8_t Element = 0;  // 0 any, 1 earth .. 4 wind
  uint8_t Type = 0;     // 0 other, 1 physical, 2 magic, 3 passive
  uint8_t Job = 0;
  uint8_t CoupleKind = 0;  // 3 lovers', 4 married couple's
  uint8_t TargetKind = 0;
  uint16_t RequiredLevel = 0;
  uint8_t MaxLevel = 0;
  uint8_t Affection = 0;
  std::string Description;
  std::array<TPrerequisite, 4> Prerequisites{};
};

// The record of the skill (Id 0 when it is unknown or no table is loaded).
rSkillRecord SkillRecordOf(uint16_t SkillId);
// "其他", "物理型", "法術型", "被動" (Big5); empty for other types.
const std::string& SkillTypeName(uint8_t Type);
