#pragma once
#include <cstdint>
#include <string>

#include "items/ItemStack.h"

// One equipment position 0..13 of a character: the item record and its icon.
struct TEquip {
  TItemBytes Record{};
  uint8_t SlotNo = 0;
  int32_t PicIndex = -1;
  uint8_t LockedMark = 0;  // locked while its general is offered in a stall
  void Create(uint8_t Position) {
    SlotNo = Position;
    PicIndex = -1;
  }
  uint16_t ItemId() const { return item_stack::ItemIdOf(Record); }
  void Clear() {
    Record = {};
    PicIndex = -1;
    LockedMark = 0;
  }
  std::string GetItemName() const;
};
