/*
 * Keeps the count, record and picture of one slot in step as pieces come and go. AddItem and
 * TakeCount return how many pieces were moved, so callers can place or take the rest elsewhere.
 * The count lives in byte 2 of the record itself, and a slot that runs out goes through the
 * virtual Clear, which in TThing also drops the stall and lock marks.
 */
#include "items/Thing.h"

#include <algorithm>

#include "characters/PurseSeams.h"
#include "items/Equip.h"
#include "items/ThingManage.h"
#include "tables/FItem.h"

namespace ps = purse_seams;

namespace {

bool IsWornItem(uint16_t Id) {
  const uint8_t position = FItem ? FItem->EquipSlot(Id) : 0;
  return position >= 1 && position <= 13;
}

std::string NameOf(uint16_t Id) {
  return FItem && Id != 0 && FItem->RecordIndex(Id) != 0 ? FItem->GetName(Id) : std::string();
}

}  // namespace

int TBaseThing::AddItem(const TItemBytes& Item, int N) {
  const uint16_t id = item_stack::ItemIdOf(Item);
  StackLimit = FItem ? FItem->MaxStack(id) : 1;
  const int held = Count();
  if (held == 0 && N >= 1) PicIndex = FItem ? FItem->GetPicture(id) : -1;
  Record = Item;
  // Copying the record overwrote the count byte with the incoming one, so the held count goes back
  // in first.
  Record[2] = static_cast<uint8_t>(held);
  const uint16_t npc = FItem ? FItem->SummonItemNpc(id) : 0;
  if (npc != 0 && ps::Ask(ps::BagHooks.CanStrengthenGeneral, false, npc))
    ps::Call(ps::BagHooks.RaiseGeneralAttention);
  if (IsWornItem(id)) {
    Record[2] = 1;
    return 1;
  }
  if (N < 0) N = 0;
  if (held + N < StackLimit) {
    Record[2] = static_cast<uint8_t>(held + N);
    return N;
  }
  // With 45 held, 10 offered and a limit of 50, the slot ends at 50 and 5 is returned.
  Record[2] = StackLimit;
  return std::max(0, StackLimit - held);
}

int TBaseThing::TakeCount(int N) {
  const int held = Count();
  if (N < 0) N = 0;
  if (held - N > 0) {
    Record[2] = static_cast<uint8_t>(held - N);
    return N;
  }
  Record[2] = 0;
  Clear();
  return held;
}

void TBaseThing::Clear() {
  Record = {};
  PicIndex = -1;
}

std::string TBaseThing::GetItemName() const {
  return NameOf(ItemId());
}

void TThing::Clear() {
  TBaseThing::Clear();
  ClearStallMark();
  LockMark = 0;
}

void TThing::DropOne() {
  if (LockMark == 0 && ThingManage) ThingManage->DropItem(SlotNo, 1);
}

std::string TEquip::GetItemName() const {
  return NameOf(ItemId());
}
