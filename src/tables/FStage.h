#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// The relay stations: name, fee tier and the mission that makes each known, by station id.
class TFStage : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 30;

  TFStage();

  uint16_t StationId(uint32_t record) const { return Records.Word(record, 0); }
  uint8_t FeeTier(uint32_t record) const { return Records.Byte(record, 2); }
  std::string StationName(uint32_t record) const { return Records.ShortString(record, 13, 14); }
  uint16_t UnlockQuestId(uint32_t record) const { return Records.Word(record, 28); }

  // 1..100; 0 when the id is not in the table.
  uint32_t RecordOf(uint16_t stationId) const { return IndexOf(stationId); }
  // The fee between two stations; 0 when either is not in the table.
  int32_t FeeBetween(uint16_t a, uint16_t b) const;
  uint16_t QuestOf(uint16_t stationId) const;
  // The first station record made known by the quest, 0 when none.
  uint32_t FindByQuest(uint16_t questId) const;
};

inline std::unique_ptr<TFStage> FStage;
