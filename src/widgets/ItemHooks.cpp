/*
 * Wraps the item hooks and notice outlets so that widgets can call them before they are wired:
 * look-ups then answer false or -1, and notices are dropped.
 */
#include "widgets/ItemHooks.h"

#include "render/Se_CachePicDB.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/WidgetHooks.h"

bool FindItemInfo(uint16_t ItemId, rItemInfo& Out) {
  return ItemId != 0 && ItemHooks.FindItem && ItemHooks.FindItem(ItemId, Out);
}

bool ReadCarriedSlot(int Slot, rCarriedSlot& Out) {
  Out = rCarriedSlot{};
  // An index outside the carried slots is an empty, unlocked slot, never a read past them.
  if (!IsCarriedSlot(Slot) || !ItemHooks.CarriedSlot) return false;
  if (ItemHooks.CarriedSlot(Slot, Out)) return true;
  // The hook may have filled part of Out before answering false. Clearing it again lets callers
  // such as OpenSplit ignore the result and still see an empty slot.
  Out = rCarriedSlot{};
  return false;
}

bool CarriedSlotLocked(int Slot) {
  rCarriedSlot slot;
  return ReadCarriedSlot(Slot, slot) && slot.Locked;
}

int ItemPictureIndex(const rItemInfo& Item) {
  if (!Se_CachePicDB) return -1;
  const int index = Se_CachePicDB->FindPicture(std::to_string(Item.Picture));
  return index >= 0 ? index : Se_CachePicDB->FindPicture("1000");
}

void FlashNotice(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

void ShowNotice(const std::string& Big5Text, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(Big5Text, Ms);
}
