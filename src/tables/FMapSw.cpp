/*
 * Unpacks the door list at the end of a map's record.
 */
#include "tables/FMapSw.h"

#include "tables/TableRows.h"

TFMapSw::TFMapSw() : TScrambledTable(table_rows::kMapSw) {}

std::vector<std::pair<uint16_t, uint8_t>> TFMapSw::Doors(uint32_t record) const {
  std::vector<std::pair<uint16_t, uint8_t>> doors;
  if (record >= Records.Capacity()) return doors;
  // Entries start at 20, 23, 26, 29 and 32, so a 35-byte record holds at most five.
  for (uint32_t offset = 20; offset + 3 <= kRecordSize; offset += 3) {
    const uint16_t scene = Records.Word(record, offset);
    if (scene == 0) break;
    doors.emplace_back(scene, Records.Byte(record, offset + 2));
  }
  return doors;
}
