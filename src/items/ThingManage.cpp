#include "items/ThingManage.h"

#include <algorithm>

TThingManage::rSlot* TThingManage::Slot(int Index) {
  return Index >= 1 && Index <= kCarriedSlots ? &Slots[static_cast<size_t>(Index)] : nullptr;
}

void TThingManage::SetSlot(int Index, uint16_t ItemId, uint8_t Count) {
  rSlot* slot = Slot(Index);
  if (!slot) return;
  *slot = rSlot{};
  slot->Record[0] = static_cast<uint8_t>(ItemId);
  slot->Record[1] = static_cast<uint8_t>(ItemId >> 8);
  slot->Record[2] = Count;
}

void TThingManage::MoveItem(int Source, int Count, int Target) {
  Calls.push_back("MoveItem " + std::to_string(Source) + " " + std::to_string(Count) + " " +
                  std::to_string(Target));
}

void TThingManage::DropItem(int SlotIndex, int Count) {
  Calls.push_back("DropItem " + std::to_string(SlotIndex) + " " + std::to_string(Count));
}

void TThingManage::UseItem(int SlotIndex, int Count, int Extra, int Character) {
  Calls.push_back("UseItem " + std::to_string(SlotIndex) + " " + std::to_string(Count) + " " +
                  std::to_string(Extra) + " " + std::to_string(Character));
}

int TThingManage::FirstFreeSlot() const {
  for (int i = 1; i <= kCarriedSlots; ++i) {
    if (Slots[static_cast<size_t>(i)].ItemId() == 0) return i;
  }
  return 0;
}

int TThingManage::FindItemSlot(uint16_t ItemId, bool NotFull, int After, int MaxStack) const {
  for (int i = std::max(After + 1, 1); i <= kCarriedSlots; ++i) {
    const rSlot& slot = Slots[static_cast<size_t>(i)];
    if (slot.ItemId() != ItemId) continue;
    if (!NotFull || slot.Count() < MaxStack) return i;
  }
  return 0;
}
