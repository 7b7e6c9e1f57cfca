/*
 * Handles the presses and tints of two kinds of stall slot: TCY_VenderBody for a carried slot and
 * TCY_VenderImage for a slot of goods. A press can flip Selected, but nothing here moves an item.
 * ShowGoodsItem fills a goods icon from ThingManage and falls back to ClearGoodsIcon when the
 * carried slot is missing or empty, which leaves GoodsSlot at 0.
 */
#include "trade/CY_VenderImage.h"

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "trade/TradeCommon.h"
#include "widgets/Se_DragItem.h"

TCY_VenderBody::TCY_VenderBody(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  SetSlotKind(kKind, 255);
}

void TCY_VenderBody::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (ItemId() == 0) return;
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
  // Tested after the base handler, so that a drag it has started from this icon is seen.
  if (OnDragStart && Se_DragItem && Se_DragItem->Source == this) OnDragStart(*this);
  const TThing* slot = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  if (!slot) return;
  if (!TThingManage::IsTradable(slot->Record) || slot->Record[thing_data::kBindKind] != 0)
    return item_talk::Notice("該物品禁止販賣");
  if (SlotKind == kKind && slot->Count() != 0 && !slot->StallMark && !Locked) Selected ^= 1;
}

void TCY_VenderBody::Paint() {
  TCY_ItemImage::Paint();
  // Stands before the Visible test, so a hidden icon that has become empty loses its marks too.
  if (ItemId() == 0) Selected = Locked = 0;
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  if (Selected) Veil(at.X, at.Y, Width, Height, 255, 245, 81, 150);
  if (Locked) Veil(at.X, at.Y, Width, Height, 255, 245, 81, 150);
}

TCY_VenderImage::TCY_VenderImage(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  SetSlotKind(kKind, 255);
  Draggable = false;
}

void TCY_VenderImage::LeftMouseDown(uint32_t, int32_t, int32_t) {
  // An empty goods slot ignores the press, and an open stall freezes the picks.
  if (GoodsSlot != 0 && !(Player && Player->ItemStallOpen)) Selected ^= 1;
}

void TCY_VenderImage::Paint() {
  TCY_ItemImage::Paint();
  if (!Visible || !Selected) return;
  const TPoint at = GetAbsolutePos();
  Veil(at.X, at.Y, Width, Height, 170, 170, 170, 150);
}

void TCY_VenderImage::ShowGoodsItem(int Slot) {
  const TThing* slot = ThingManage ? ThingManage->Carried(Slot) : nullptr;
  if (!slot || slot->Count() == 0) return ClearGoodsIcon();
  GoodsSlot = Slot;
  trade_common::ShowItemRecord(*this, slot->Record);
  CarriedSlot = uint8_t(Slot);
  SetHintText(item_talk::ItemName(slot->ItemId()));
}

void TCY_VenderImage::ClearGoodsIcon() {
  Selected = 0;
  GoodsSlot = 0;
  Empty();
  SetHintText("");
}
