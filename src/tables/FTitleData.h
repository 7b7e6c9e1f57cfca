#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// The titles, by title id (sorted id list).
class TFTitleData : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 34;

  TFTitleData();

  uint32_t RecordIndex(uint16_t titleId) const { return IndexOf(titleId); }
};

inline std::unique_ptr<TFTitleData> FTitleData;
