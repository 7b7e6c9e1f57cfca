/*
 * Sets up the equipment window's worn and costume slot images, and while StallByte is non-zero
 * veils a worn slot and keeps clicks from the base class.
 */
#include "items/SM_EquipImage.h"

#include "items/ItemTalk.h"

namespace {

constexpr uint8_t kWornKind = 2, kCostumeKind = 18;

}  // namespace

TSM_EquipImage::TSM_EquipImage(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  SetupPicture("", 0, 0, kCell, kCell, false);
  SetSlotKind(kWornKind, 0);
}

void TSM_EquipImage::Paint() {
  TCY_ItemImage::Paint();
  // The veil is drawn after the base paint so that it covers the item picture.
  if (!StallByte) return;
  const TPoint at = GetAbsolutePos();
  Veil(at.X, at.Y, kCell, kCell, 13, 13, 13, 150);
}

void TSM_EquipImage::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (StallByte) return item_talk::Notice("您不能對擺攤商品進行操作！");
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
}

void TSM_EquipImage::DblClick() {
  if (StallByte) return;
  TCY_ItemImage::DblClick();
}

TSM_StyleImage::TSM_StyleImage(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  SetupPicture("", 0, 0, kCell, kCell, false);
  SetSlotKind(kCostumeKind, 0);
}
