#pragma once
#include <cstdint>

#include "tables/FItem.h"

// What the figure code reads of an item's table record; an unknown item reads as zeros.
namespace item_look {

inline bool Known(uint16_t Item) {
  return Item != 0 && FItem && FItem->RecordIndex(Item) != 0 && FItem->Records.RecordSize() >= 141;
}
inline uint8_t Byte(uint16_t Item, uint32_t At) {
  return Known(Item) ? FItem->Records.Byte(FItem->RecordIndex(Item), At) : 0;
}
inline uint16_t Word(uint16_t Item, uint32_t At) {
  return Known(Item) ? FItem->Records.Word(FItem->RecordIndex(Item), At) : 0;
}
inline uint32_t Long(uint16_t Item, uint32_t At) {
  return Known(Item) ? FItem->Records.Long(FItem->RecordIndex(Item), At) : 0;
}
inline uint8_t SlotKind(uint16_t Item) {
  return Byte(Item, 53);
}
inline uint16_t PictureNumber(uint16_t Item) {
  return Word(Item, 25);
}
// Dye group 1..5 of body set 1 or 2.
inline uint32_t ColourCode(uint16_t Item, uint8_t Set, int Group) {
  if (Group < 1 || Group > 5 || (Set != 1 && Set != 2)) return 0;
  return Long(Item, 55 + 8 * uint32_t(Group - 1) + (Set == 2 ? 4 : 0));
}
inline uint8_t LayerHiding(uint16_t Item) {
  return Byte(Item, 125);
}

}  // namespace item_look
