#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "items/ItemStack.h"
#include "runtime/RunTime.h"

// The item record every slot, icon, trade and stall entry holds: 49 packed bytes, copied whole.
// Slots keep it as bytes (TItemBytes); this is its field view.
#pragma pack(push, 1)
struct rThingData {
  uint16_t ThingId;
  uint8_t Count;
  uint16_t DurabilityMax;
  uint16_t Durability;
  uint8_t Reserved1[5];
  uint8_t Strength;
  uint8_t Grade;
  uint8_t SpiritLevel;
  uint32_t SpiritExp;
  uint8_t SpiritMark;
  uint16_t Sockets[3];
  uint8_t BindKind;
  uint8_t SpiritLevelCap;
  uint8_t ThingFlags;
  double ExpireDate;
  double UsableDate;
  uint8_t Reserved2[4];
};
#pragma pack(pop)
static_assert(sizeof(rThingData) == 49);
static_assert(sizeof(rThingData) == sizeof(TItemBytes));

namespace thing_data {

// Byte offsets of the fields the handlers change in place.
constexpr size_t kDurabilityMax = 3;
constexpr size_t kDurability = 5;
constexpr size_t kSpiritLevel = 14;
constexpr size_t kSpiritExp = 15;
constexpr size_t kSpiritMark = 19;
constexpr size_t kBindKind = 26;
constexpr size_t kSpiritLevelCap = 27;
constexpr size_t kThingFlags = 28;
constexpr size_t kExpireDate = 29;
constexpr size_t kUsableDate = 37;

inline rThingData Fields(const TItemBytes& Record) {
  rThingData out;
  std::memcpy(&out, Record.data(), sizeof out);
  return out;
}
inline TItemBytes Bytes(const rThingData& Data) {
  TItemBytes out;
  std::memcpy(out.data(), &Data, sizeof Data);
  return out;
}
// A date-time as the server wrote it into the record; anything else reads as 0, no date.
inline double DateAt(const TItemBytes& Record, size_t At) {
  uint64_t bits = 0;
  std::memcpy(&bits, Record.data() + At, sizeof bits);
  return rtl::DateTimeFromBits(bits);
}
// Both dates of a record from outside, each left a date or 0, so no reader meets another value.
inline void KeepOnlyDates(TItemBytes& Record) {
  for (const size_t at : {kExpireDate, kUsableDate}) {
    const double date = DateAt(Record, at);
    std::memcpy(Record.data() + at, &date, sizeof date);
  }
}
inline void PutWord(TItemBytes& Record, size_t At, uint16_t Value) {
  Record[At] = static_cast<uint8_t>(Value);
  Record[At + 1] = static_cast<uint8_t>(Value >> 8);
}
inline void PutLong(TItemBytes& Record, size_t At, uint32_t Value) {
  for (size_t i = 0; i < 4; ++i) Record[At + i] = static_cast<uint8_t>(Value >> (8 * i));
}
// A record holding only an item number.
inline TItemBytes OnlyId(uint16_t ThingId) {
  TItemBytes out{};
  PutWord(out, 0, ThingId);
  return out;
}

}  // namespace thing_data
