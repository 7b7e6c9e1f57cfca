#pragma once
#include <array>
#include <cstdint>

// A 49-byte item record (rThingData's bytes): uint16 item id first, then the count byte.
using TItemBytes = std::array<uint8_t, 49>;

namespace item_stack {

inline uint16_t ItemIdOf(const TItemBytes& Record) {
  return static_cast<uint16_t>(Record[0] | Record[1] << 8);
}
inline uint8_t CountOf(const TItemBytes& Record) {
  return Record[2];
}
// How many of the item one slot holds (the item table's stack size; 1 without a table).
int StackLimit(uint16_t ItemId);

}  // namespace item_stack
