/*
 * Picks the bank slot an item can go into with one pass over a one-based slot table, stopping at
 * the first empty or stackable slot it meets.
 */
#include "items/BankRoom.h"

#include "items/ItemStack.h"
#include "items/ThingData.h"
#include "tables/FItem.h"

namespace bank_room {

int RoomFor(const TBaseThing& Item, const TBaseThing* const* Slots, int Last) {
  const uint16_t id = Item.ItemId();
  const uint8_t position = FItem ? FItem->EquipSlot(id) : 0;
  const bool wearable = position >= 1 && position <= 13;
  const int limit = item_stack::StackLimit(id);
  for (int s = 1; s <= Last; ++s) {
    const TBaseThing* slot = Slots[s];
    if (!slot) continue;
    if (slot->ItemId() == 0 || slot->Count() == 0) return s;
    if (wearable || slot->ItemId() != id) continue;
    if (slot->Record[thing_data::kBindKind] != Item.Record[thing_data::kBindKind]) continue;
    // The whole count must fit: with a limit of 20, a slot holding 15 takes 5 more but not 6.
    if (slot->Count() + Item.Count() <= limit) return s;
  }
  return 0;
}

}  // namespace bank_room
