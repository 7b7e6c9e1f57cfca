#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// Links between scenes, for routes across scenes. Instance scenes add and remove records at run time.
class TFSceneTable : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 1539;

  TFSceneTable();

  uint16_t RecordIndex(uint16_t scene) const { return static_cast<uint16_t>(IndexOf(scene)); }
  uint8_t LinkCount(uint16_t scene) const { return Records.Byte(RecordIndex(scene), 23); }
  // Appends a record for the scene and indexes it; the new record number, or 0 when the table is full.
  uint32_t AddEntry(uint16_t scene);
  // Moves the last record into the removed one's slot; nothing when the scene is absent.
  void RemoveEntry(uint16_t scene);
};

inline std::unique_ptr<TFSceneTable> FSceneTable;
