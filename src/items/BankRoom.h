#pragma once
#include "items/Thing.h"

namespace bank_room {

// The first of Slots[1..Last] that is empty or holds the same item with the same binding and room
// for Item's count within its stack limit; a wearable item only takes an empty slot. 0 when none.
int RoomFor(const TBaseThing& Item, const TBaseThing* const* Slots, int Last);

}  // namespace bank_room
