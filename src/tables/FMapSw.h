#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tables/ScrambledTable.h"

// Per map: the doors that closing the map by a feature switch closes.
class TFMapSw : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 35;

  TFMapSw();

  uint16_t RecordIndex(uint16_t map) const { return static_cast<uint16_t>(IndexOf(map)); }
  // The (scene, door) pairs of a record, up to the first scene number 0.
  std::vector<std::pair<uint16_t, uint8_t>> Doors(uint32_t record) const;
};

inline std::unique_ptr<TFMapSw> FMapSw;
