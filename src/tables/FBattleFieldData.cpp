#include "tables/FBattleFieldData.h"

#include "runtime/Big5Text.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

TFBattleFieldData::TFBattleFieldData() : TScrambledTable(table_rows::kBattleField) {}

void TFBattleFieldData::Load(const std::string& ProgramFolder) {
  const TTableFile f = ReadTableFile(ProgramFolder, table_rows::kBattleField.path);
  if (f.status == TTableFile::Status::Failed) {
    ShowTableMessage(f.error + B5(table_rows::kBattleField.texts.readSuffix));
    return;
  }
  LoadBytes(f.status == TTableFile::Status::Read ? std::optional<std::string_view>(f.bytes) : std::nullopt);
}

void TFBattleFieldData::LoadBytes(std::optional<std::string_view> File) {
  // Any length but 13 records is reported; a longer file the common loading reports itself, as it
  // stores no more than the eleven records the table holds.
  if (File && File->size() != size_t{kFileRecords} * kRecordSize &&
      File->size() / kRecordSize <= kFileRecords)
    ShowTableMessage(B5(table_rows::kBattleField.texts.size));
  LoadFromBytes(File);
}

uint32_t TFBattleFieldData::FindRecord(int32_t Id) const {
  if (Id == 0) return 0;
  for (uint32_t r = 0; r < table_rows::kBattleField.capacity; ++r)
    if (FieldId(r) == Id) return r;
  return 0;
}
