#pragma once
#include <cstdint>
#include <string>

#include "tables/FMark.h"

// What the local player's quests read of a mission record; zeros and an empty name for a mission
// the table lacks.
namespace mission_facts {

inline uint16_t Record(uint16_t Id) {
  return FMark && Id != 0 ? FMark->RecordIndex(Id) : 0;
}
inline bool Known(uint16_t Id) {
  return Record(Id) != 0;
}
inline uint8_t Kind(uint16_t Id) {
  return Known(Id) ? FMark->Records.Byte(Record(Id), 255) : 0;
}
inline uint8_t StepByte(uint16_t Id) {
  return Known(Id) ? FMark->Records.Byte(Record(Id), 258) : 0;
}
inline uint8_t DailyLimit(uint16_t Id) {
  return Known(Id) ? FMark->Records.Byte(Record(Id), 273) : 0;
}
inline uint16_t TimeLimitMinutes(uint16_t Id) {
  return Known(Id) ? FMark->Records.Word(Record(Id), 530) : 0;
}
// The two further kind bytes.
inline uint8_t KindByte2(uint16_t Id) {
  return Known(Id) ? FMark->Records.Byte(Record(Id), 532) : 0;
}
inline uint8_t KindByte3(uint16_t Id) {
  return Known(Id) ? FMark->Records.Byte(Record(Id), 533) : 0;
}
inline std::string Name(uint16_t Id) {
  return Known(Id) ? FMark->GetName(Id) : std::string();
}

}  // namespace mission_facts
