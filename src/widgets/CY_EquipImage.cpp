/*
 * Handles clicks and marks on an equipment slot. Both mouse handlers ask RefusedHere first, and on
 * the barred map they stop there, before the base class sees the click. Taking an item off goes
 * through ItemHooks, and an unset hook means nothing is taken off.
 */
#include "widgets/CY_EquipImage.h"

#include "runtime/Big5Text.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kNoActionMap = 10701;
constexpr uint8_t kWorn = 2;

// On this map the equipment cannot be touched: the notice shows instead.
bool RefusedHere() {
  if (!WidgetHooks.CurrentMapNumber || WidgetHooks.CurrentMapNumber() != kNoActionMap) return false;
  ShowNotice(B5("在此地本功能暫時無法使用"), 1200);
  return true;
}

}  // namespace

TCY_EquipImage::TCY_EquipImage(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  Name = "TCY_EquipImage";
}

void TCY_EquipImage::DblClick() {
  if (RefusedHere()) return;
  TSe_GrBasic::DblClick();
  if (SlotKind != kWorn || !ItemHooks.FirstFreeSlot) return;
  const int free = ItemHooks.FirstFreeSlot();
  // Slot 0 stands for no free slot, so the item stays on.
  if (free == 0 || !ItemHooks.Unequip) return;
  ItemHooks.Unequip(OwnerIndex, free, ItemHooks.EquipFormCharacter ? ItemHooks.EquipFormCharacter() : 0);
}

void TCY_EquipImage::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (RefusedHere()) return;
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
}

void TCY_EquipImage::Paint() {
  TCY_ItemImage::Paint();
  const TPoint at = GetAbsolutePos();
  if (Mark2 || Mark3) Veil(at.X, at.Y, SrcWidth, SrcHeight, 255, 108, 1, 80);
  // The green veils come after the orange one and so lie over it; Mark1 and Mark4 together veil
  // twice.
  if (Mark1) Veil(at.X, at.Y, SrcWidth, SrcHeight, 0, 255, 0, 80);
  if (Mark4) Veil(at.X, at.Y, SrcWidth, SrcHeight, 0, 255, 0, 80);
}
