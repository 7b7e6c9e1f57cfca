#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// NPC and general definitions by NPC number.
class TFNpc : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 140;

  TFNpc();

  uint16_t RecordIndex(uint16_t number) const { return static_cast<uint16_t>(IndexOf(number)); }
  std::string GetRecord(uint16_t number) const { return Records.Copy(RecordIndex(number)); }
  uint8_t GetLevel(uint16_t number) const { return Records.Byte(RecordIndex(number), 45); }
  uint8_t NpcKind(uint16_t number) const { return Records.Byte(RecordIndex(number), 15); }
  uint8_t GetJob(uint16_t number) const { return Records.Byte(RecordIndex(number), 115); }
  // 1..4: which innate skill word holds the skill; 0 for none and for a number or skill id of 0.
  int InnateSkillSlot(uint16_t number, uint16_t skillId) const;
  int SkillCount(uint16_t number, bool withFourth) const;
  // Innate skill k (1..3) of a record; 0 for an unknown number or another k.
  uint16_t InnateSkill(uint16_t number, int k) const;
  // The record's name (a length byte and the text at its start); empty for an unknown number.
  std::string GetName(uint16_t number) const;
  // The record number (not the NPC number) of the first record named exactly so; 0 when none.
  uint32_t FindByName(const std::string& name) const;
};

inline std::unique_ptr<TFNpc> FNpc;
