/*
 * Carries a copy of an element's picture under the mouse from press to release. Begin copies the
 * look and the grab offset, MouseMove repositions by that offset, and LeftMouseUp hands the drop
 * target to the callback before Reset clears the item.
 */
#include "widgets/Se_DragItem.h"

#include "render/Se_CachePicDB.h"
#include "widgets/Se_HInputDevice.h"

TSe_DragItem::TSe_DragItem() {
  Name = "TSe_DragItem";
  // The carried picture follows the mouse: its whole box counts, not only its opaque pixels.
  PixelHit = false;
}

void TSe_DragItem::Begin(TSe_GrBasic* From, uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  Source = From;
  PressShift = Shift;
  const TPoint at = From->GetAbsolutePos();
  Picture = From->Picture;
  SetHintText(From->GetHintText());
  Tag = From->Tag;
  X = at.X;
  Y = at.Y;
  Width = From->Width;
  Height = From->Height;
  UseSourceRect = true;
  SrcX = From->SrcX;
  SrcY = From->SrcY;
  // A source size of zero falls back to the element's own size.
  SrcWidth = From->SrcWidth > 0 ? From->SrcWidth : From->Width;
  SrcHeight = From->SrcHeight > 0 ? From->SrcHeight : From->Height;
  // An element at 100,50 pressed at 110,58 gives an offset of 10,8; moving the mouse to 200,90
  // then puts the picture at 190,82.
  GrabX = MouseX - at.X;
  GrabY = MouseY - at.Y;
  Dragging = true;
  Show();
}

// Source and Dragging are left alone, so Forget and LeftMouseUp clear Dragging themselves.
void TSe_DragItem::Reset() {
  OnDrop = nullptr;
  DropOwner = nullptr;
  Picture = -1;
  ItemId = 0;
  OverlayPicture = -1;
  OnLeftUp = nullptr;
  Tag = -1;
  Hide();
}

void TSe_DragItem::Forget(const TSe_GrBasic* Element) {
  if (!Element || (Source != Element && DropOwner != Element)) return;
  Source = nullptr;
  Dragging = false;
  Reset();
}

void TSe_DragItem::MouseMove(uint32_t, int32_t MouseX, int32_t MouseY) {
  // The cast yields null for a null Source too, so no separate test is needed.
  if (dynamic_cast<TSe_itemObject*>(Source)) Source->Hide();
  if (!Dragging) return;
  X = MouseX - GrabX;
  Y = MouseY - GrabY;
  Show();
}

void TSe_DragItem::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  Paint();
  if (Dragging && HitTest(Input.MouseX, Input.MouseY)) Input.DragObject = this;
}

void TSe_DragItem::Paint() {
  if (!Se_CachePicDB) return;
  const TRect cell{SrcX, SrcY, SrcX + SrcWidth, SrcY + SrcHeight};
  // The overlay's third state row.
  const TRect overlay{SrcX, SrcY + 2 * SrcHeight, SrcX + SrcWidth, SrcY + 3 * SrcHeight};
  if (OverlayMode == 1 && OverlayPicture >= 0) Se_CachePicDB->DrawPart(OverlayPicture, X, Y, overlay);
  if (Picture >= 0) Se_CachePicDB->DrawPart(Picture, X, Y, cell);
  if (OverlayMode == 2 && OverlayPicture >= 0) Se_CachePicDB->DrawPart(OverlayPicture, X, Y, overlay);
}

void TSe_DragItem::LeftMouseUp(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  TSe_GrBasic::LeftMouseUp(Shift, MouseX, MouseY);
  Dragging = false;
  if (OnDrop) {
    // The callback may start another drag or free things: work on a copy.
    const TDropEvent drop = OnDrop;
    // The target is null when there is no input device.
    drop(this, Se_HInputDevice ? Se_HInputDevice->FStopObject : nullptr);
  }
  Reset();
}
