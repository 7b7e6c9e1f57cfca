#pragma once
#include <array>
#include <cstdint>

// One item slot object of the bag, the extra bags and the trash can: a 49-byte item record (uint16
// item id first, then the count) and the number it was created with. Emptying a slot clears it.
class TThing {
 public:
  TThing() = default;
  explicit TThing(uint8_t Number) : Slot(Number) {}
  uint16_t ItemId() const { return static_cast<uint16_t>(Record[0] | Record[1] << 8); }
  void Clear() { Record = {}; }

  std::array<uint8_t, 49> Record{};
  uint8_t Slot = 0;
};
