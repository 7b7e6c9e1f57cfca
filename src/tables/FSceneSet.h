#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// Per-scene settings: kind, name, music, level range, restrictions, weather. Searched linearly.
class TFSceneSet : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 51;

  TFSceneSet();

  // The first record 1..count holding the scene number; 0 when none.
  uint32_t RecordIndex(uint16_t scene) const;
  std::string GetRecord(uint16_t scene) const { return Records.Copy(RecordIndex(scene)); }
  std::string GetName(uint16_t scene) const { return Records.ShortString(RecordIndex(scene), 13, 20); }
  uint8_t SceneKind(uint16_t scene) const { return Records.Byte(RecordIndex(scene), 0); }
  bool HasUseFlags(uint16_t scene, uint8_t mask) const;
  bool HasRuleFlags(uint16_t scene, uint8_t mask) const;
  uint8_t WeatherFlags(uint16_t scene) const { return Records.Byte(RecordIndex(scene), 45) & 0x3F; }
  uint16_t InstanceBase(uint16_t scene) const;
  uint16_t MinLevel(uint16_t scene) const { return Records.Word(RecordIndex(scene), 47); }
  uint16_t MaxLevel(uint16_t scene) const { return Records.Word(RecordIndex(scene), 49); }
  // The scene's music as a path below the program folder ("Sound\<name>.ogg"); empty when the
  // scene has no music name.
  std::string MusicFile(uint16_t scene) const;

 private:
  bool HasFlags(uint16_t scene, uint32_t offset, uint8_t mask) const;
};

inline std::unique_ptr<TFSceneSet> FSceneSet;
