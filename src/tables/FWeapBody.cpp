/*
 * Looks up weapon look numbers by kind and look.
 */
#include "tables/FWeapBody.h"

#include "tables/TableRows.h"

TFWeapBody::TFWeapBody() : TScrambledTable(table_rows::kWeapBody) {}

uint16_t TFWeapBody::LookNumber(int weaponKind, int lookIndex) const {
  if (weaponKind < 0 || weaponKind > 40 || lookIndex < 0 || lookIndex > 100) return 0;
  // Kinds count from record 0; look 100 is the word at 200, the row's last.
  return Records.Word(static_cast<uint32_t>(weaponKind), static_cast<uint32_t>(lookIndex) * 2);
}
