/*
 * Answers one item per slot until the item table exists.
 */
#include "items/ItemStack.h"

#include "tables/FItem.h"

namespace item_stack {

int StackLimit(uint16_t ItemId) {
  return FItem ? FItem->MaxStack(ItemId) : 1;
}

}  // namespace item_stack
