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

namespace {

// Wire offset, record offset and width of each field; the record's reserved bytes stay zero.
struct TWireField {
  uint8_t Wire, Record, Width;
};
constexpr TWireField kWireFields[] = {
    {0, 0, 2},   {2, 2, 1},   {3, 3, 2},   {5, 5, 2},   {7, 12, 1},  {8, 13, 1},  {9, 14, 1},  {10, 15, 4},
    {14, 19, 1}, {15, 20, 6}, {21, 26, 1}, {22, 27, 1}, {23, 28, 1}, {24, 29, 8}, {32, 37, 8},
};
constexpr size_t kWireSize = 40;

}  // namespace

void TThingManage::ReadWireItem(TItemBytes& Item, std::string_view Data, size_t& Cursor) {
  Item = {};
  std::array<uint8_t, kWireSize> wire{};
  for (size_t i = 0; i < kWireSize && Cursor + i < Data.size(); ++i)
    wire[i] = static_cast<uint8_t>(Data[Cursor + i]);
  for (const TWireField& f : kWireFields)
    for (size_t i = 0; i < f.Width; ++i) Item[f.Record + i] = wire[f.Wire + i];
  Cursor += kWireSize;
}
