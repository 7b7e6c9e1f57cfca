#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tables/ScrambledTable.h"
#include "tables/TableScheme.h"

// The battlefield table's own scrambling constants, which tools/tablepack writes the file with.
namespace table_keys {
inline constexpr AffineKey kBattleFieldAffine{53, 17, 251, 3};
inline constexpr std::array<FieldMask, 5> kBattleFieldMasks{{
    {0, 32, 0x5B3C19E7},
    {23, 32, 0x2F6A4C81},
    {39, 32, 0x71D2083B},
    {55, 32, 0x0C9E5A37},
    {59, 32, 0x48B1E26D},
}};
}  // namespace table_keys

namespace table_rows {
inline constexpr TableRow kBattleField{
    .className = "TFBattleFieldData",
    .path = "Data\\BattleField_TW.dat",
    .recordSize = 148,
    .capacity = 11,
    .decode = Decoding(&table_keys::kBattleFieldAffine, table_keys::kBattleFieldMasks, true),
    .texts = {"BattleField_TW.dat檔不存在", "BattleField_TW.dat size 錯誤", " <讀BattleField_TW.dat檔錯誤>",
              nullptr},
};
}  // namespace table_rows

// The war fields' battlefields (Data\BattleField_TW.dat): eleven records of 148 bytes, records 1 to
// 10 the battlefields, found by their 32-bit id.
class TFBattleFieldData : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 148;
  static constexpr uint32_t kFileRecords = 13;

  TFBattleFieldData();

  // Reads the file below the program folder; a file of other than 13 records is reported and read
  // as far as it goes.
  void Load(const std::string& ProgramFolder);
  void LoadBytes(std::optional<std::string_view> File);

  int32_t FieldId(uint32_t Record) const { return int32_t(Records.Long(Record, 0)); }
  std::string FieldName(uint32_t Record) const { return Records.ShortString(Record, 4, 18); }
  int32_t SideCapacity1(uint32_t Record) const { return int32_t(Records.Long(Record, 23)); }
  int32_t SideCapacity2(uint32_t Record) const { return int32_t(Records.Long(Record, 39)); }
  int32_t FieldKind(uint32_t Record) const { return int32_t(Records.Long(Record, 55)); }
  std::string FieldDescription(uint32_t Record) const { return Records.ShortString(Record, 63, 84); }

  // The first record 0..10 of that battlefield id, 0 when none (callers take 1 to 10).
  uint32_t FindRecord(int32_t Id) const;
};

inline std::unique_ptr<TFBattleFieldData> FBattleFieldData;
