/*
 * Runs a window that starts hidden and is dragged with the left button. A press stores the grab
 * offset, moves turn it into a new X and Y, and the release clears it. Render clamps the position
 * before the base draws, then puts the title on top. Show, Hide and SetActive report to Handler
 * when there is one.
 */
#include "widgets/Se_FixedForm.h"

#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"

TSe_FixedForm::TSe_FixedForm() : TSe_Component(nullptr) {
  Name = "TSe_FixedForm";
  Visible = false;
  CursorKind = 0;
  PressSound = 255;
}

void TSe_FixedForm::Show() {
  TSe_Component::Show();
  if (Handler) Handler->ActivateWindow(this, true);
}

void TSe_FixedForm::Hide() {
  Visible = false;
  if (Handler) Handler->ActivateWindow(this, false);
}

void TSe_FixedForm::SetActive(bool Active) {
  if (Handler) Handler->ActivateWindow(this, Active);
}

void TSe_FixedForm::DrawHint() {
  if (MouseInTitleStrip(*this)) TSe_Component::DrawHint();
}

void TSe_FixedForm::DrawTitle() {
  if (TitlePicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(TitlePicture, X + 15, Y + 7);
}

void TSe_FixedForm::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::LeftMouseDown(Shift, PointX, PointY);
  if (!Draggable || IsBlockedByModal(this)) return;
  GrabX = PointX - X;
  GrabY = PointY - Y;
  Dragging = true;
  // The input device calls SetActive(false) on a pressed component just before this handler, so a
  // starting drag has to activate the window again.
  SetActive(true);
}

void TSe_FixedForm::MouseMove(uint32_t, int32_t PointX, int32_t PointY) {
  if (!Dragging) return;
  X = PointX - GrabX;
  Y = PointY - GrabY;
  if (X < 10) X = 0;
  if (X + Width > ScreenWidth - 10) X = ScreenWidth - Width;
  if (Y < 10) Y = 0;
  // On a 600-px screen a 100-px window with Y above 440 goes to 450, leaving 50 px free below.
  if (Y + Height > ScreenHeight - 60) Y = ScreenHeight - 50 - Height;
}

void TSe_FixedForm::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::LeftMouseUp(Shift, PointX, PointY);
  Dragging = false;
  GrabX = 0;
  GrabY = 0;
}

void TSe_FixedForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  int32_t sw, sh;
  WindowSurfaceSize(Layer, sw, sh);
  if (X < 0) X = 0;
  if (X + Width > sw) X = sw - Width;
  if (Y < 0) Y = 0;
  if (Y + Height > sh) Y = sh - Height;
  if (Dragging) {
    if (X < 10) X = 0;
    if (X + Width > sw - 10) X = sw - Width;
    if (Y < 10) Y = 0;
    if (Y + Height > sh - 65) Y = sh - 55 - Height;
  }
  TSe_Component::Render(Input);
  DrawTitle();
  // The device sends a form its moves only while it is the element under the mouse, so the drag
  // ends once that is another element.
  if (Input.FStopObject != this) {
    Dragging = false;
    GrabX = 0;
    GrabY = 0;
  }
}
