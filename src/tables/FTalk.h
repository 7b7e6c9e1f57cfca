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
  // The side the speaker of the line stands on (the record's first byte; 0 left, else right).
  uint8_t SpeakerSide(uint16_t talkId) const { return Records.Byte(RecordIndex(talkId), 0); }
};

inline std::unique_ptr<TFTalk> FTalk;
