/*
 * Shows one item record as an icon and lets a press toggle its mark. ShowSlot fills it from a
 * slot, LeftMouseDown asks MayPick before flipping Picked, and Paint lays the veils over the base
 * picture. MayPick reads the live slot behind the icon through CarriedAt, so a stall or lock mark
 * set after the last ShowSlot still counts.
 */
#include "items/SM_HumanItem.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "tables/FItem.h"

namespace tk = item_talk;

namespace {

constexpr uint8_t kCarried = 1;
constexpr uint8_t kCityStore = 9;
constexpr uint8_t kTrash = 30;
constexpr uint8_t kNoStore = 0x20;

const TThing* CarriedAt(uint8_t Slot) {
  return Player && Slot >= 1 && Slot <= 25 ? &Player->BagItems[Slot] : nullptr;
}

}  // namespace

TSM_HumanItem::TSM_HumanItem(TSe_GrBasic* Parent, THost AHost) : TCY_ItemImage(Parent), Host(AHost) {
  SetupPicture("", 0, 0, kCell, kCell, false);
}

bool TSM_HumanItem::TrashRefuses(uint16_t Id) {
  // Record index 0 means the table does not know the item; nothing is refused then, nor without a
  // table.
  if (!FItem || FItem->RecordIndex(Id) == 0) return false;
  const uint8_t cls = FItem->ItemClass(Id), sub = FItem->ItemSubClass(Id);
  if (cls == 53 || (cls == 68 && sub == 1)) return true;
  return cls == 38 && sub == 48 && FItem->UseType(Id) == 68 && FItem->UseValue(Id) == 2;
}

void TSM_HumanItem::ShowSlot(const TThing& Slot, uint8_t SlotNumber) {
  if (Slot.ItemId() == 0 || Slot.Count() == 0) {
    Empty();
    return;
  }
  uint8_t record[kRecordSize];
  std::copy(Slot.Record.begin(), Slot.Record.end(), record);
  SetItem(record);
  CarriedSlot = SlotNumber;
  StallByte = Slot.StallMark;
}

void TSM_HumanItem::Empty() {
  TCY_ItemImage::Empty();
  Picked = false;
  StallByte = 0;
}

void TSM_HumanItem::Paint() {
  if (ItemId() == 0) Picked = false;
  TCY_ItemImage::Paint();
  const TPoint at = GetAbsolutePos();
  if (LockVeil) Veil(at.X, at.Y, kCell, kCell, 200, 1, 1, 60);
  // The stall veil wins: a picked icon on stall shows only this one.
  if (StallByte)
    Veil(at.X, at.Y, kCell, kCell, 13, 13, 13, 150);
  else if (SelectionEnabled && Picked)
    Veil(at.X, at.Y, kCell, kCell, 255, 245, 81, 150);
}

bool TSM_HumanItem::MayPick() const {
  const uint16_t id = ItemId();
  const bool carried = SlotKind == kCarried;
  // The slot stays null for other kinds, which skips the stall, lock and riding checks.
  const TThing* slot = carried || SlotKind == kCityStore ? CarriedAt(CarriedSlot) : nullptr;
  if (carried && slot && slot->StallMark) return tk::Notice("您不能對擺攤商品進行操作！"), false;
  const bool noStore = FItem && FItem->HasRestrictFlags(id, kNoStore);
  if (Host == THost::Bag && carried && noStore) return tk::Notice("該物品不能放置在背包內"), false;
  if (Host == THost::Bank && carried && noStore) return tk::Notice("該物品不能存入錢莊內"), false;
  if (SlotKind == kCityStore && noStore) return tk::Notice("該物品不能放置在城池倉庫"), false;
  // Locked or ridden slots refuse without a notice. A non-null slot has a number of at least 1, so
  // a ridden slot of 0 cannot match.
  if (slot && (slot->LockMark || item_seams::Fact(item_seams::TUseFact::RiddenSlot) == CarriedSlot))
    return false;
  if (Host == THost::TrashCan && (carried || SlotKind == kTrash) && TrashRefuses(id))
    return tk::Notice("此物品無法丟入垃圾桶中！"), false;
  return true;
}

void TSM_HumanItem::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
  // Both id bytes must be zero for an empty icon; id 256 has only a zero low byte.
  if (Record[0] == 0 && Record[1] == 0) return;
  if (MayPick()) Picked = !Picked;
}
