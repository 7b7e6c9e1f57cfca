/*
 * Ties the selection mark to a held item: a press on an empty icon is ignored, and painting drops
 * the mark once the item is gone.
 */
#include "trade/SM_MallItemImg.h"

TSM_MallItemImg::TSM_MallItemImg(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  Draggable = false;
}

void TSM_MallItemImg::LeftMouseDown(uint32_t, int32_t, int32_t) {
  if (Selectable && ItemId() != 0) Selected = !Selected;
}

void TSM_MallItemImg::Paint() {
  TCY_ItemImage::Paint();
  if (ItemId() == 0) Selected = false;
  if (!Selectable || !Selected || !Visible) return;
  const TPoint at = GetAbsolutePos();
  Veil(at.X, at.Y, kCell, kCell, 255, 245, 81, 150);
}
