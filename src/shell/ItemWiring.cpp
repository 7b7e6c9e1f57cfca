/*
 * Fills the item widgets' hook table with small functions that look up the managers, the player,
 * the map and the clock at the moment of the call. WireItemHooks first makes the carried-item and
 * equipment managers if they are missing. The functions written here test their global for null,
 * so a call without it answers false, 0 or nothing. UnwireItemHooks empties the table before it
 * frees the managers.
 */
#include "shell/ItemWiring.h"

#include <utility>

#include "characters/Player.h"
#include "items/BankThingManage.h"
#include "items/EquipManage.h"
#include "items/GdThingManage.h"
#include "items/SM_EquipForm.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "map/Map.h"
#include "net/ReplySeams.h"
#include "shell/ItemGlowWiring.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "tables/FBlissBag.h"
#include "tables/FItem.h"
#include "widgets/ItemHooks.h"
#include "widgets/MouseInfo.h"

namespace {

// RecordIndex 0 means that the table has no such item; the answer is then false and out stays as
// the caller left it.
bool FindItem(uint16_t id, rItemInfo& out) {
  if (!FItem || FItem->RecordIndex(id) == 0) return false;
  const std::string record = FItem->GetRecord(id);
  // The picture number is stored low byte first in bytes 25 and 26, so the record needs 27 bytes;
  // a shorter one gives 0. Bytes 0x34 and 0x12 give 0x1234. The uint8_t casts keep a char above
  // 127 from being sign-extended into the high byte.
  out.Picture =
      record.size() >= 27 ? static_cast<uint16_t>(uint8_t(record[25]) | uint8_t(record[26]) << 8) : 0;
  out.Class = FItem->ItemClass(id);
  out.SubClass = FItem->ItemSubClass(id);
  out.UseType = FItem->UseType(id);
  out.EquipSlot = FItem->EquipSlot(id);
  out.MaxStack = FItem->MaxStack(id);
  out.Grade = FItem->Grade(id);
  out.PackParam = FItem->PackParam(id);
  out.Name = FItem->GetName(id);
  // A lucky bag is known only by having a row of its own in the second table; without that table
  // no item counts as one.
  out.LuckyBag = FBlissBag && FBlissBag->RecordIndex(id) != 0;
  return true;
}

}  // namespace

// May be called again: existing managers are kept and the hooks are overwritten.
void WireItemHooks(std::function<bool()> PressIsDoubleClick) {
  if (!ThingManage) ThingManage = std::make_unique<TThingManage>();
  if (!EquipManage) EquipManage = std::make_unique<TEquipManage>();
  ItemHooks.FindItem = FindItem;
  ItemHooks.CarriedSlot = [](int index, rCarriedSlot& out) {
    const TThing* slot = ThingManage ? ThingManage->Carried(index) : nullptr;
    if (!slot) return false;
    out.ItemId = slot->ItemId();
    out.Count = slot->Count();
    out.Locked = slot->LockMark != 0;
    out.LockedUntil = thing_data::DateAt(slot->Record, thing_data::kUsableDate);
    return true;
  };
  ItemHooks.LocalPlayerId = [] { return Player ? Player->Id : 0; };
  ItemHooks.LocalPlayerMapPoint = [](int32_t& x, int32_t& y) {
    if (!Player) return false;
    x = Player->MapX;
    y = Player->MapY;
    return true;
  };
  ItemHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  ItemHooks.GmKindOf = GmKindOf;
  reply_seams::Items.ClearGroundItems = [] {
    if (GdThingManage) GdThingManage->ClearGround();
  };
  HandleResetStep(TResetStep::FreeGroundItems, "TGdThingManage", [] {
    if (GdThingManage) GdThingManage->ClearGround();
  });
  // The parameter is empty after this move, so nothing further down may use it.
  ItemHooks.PressIsDoubleClick = std::move(PressIsDoubleClick);
  ItemHooks.MainFormMouse = [](int32_t& x, int32_t& y) {
    if (!MouseInfo) return false;
    x = MouseInfo->X;
    y = MouseInfo->Y;
    return true;
  };
  ItemHooks.MoveItem = [](int source, int count, int target) {
    if (ThingManage) ThingManage->MoveItem(source, count, target);
  };
  ItemHooks.DropItem = [](int slot, int count) {
    if (ThingManage) ThingManage->DropItem(slot, count);
  };
  ItemHooks.UseItem = [](int slot, int count, int extra, int character) {
    // The hook passes extra before character, but UseItem takes character before extra. Both are
    // int, so the compiler would not notice a mix-up.
    if (ThingManage) ThingManage->UseItem(slot, count, character, extra);
  };
  // Into the set the equipment window shows.
  ItemHooks.Unequip = [](int position, int freeSlot, int character) {
    // Without an equipment window the position is taken to be in set 1.
    if (EquipManage)
      EquipManage->UnequipItem(position, freeSlot, SM_EquipForm ? SM_EquipForm->EquipSet : 1, character);
  };
  ItemHooks.FirstFreeSlot = [] { return ThingManage ? ThingManage->FirstFreeSlot() : 0; };
  ItemHooks.FindItemSlot = [](uint16_t id, bool notFull, int after) {
    return ThingManage ? ThingManage->FindItemSlot(id, notFull, after) : 0;
  };
  ItemHooks.MapViewOrigin = [](int32_t& x, int32_t& y) {
    // Without a map x and y are not written and the caller is not told, so it must give them a
    // start value.
    if (!Map) return;
    x = Map->ViewX;
    y = Map->ViewY;
  };
  WireItemGlows();
}

void UnwireItemHooks() {
  UnwireItemGlows();
  // A fresh table also drops the captured double-click function. It is put in place while the
  // managers still exist, so no hook is left that leads to a freed one.
  ItemHooks = TItemHooks{};
  ThingManage.reset();
  BankThingManage.reset();
  EquipManage.reset();
}
