/*
 * Toggles an icon's pick on a press and paints the veil over it.
 */
#include "items/CL_PickItem.h"

TCL_PickItem::TCL_PickItem(TSe_GrBasic* Parent, bool IsPickable) : TCY_ItemImage(Parent), Pickable(IsPickable) {
  Name = "TCL_PickItem";
}

void TCL_PickItem::LeftMouseDown(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  if (ItemId() == 0) return;
  TCY_ItemImage::LeftMouseDown(Shift, MouseX, MouseY);
  if (Pickable) Picked = !Picked;
}

void TCL_PickItem::Paint() {
  TCY_ItemImage::Paint();
  // A slot emptied while picked loses its pick, so the next item starts unpicked.
  if (ItemId() == 0) Picked = false;
  if (!Picked) return;
  const TPoint at = GetAbsolutePos();
  Veil(at.X, at.Y, Width, Height, 255, 245, 81, 150);
}
