/*
 * Draws one cell of a named picture, brightens it under the mouse and overlays a short sparkle
 * that returns at intervals. SetupObject chooses the picture and the cell. Render then refreshes
 * the mouse flags before Paint, because PaintCell reads MouseOver. The sparkle counter starts at a
 * random value, so objects made together rarely flash in step.
 */
#include "widgets/Se_itemObject.h"

#include <random>

#include "render/Se_CachePicDB.h"
#include "widgets/Se_HInputDevice.h"

namespace {

uint8_t RandomPhase() {
  static std::minstd_rand engine{std::random_device{}()};
  return static_cast<uint8_t>(engine() % 100);
}

TRect Cell(int32_t X, int32_t Y, int32_t W, int32_t H) {
  return TRect{X, Y, X + W, Y + H};
}

}  // namespace

TSe_itemObject::TSe_itemObject() : TSe_GrBasic(nullptr) {
  Name = "TSe_itemObject";
  if (Se_CachePicDB) SparklePicture = Se_CachePicDB->FindPicture("blink");
  Phase = RandomPhase();
}

void TSe_itemObject::SetupObject(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                                 int32_t NewHeight, bool NewUseSourceRect, int32_t NewSrcX, int32_t NewSrcY) {
  Picture = -1;
  if (Se_CachePicDB) {
    Picture = Se_CachePicDB->FindPicture(PictureName);
    if (Picture < 0) Picture = Se_CachePicDB->FindPicture("1000");
  }
  X = NewX;
  Y = NewY;
  Width = NewWidth;
  Height = NewHeight;
  UseSourceRect = NewUseSourceRect;
  // Without a source rectangle the cell starts at the picture's top left corner, and any offsets
  // passed in are ignored.
  SrcX = UseSourceRect ? NewSrcX : 0;
  SrcY = UseSourceRect ? NewSrcY : 0;
  SrcWidth = Width;
  SrcHeight = Height;
}

void TSe_itemObject::MouseMove(uint32_t, int32_t MouseX, int32_t MouseY) {
  if (!Dragging) return;
  X = MouseX - GrabX;
  Y = MouseY - GrabY;
}

void TSe_itemObject::MarkObjectHit(TSe_HInputDevice& Input) {
  MouseOver = HitTest(Input.MouseX, Input.MouseY);
  // A miss leaves FStopObject alone, so of several overlapping objects the one rendered last keeps
  // the hit.
  if (MouseOver) Input.FStopObject = this;
  Focused = Input.FFocusedObject == this;
}

void TSe_itemObject::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  MarkObjectHit(Input);
  Paint();
}

void TSe_itemObject::PaintCell(int32_t AtX, int32_t AtY) {
  if (Picture < 0 || !Se_CachePicDB) return;
  const TRect cell = Cell(SrcX, SrcY, SrcWidth, SrcHeight);
  Se_CachePicDB->DrawPartMasked(Picture, AtX, AtY, cell);
  if (MouseOver) Se_CachePicDB->DrawPartAdditive(Picture, AtX, AtY, cell, 15);
}

void TSe_itemObject::PaintSparkle(int32_t AtX, int32_t AtY, bool Additive) {
  // Phases 0 to 10 each draw one 32-pixel row of the strip, so phase 3 reads rows 96 to 127. The
  // other 90 phases are the pause.
  if (Phase <= kSparkleFrames - 1 && SparklePicture >= 0 && Se_CachePicDB) {
    const TRect cell = Cell(0, 32 * Phase, 32, 32);
    if (Additive) {
      Se_CachePicDB->DrawPartAdditive(SparklePicture, AtX, AtY, cell, 20);
    } else {
      Se_CachePicDB->DrawPartMasked(SparklePicture, AtX, AtY, cell);
    }
  }
  // Steps once per call even when nothing was drawn, so the pace follows the paint rate; 100 wraps
  // to 0.
  Phase = Phase >= kSparklePeriod - 1 ? 0 : Phase + 1;
}

void TSe_itemObject::Paint() {
  PaintCell(X, Y);
  PaintSparkle(X, Y, false);
}
