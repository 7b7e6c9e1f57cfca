#pragma once
#include <cstdint>

#include "items/ItemStack.h"
#include "widgets/CY_ItemImage.h"

class TThing;

// The selectable carried-item icon of the equipment, bag, bank, trash-can and other item windows:
// a press marks or unmarks it, and it veils itself for the player's stall, a lock and its mark.
class TSM_HumanItem : public TCY_ItemImage {
 public:
  // The window the icon sits in decides which items a press refuses.
  enum class THost : uint8_t { Other, Bag, Bank, TrashCan };

  explicit TSM_HumanItem(TSe_GrBasic* Parent = nullptr, THost Host = THost::Other);

  // Shows a slot's record, count and stall mark; an empty slot empties the icon and drops its mark.
  void ShowSlot(const TThing& Slot, uint8_t SlotNumber);
  void Empty() override;
  void Paint() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;

  // Items that never go into the trash can: class 53, class 68 sub-class 1, and the digging tool
  // of class 38 sub-class 48, use type 68 and use value 2.
  static bool TrashRefuses(uint16_t ItemId);

  THost Host = THost::Other;
  bool SelectionEnabled = false;
  bool Picked = false;
  uint8_t StallByte = 0;
  bool LockVeil = false;  // the carried slot's LockMark, veiled where the window shows it

 private:
  // The press rules of the icon; false when the press is refused (with its notice).
  bool MayPick() const;
};
