#pragma once
#include <array>
#include <cstdint>

#include "items/ItemStack.h"

// One item slot object of the bag, the extra bags and the trash can: a 49-byte item record (uint16
// item id first, then the count) and the number it was created with. Emptying a slot clears it.
class TThing {
 public:
  TThing() = default;
  explicit TThing(uint8_t Number) : Slot(Number) {}
  uint16_t ItemId() const { return static_cast<uint16_t>(Record[0] | Record[1] << 8); }
  uint8_t Count() const { return Record[2]; }
  void Clear() {
    Record = {};
    ClearStallMark();
  }
  // Offered in the player's own item stall at that price.
  void SetStallMark(int32_t Price) {
    StallMark = 1;
    StallPrice = Price;
  }
  void ClearStallMark() {
    StallMark = 0;
    StallPrice = 0;
  }
  // Takes up to Count of the item (a new record or more of the same stack); returns how many.
  int AddItem(const TItemBytes& Item, int Count) { return item_stack::Add(Record, Item, Count); }
  int TakeCount(int Count) { return item_stack::Take(Record, Count); }

  TItemBytes Record{};
  uint8_t Slot = 0;
  uint8_t StallMark = 0;
  int32_t StallPrice = 0;
};
