#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// The lines NPCs say, by talk id (a packed table without key records).
class TFTalk : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 258;

  TFTalk();

  // The first record of the id; 0 when absent.
  uint32_t RecordIndex(uint16_t talkId) const { return IndexOf(talkId); }
  std::string GetText(uint16_t talkId) const { return Records.ShortString(RecordIndex(talkId), 3, 254); }
};

inline std::unique_ptr<TFTalk> FTalk;
