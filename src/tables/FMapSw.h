#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tables/ScrambledTable.h"

// Per map: the doors that closing the map by a feature switch closes.
class TFMapSw : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 35;

  TFMapSw();

  uint16_t RecordIndex(uint16_t map) const { return static_cast<uint16_t>(IndexOf(map)); }
  uint16_t MapNumber(uint32_t record) const { return Records.Word(record, 15); }
  // The area's name: a length byte and up to 14 bytes of Big5 text.
  std::string Name(uint32_t record) const { return Records.ShortString(record, 0, 14); }
  // The (scene, door) pairs of a record, up to the first scene number 0.
  std::vector<std::pair<uint16_t, uint8_t>> Doors(uint32_t record) const;
};

inline std::unique_ptr<TFMapSw> FMapSw;
