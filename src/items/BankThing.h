#pragma once
#include <array>
#include <cstdint>

// One bank slot object: a 49-byte item record and the bank page it belongs to.
class TBankThing {
 public:
  TBankThing() = default;
  explicit TBankThing(uint8_t PageNo) : Page(PageNo) {}
  uint16_t ItemId() const { return static_cast<uint16_t>(Record[0] | Record[1] << 8); }
  void Clear() { Record = {}; }

  std::array<uint8_t, 49> Record{};
  uint8_t Page = 0;
};
