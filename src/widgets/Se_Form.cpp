/*
 * Moves, rolls and clamps a panel window, and supplies the surface size and title strip test that
 * the fixed form uses too. A left press stores the grab offset that MouseMove subtracts, while a
 * right release flips Minimised and picks a new Y. Render has the last word on the position: it
 * clamps before the panel draws, so drawing starts from the corrected place.
 */
#include "widgets/Se_Form.h"

#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kNoToggleMap = 10701;
constexpr int kTitleStrip = 24;

}  // namespace

// Layer 1 falls back to the main screen size while there is no side surface.
void WindowSurfaceSize(uint8_t Layer, int32_t& Width, int32_t& Height) {
  if (Layer == 1 && UITargets.Side) {
    Width = UITargets.Side->Width;
    Height = UITargets.Side->Height;
    return;
  }
  Width = ScreenWidth;
  Height = ScreenHeight;
}

// Compares with the window's own X and Y, not an absolute position, so it suits windows without a
// parent. At Y 100 the strip is rows 100 to 123.
bool MouseInTitleStrip(const TSe_GrBasic& Window) {
  if (!Se_HInputDevice) return false;
  const int32_t mx = Se_HInputDevice->MouseX, my = Se_HInputDevice->MouseY;
  return mx >= Window.X && mx < Window.X + Window.Width && my >= Window.Y && my < Window.Y + kTitleStrip;
}

TSe_Form::TSe_Form() : TSe_panel(nullptr) {
  Name = "Form";
  Visible = false;
  StateRows = false;
  CursorKind = 0;
  PressSound = 255;
}

void TSe_Form::Show() {
  TSe_Component::Show();
  if (Handler) Handler->ActivateWindow(this, true);
}

void TSe_Form::Hide() {
  Visible = false;
  if (Handler) Handler->ActivateWindow(this, false);
}

void TSe_Form::SetActive(bool Active) {
  if (Handler) Handler->ActivateWindow(this, Active);
}

// On the blocked map the window is neither opened nor closed; the message is shown instead if its
// hook is set.
void TSe_Form::ToggleVisible() {
  if (WidgetHooks.CurrentMapNumber && WidgetHooks.CurrentMapNumber() == kNoToggleMap) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("在此地本功能暫時無法使用"), 1200);
    return;
  }
  TSe_panel::ToggleVisible();
}

void TSe_Form::DrawHint() {
  if (MouseInTitleStrip(*this)) TSe_panel::DrawHint();
}

void TSe_Form::SetTitlePicture(const std::string& PictureName) {
  TitlePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
}

void TSe_Form::SetTitleOffset(int32_t OffsetX, int32_t OffsetY) {
  TitleOffsetX = OffsetX;
  TitleOffsetY = OffsetY;
}

void TSe_Form::DrawTitle() {
  if (TitlePicture >= 0 && Se_CachePicDB)
    Se_CachePicDB->Draw(TitlePicture, X + TitleOffsetX, Y + TitleOffsetY);
}

void TSe_Form::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  // The grab is set up before the base sees the press, so the base handler runs with the drag
  // already started.
  if (Draggable && !IsBlockedByModal(this)) {
    GrabX = PointX - X;
    GrabY = PointY - Y;
    Dragging = true;
    SetActive(true);
  }
  TSe_panel::LeftMouseDown(Shift, PointX, PointY);
}

void TSe_Form::MouseMove(uint32_t, int32_t PointX, int32_t PointY) {
  if (!Dragging) return;
  X = PointX - GrabX;
  Y = PointY - GrabY;
  const int32_t sw = ScreenWidth, sh = ScreenHeight;
  // An open window is limited only vertically here; its X is left to the next Render.
  if (!Minimised) {
    if (Y < 10) Y = 0;
    if (Y + Height > sh - 60) Y = sh - 50 - Height;
    return;
  }
  if (Y > sh - 50 - MarginTop) Y = sh - 50 - MarginTop;
  if (X < 10) X = 0;
  if (X + Width > sw - 10) X = sw - Width;
}

void TSe_Form::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_panel::LeftMouseUp(Shift, PointX, PointY);
  Dragging = false;
  if (CanMinimise && Y < ScreenHeight - MarginTop - 35) Minimised = false;
  GrabX = 0;
  GrabY = 0;
}

void TSe_Form::RightMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_panel::RightMouseUp(Shift, PointX, PointY);
  if (!CanMinimise) return;
  Minimised = !Minimised;
  const int32_t rolled = ScreenHeight - MarginTop - 35;
  // The new Y follows from the present Y, not from Minimised. With a 600-px screen, MarginTop 24
  // and Height 200, rolled is 541: a window at 100 goes to 541, and one at 541 goes to 365.
  Y = Y < rolled ? rolled : ScreenHeight - Height - 35;
}

void TSe_Form::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  int32_t sw, sh;
  WindowSurfaceSize(Layer, sw, sh);
  // Kept on the surface with a 10-px snap, every frame.
  if (X < 10) X = 0;
  if (X + Width > sw - 10) X = sw - Width;
  if (Y < 10) Y = 0;
  // The bottom test comes after the top one, so a window too tall for the surface ends with a
  // negative Y.
  if (Y + Height > sh - 65) Y = sh - 55 - Height;
  TSe_panel::Render(Input);
  DrawTitle();
  if (Input.FStopObject != this) {
    Dragging = false;
    GrabX = 0;
    GrabY = 0;
  }
}
