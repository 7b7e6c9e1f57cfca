#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// Every skill: name, class, target and cast kinds, level limit and level-up costs, by skill id.
class TFSkill : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 159;

  TFSkill();

  uint16_t RecordIndex(uint16_t id) const { return static_cast<uint16_t>(IndexOf(id)); }
  std::string GetRecord(uint16_t id) const { return Records.Copy(RecordIndex(id)); }
  std::string GetName(uint16_t id) const { return Records.ShortString(RecordIndex(id), 0, 20); }
  uint8_t SkillClass(uint16_t id) const { return Records.Byte(RecordIndex(id), 21); }
  uint8_t WeaponKind(uint16_t id) const { return Records.Byte(RecordIndex(id), 26); }
  uint8_t CastKind(uint16_t id) const { return Records.Byte(RecordIndex(id), 28); }
  uint8_t TargetKind(uint16_t id) const { return Records.Byte(RecordIndex(id), 66); }
  uint8_t MaxLevel(uint16_t id) const { return Records.Byte(RecordIndex(id), 99); }
  // The skill's status-skill record number (0: none), linked in while the status table loads.
  uint16_t StatusRecord(uint16_t id) const { return Records.Word(RecordIndex(id), 68); }
  void LinkStatusRecord(uint16_t record, uint16_t statusRecord) { Records.SetWord(record, 68, statusRecord); }

  // Points to go from level to level + 1; 2147483647 for an unknown skill, so nothing suffices.
  int32_t LevelUpCost(uint16_t id, int level) const;
  // The couple skills cost affection instead of skill points.
  static bool IsCoupleSkill(uint16_t id) { return id >= 29001 && id <= 29008; }
};

inline std::unique_ptr<TFSkill> FSkill;
