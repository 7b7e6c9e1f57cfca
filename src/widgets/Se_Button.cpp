/*
 * Turns mouse events into the state numbers used for drawing: 0 at rest, 1 under the mouse, 2
 * pressed or latched. LeftMouseDown arms the button, LeftMouseUp acts only on an armed one, and
 * Render drops the press once the mouse is stopped on another element.
 */
#include "widgets/Se_Button.h"

#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"

bool CaptionCellOf(uint8_t FontSize, TCaptionCell& Cell) {
  switch (FontSize) {
    case 0:
      Cell = {7, 12};
      return true;
    case 1:
      Cell = {8, 16};
      return true;
    case 2:
      Cell = {12, 24};
      return true;
    default:
      return false;
  }
}

TSe_Button::TSe_Button(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  SetMargins(4, 4, 4, 4);
  Name = "button";
  TextColor = 2113;
  OutlineColor = 0xFFFF;
}

void TSe_Button::SetCaption(const std::string& Text) {
  Caption = Text;
  LayoutCaption();
}

// Centres by fixed character cells: 4 bytes of 8 pixels on a button 80 wide start (80 - 32) / 2 =
// 24 pixels in. The size counts bytes, so a two-byte character takes two cells.
void TSe_Button::LayoutCaption() {
  CaptionY = Y + (Height - CharHeight) / 2;
  CaptionX = X + (Width - static_cast<int32_t>(Caption.size()) * CharWidth) / 2;
}

void TSe_Button::SetFontSize(uint8_t Kind) {
  TCaptionCell cell{};
  // An unknown size changes nothing, so FontSize and the cell stay a matching pair.
  if (!CaptionCellOf(Kind, cell)) return;
  FontSize = Kind;
  CharWidth = cell.Width;
  CharHeight = cell.Height;
}

void TSe_Button::SetStateIcon(const std::string& PictureName, int32_t SourceX, int32_t SourceY,
                              int32_t SourceWidth, int32_t SourceHeight, bool FollowsState) {
  SetIcon(PictureName, SourceX, SourceY, SourceWidth, SourceHeight);
  IconFollowsState = FollowsState;
}

void TSe_Button::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (!RootAndSelfVisible() || !Enabled) return;
  TSe_Component::LeftMouseDown(Shift, PointX, PointY);
  if (IsBlockedByModal(this) || !HitTest(PointX, PointY)) return;
  ButtonState = 2;
  Armed = true;
}

void TSe_Button::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  // Render clears Armed when the mouse leaves, so a press dragged off the button and released does
  // nothing.
  if (!RootAndSelfVisible() || !Enabled || IsBlockedByModal(this) || !Armed) return;
  TSe_Component::LeftMouseUp(Shift, PointX, PointY);
  // Latched is read after the base handler, so a change made during that call shows at once.
  ButtonState = Latched ? 2 : 1;
}

void TSe_Button::Render(TSe_HInputDevice& Input) {
  TSe_panel::Render(Input);
  if (!Enabled) return;
  if (Input.FStopObject != this || IsBlockedByModal(this)) {
    ButtonState = Latched ? 2 : 0;
    Armed = false;
  } else if (ButtonState != 2) {
    ButtonState = Latched ? 2 : 1;
  }
}

void TSe_Button::DrawCenter(TPoint Origin) {
  TSe_panel::DrawCenter(Origin);
  if (Caption.empty() || !DrawFont) return;
  // Laid out again for each draw, because SetFontSize and changes of position or size do not do
  // it.
  LayoutCaption();
  const int x = Origin.X + CaptionX, y = Origin.Y + CaptionY;
  switch (FontSize) {
    case 0:
      DrawFont->TextOut12(x, y, Caption, TextColor, static_cast<uint32_t>(OutlineColor), TextStyle, false);
      break;
    case 1:
      DrawFont->TextOut16(x, y, Caption, TextColor, static_cast<uint32_t>(OutlineColor), TextStyle, false);
      break;
    default:
      DrawFont->TextOut24(x, y, Caption, TextColor, static_cast<uint32_t>(OutlineColor), TextStyle);
      break;
  }
}

void TSe_Button::DrawIcon(TPoint Origin) {
  int32_t row = 0;
  // IconPressed forces the pressed row whatever the button's state; an icon that does not follow
  // the state stays on row 0.
  if (IconFollowsState) row = IconPressed ? 2 : ButtonState;
  DrawIconRow(Origin, row);
}
