/*
 * Looks up a general's breakthrough points in a table, where step 1 is byte 2 and step 5 byte 6.
 */
#include "skills/NpcStrengthenFile.h"

#include "tables/TableRows3.h"

TNpcStrengthenFile::TNpcStrengthenFile() : TScrambledTable(table_rows::kNpcStrengthen) {}

uint8_t TNpcStrengthenFile::GetValue(uint16_t NpcNo, int Step) const {
  const uint32_t r = RecordIndex(NpcNo);
  if (r == 0 || r > kRecords || Step < 1 || Step > kSteps) return 0;
  return Records.Byte(r, 1 + static_cast<uint32_t>(Step));
}
