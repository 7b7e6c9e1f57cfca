#pragma once
#include <cstdint>

#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "characters/WorldPlayerSeams.h"

// Items worn by other players, shared by their record and the handlers that change it.
namespace world_look {

// The item's slot byte; an item the table does not know gives 0.
inline int32_t SlotByte(uint16_t Item) {
  const int32_t k = character_seams::Ask(character_seams::RecordHooks.EquipSlot, -1, Item);
  return k < 0 ? 0 : k;
}

// Only the 14 worn slots have an Equip object; costume positions (14..20) and anything above do not.
inline bool IsWornSlot(int32_t K) {
  return K >= 0 && K <= 13;
}

inline void PutItem(TEquip& Slot, uint16_t Item, int32_t K) {
  Slot.Clear();
  Slot.Record[0] = uint8_t(Item);
  Slot.Record[1] = uint8_t(Item >> 8);
  Slot.SlotNo = uint8_t(K);
  Slot.PicIndex = character_seams::Ask(character_seams::RecordHooks.ItemPicture, -1, Item);
}

// The item's five colour codes of body set 1 or 2 into dye groups 1..5.
inline void UnpackItemColours(uint8_t* Digits, uint16_t Item, uint8_t Set, int32_t SlotKind) {
  namespace cs = character_seams;
  if (Set != 1 && Set != 2) return;
  for (int g = 1; g <= 5; ++g) {
    const uint32_t code = cs::Ask(cs::WorldPlayerHooks.ItemColourCode, uint32_t{0}, Item, Set, g);
    cs::Call(cs::WorldPlayerHooks.UnpackDyeCode, Digits, code, int(SlotKind), g);
  }
}

inline void RecalcDye(THuman* Figure) {
  if (Figure) character_seams::Call(character_seams::WorldPlayerHooks.RecalcDyeDigits, *Figure);
}

}  // namespace world_look
