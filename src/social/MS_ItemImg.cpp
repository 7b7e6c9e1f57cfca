/*
 * Lays a translucent veil over an item slot once a press has marked it; the mark drops as soon as
 * a paint finds the slot empty.
 */
#include "social/MS_ItemImg.h"

TMS_ItemImg::TMS_ItemImg(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  Name = "TMS_ItemImg";
  Draggable = false;
}

void TMS_ItemImg::LeftMouseDown(uint32_t, int32_t, int32_t) {
  if (HighlightAllowed && ItemId() != 0) Highlighted = !Highlighted;
}

void TMS_ItemImg::Paint() {
  TCY_ItemImage::Paint();
  if (ItemId() == 0) Highlighted = false;
  if (!HighlightAllowed || !Highlighted) return;
  const TPoint at = GetAbsolutePos();
  Veil(at.X, at.Y, Width, Height, 255, 245, 81, 150);
}
