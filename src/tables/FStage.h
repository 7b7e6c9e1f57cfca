#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"
#include "tables/TableScheme.h"

// The table's own scrambling constants, which tools/tablepack writes the file with.
namespace table_keys {
inline constexpr AffineKey kStageAffine{37, 59, 255, 1};
inline constexpr uint16_t kStageWord = 0x7A4D;  // 0, 28
inline constexpr std::array<FieldMask, 6> kStageMasks{{
    {0, 16, kStageWord},
    {2, 8, 0xC6},
    {3, 16, 0x15E9},
    {5, 32, 0x3D8A26F1},
    {9, 32, 0xA4172C5B},
    {28, 16, kStageWord},
}};
}  // namespace table_keys

namespace table_rows {
inline constexpr TableRow kStage{
    .className = "TFStage",
    .path = "Data\\Stage_TW.dat",
    .recordSize = 30,
    .capacity = 101,
    .index = IndexKind::SortedIdList,
    .idOffset = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kStageAffine, table_keys::kStageMasks, true),
    .texts = {"Stage_TW.dat檔不存在", "Stage_TW.dat size 錯誤", " <讀Stage_TW.dat檔錯誤>", nullptr},
};
}  // namespace table_rows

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
