#pragma once
#include <cstdint>
#include <string>

#include "items/ItemStack.h"

// One item slot: the 49-byte item record, the icon's picture index and the number the slot was
// created with. A slot with count 0 is empty; emptying always goes through Clear.
class TBaseThing {
 public:
  TBaseThing() = default;
  explicit TBaseThing(uint8_t Number) { Create(Number); }
  virtual ~TBaseThing() = default;
  TBaseThing(const TBaseThing&) = default;
  TBaseThing& operator=(const TBaseThing&) = default;

  void Create(uint8_t Number) {
    SlotNo = Number;
    PicIndex = -1;
    StackLimit = 50;
  }
  // Takes up to N pieces of Record; a wearable item counts 1 whatever N is. The caller picks a slot
  // that is empty or holds the same item. Returns how many pieces were taken.
  int AddItem(const TItemBytes& Record, int N);
  // Removes up to N pieces and returns how many; a slot left with none is emptied.
  int TakeCount(int N);
  virtual void Clear();
  std::string GetItemName() const;

  uint16_t ItemId() const { return item_stack::ItemIdOf(Record); }
  uint8_t Count() const { return item_stack::CountOf(Record); }

  TItemBytes Record{};
  int32_t PicIndex = -1;
  uint8_t SlotNo = 0;
  uint8_t StackLimit = 50;
};

// Carried, bag, treasury and trash-can slots: also the player's own stall mark and the lock a work
// slot of another window puts on it.
class TThing : public TBaseThing {
 public:
  TThing() = default;
  explicit TThing(uint8_t Number) : TBaseThing(Number) {}
  void Clear() override;
  void SetStallMark(int32_t Price) {
    StallMark = 1;
    StallPrice = Price;
  }
  void ClearStallMark() {
    StallMark = 0;
    StallPrice = 0;
  }
  // Drops one piece unless the slot is locked.
  void DropOne();

  uint8_t StallMark = 0;
  int32_t StallPrice = 0;
  uint8_t LockMark = 0;
};
