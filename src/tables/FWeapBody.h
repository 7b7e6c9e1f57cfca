#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// Weapon look numbers: 41 rows (weapon kind 0..40) of 101 looks (index 0..100).
class TFWeapBody : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 202;

  TFWeapBody();

  // 0 outside the table.
  uint16_t LookNumber(int weaponKind, int lookIndex) const;
};

inline std::unique_ptr<TFWeapBody> FWeapBody;
