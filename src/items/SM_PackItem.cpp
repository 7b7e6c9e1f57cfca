/*
 * Draws the bag window's two kinds of icon and turns presses into marks. Both paint the base
 * picture first, so the veil and the named overlay pictures lie on top. DrawOver looks an overlay
 * up by name at each paint and draws nothing when the cache or the picture is absent.
 */
#include "items/SM_PackItem.h"

#include "render/Se_CachePicDB.h"

namespace {

void DrawOver(const char* Name, const TPoint& At) {
  const int32_t index = Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
  if (index < 0) return;
  Se_CachePicDB->DrawPartMasked(index, At.X, At.Y, TRect{0, 0, 32, 32});
}

}  // namespace

TSM_PackItem::TSM_PackItem(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  SetupPicture("", 0, 0, kCell, kCell, false);
  SetSlotKind(10, 0);
}

void TSM_PackItem::Paint() {
  // Drops the mark once the item is gone, so a later item does not appear already picked.
  if (ItemId() == 0) Picked = false;
  TCY_ItemImage::Paint();
  const TPoint at = GetAbsolutePos();
  if (Picked) Veil(at.X, at.Y, kCell, kCell, 255, 245, 81, 150);
  if (Unusable) DrawOver("PackUnUsable", at);
}

void TSM_PackItem::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (Unusable) return;
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
  if (ItemId() != 0) Picked = !Picked;
}

TSM_Pack::TSM_Pack(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  SetupPicture("", 0, 0, kCell, kCell, false);
  SetSlotKind(11, 0);
}

void TSM_Pack::Paint() {
  TCY_ItemImage::Paint();
  const TPoint at = GetAbsolutePos();
  if (Locked) DrawOver("ItemLocked", at);
  if (Selected) DrawOver("PackPick", at);
}

void TSM_Pack::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (ItemId() == 0) return;
  // The mark flips before the base handler runs, so that handler already meets the new state.
  Picked = !Picked;
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
}
