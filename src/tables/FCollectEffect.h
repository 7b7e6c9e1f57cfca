#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// The collection effects, by effect id (sorted id list).
class TFCollectEffect : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 21;

  TFCollectEffect();

  uint32_t RecordIndex(uint16_t effectId) const { return IndexOf(effectId); }
};

inline std::unique_ptr<TFCollectEffect> FCollectEffect;
