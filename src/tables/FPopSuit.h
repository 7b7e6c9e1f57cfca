#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// Ready-made outfits of the fitting room, read by record number.
class TFPopSuit : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 43;

  TFPopSuit();
};

inline std::unique_ptr<TFPopSuit> FPopSuit;
