/*
 * Wires a framed panel, a text list and a scroll bar into one pop-up. A line picked in List comes
 * back through OnLineChoose to ItemChosen and on to OnItemChosen, while the mouse wheel over the
 * box is passed to the scroll bar. AddItem refits the sizes on every call and works from Width, so
 * SetupPicture has to come before the first item. Render draws first and then decides whether the
 * box should close.
 */
#include "widgets/CL_ListBox.h"

#include <algorithm>

#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"

namespace {

// Red goes in the lowest byte: Rgb(240, 231, 136) gives 0x88E7F0.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

}  // namespace

TCL_ListBox::TCL_ListBox(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "ListBox";
  List = new TSe_SelectText(this);
  List->TextColor = 0xFFFFFF;
  List->FrameOn = false;
  List->HoverColor = Rgb(240, 231, 136);
  List->OnLineChoose = [this](int32_t index) { ItemChosen(index); };
  ListScrollBar = new TSe_ScrollButton(this);
  ListScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ListScrollBar->SetCapSizes(10, 50);
  ListScrollBar->SetScrollPos(0);
  ListScrollBar->Visible = false;
}

void TCL_ListBox::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                               int32_t NewHeight, bool NewUseSourceRect, int32_t NewSrcX, int32_t NewSrcY,
                               int32_t NewSrcWidth, int32_t NewSrcHeight) {
  TSe_GrBasic::SetupPicture(PictureName, NewX, NewY, NewWidth, NewHeight, NewUseSourceRect, NewSrcX, NewSrcY,
                            NewSrcWidth, NewSrcHeight);
  List->SetBounds(3, 5, Width - 15, List->RowHeight + 7);
  ListScrollBar->SetupPicture("rail_H6", Width - 13, 2, 11, Height - 2, true, 0, 0, 13, 101);
  List->SetScrollButton(ListScrollBar);
}

void TCL_ListBox::AddItem(const std::string& Text) {
  List->AddLine(Text);
  const int32_t rows = std::min<int32_t>(List->LineCount(), MaxRows);
  // Rows stop counting at MaxRows, and from there the list scrolls instead of growing. Three rows
  // of 16 px give a box of 55 and a list of 53.
  Height = rows * List->RowHeight + 7;
  List->SetHeight(rows * List->RowHeight + 5);
  ListScrollBar->SetBarHeight(Height - 2);
  const bool overflow = List->LineCount() > MaxRows;
  ListScrollBar->Visible = overflow;
  // The list starts at x = 3, so with 17 taken off it ends at Width - 14, just left of the bar at
  // Width - 13.
  List->Width = Width - (overflow ? 17 : 7);
}

void TCL_ListBox::ClearItems() {
  List->Clear();
  ListScrollBar->Visible = false;
}

int32_t TCL_ListBox::GetItemIndex() {
  return List->GetSelectedIndex();
}

int32_t TCL_ListBox::ItemCount() const {
  return List->LineCount();
}

void TCL_ListBox::SetItemIndex(int32_t Index) {
  List->SetSelectedIndex(Index);
}

void TCL_ListBox::ItemChosen(int32_t Index) {
  if (OnItemChosen && Index >= 0) OnItemChosen(Index);
}

void TCL_ListBox::Hide() {
  TSe_GrBasic::Hide();
  // Forgetting the visit makes the next showing wait for the mouse to come in before leaving can
  // close it.
  MouseEntered = false;
}

void TCL_ListBox::MouseWheelDown(uint32_t, TPoint, bool&) {
  ListScrollBar->LineDown();
}

void TCL_ListBox::MouseWheelUp(uint32_t, TPoint, bool&) {
  ListScrollBar->LineUp();
}

void TCL_ListBox::LeftMouseDown(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  TSe_Component::LeftMouseDown(Shift, MouseX, MouseY);
}

void TCL_ListBox::Render(TSe_HInputDevice& Input) {
  TSe_panel::Render(Input);
  if (Visible) CloseWhenLeft(Input);
}

void TCL_ListBox::CloseWhenLeft(const TSe_HInputDevice& Input) {
  if (CloseOnFocusLoss) {
    const TSe_GrBasic* focus = Input.FFocusedObject;
    // The parent and its other children count as part of the box, but no focus at all closes it.
    const bool ours = focus && (focus == this || focus == Parent || (Parent && focus->Parent == Parent) ||
                                focus == List || focus == ListScrollBar);
    if (!ours) Hide();
    return;
  }
  const TRect r = GetScreenRect();
  const bool over =
      Input.MouseX >= r.Left && Input.MouseX < r.Right && Input.MouseY >= r.Top && Input.MouseY < r.Bottom;
  if (over) {
    MouseEntered = true;
  } else if (MouseEntered) {
    Hide();
  }
}
