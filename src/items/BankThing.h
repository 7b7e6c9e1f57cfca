#pragma once
#include <array>
#include <cstdint>

#include "items/ItemStack.h"

// One bank slot object: a 49-byte item record and the bank page it belongs to.
class TBankThing {
 public:
  TBankThing() = default;
  explicit TBankThing(uint8_t PageNo) : Page(PageNo) {}
  uint16_t ItemId() const { return static_cast<uint16_t>(Record[0] | Record[1] << 8); }
  uint8_t Count() const { return Record[2]; }
  void Clear() { Record = {}; }
  int AddItem(const TItemBytes& Item, int Count) { return item_stack::Add(Record, Item, Count); }
  int TakeCount(int Count) { return item_stack::Take(Record, Count); }

  TItemBytes Record{};
  uint8_t Page = 0;
};
