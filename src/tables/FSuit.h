#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// Equipment sets and their bonuses; the set number is the record number.
class TFSuit : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 49;

  TFSuit();
};

inline std::unique_ptr<TFSuit> FSuit;
