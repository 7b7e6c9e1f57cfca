#include "items/ItemStack.h"

#include <algorithm>

#include "tables/FItem.h"

namespace item_stack {

int StackLimit(uint16_t ItemId) {
  return FItem ? FItem->MaxStack(ItemId) : 1;
}

int Add(TItemBytes& Slot, const TItemBytes& Item, int Count) {
  const uint16_t id = ItemIdOf(Item);
  if (id == 0 || Count <= 0) return 0;
  const bool empty = ItemIdOf(Slot) == 0;
  if (!empty && ItemIdOf(Slot) != id) return 0;
  const int held = empty ? 0 : CountOf(Slot);
  const int taken = std::clamp(StackLimit(id) - held, 0, Count);
  if (taken == 0) return 0;
  if (empty) Slot = Item;
  Slot[2] = static_cast<uint8_t>(held + taken);
  return taken;
}

int Take(TItemBytes& Slot, int Count) {
  if (ItemIdOf(Slot) == 0 || Count <= 0) return 0;
  const int taken = std::min<int>(Count, CountOf(Slot));
  Slot[2] = static_cast<uint8_t>(CountOf(Slot) - taken);
  if (CountOf(Slot) == 0) Slot = {};
  return taken;
}

}  // namespace item_stack
