/*
 * Joins an editor, a button and a list into one drop-down control. The list holds the items and
 * the selection, and the editor only shows a copy of the selected text. A click on the button runs
 * DropDown, a chosen item comes back through ItemChosen, and the mouse wheel steps the selection
 * without opening the list.
 */
#include "widgets/CL_ComboBox.h"

#include "runtime/ClientGlobals.h"
#include "widgets/CL_ListBox.h"
#include "widgets/EditorOptions.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_SelectText.h"

TCL_ComboBox::TCL_ComboBox(TSe_GrBasic* Parent) : TSe_Editor(Parent) {
  Name = "ComboBox";
  DropButton = new TSe_Button(this);
  DropButton->OnLeftUp = [this] { DropDown(); };
  DropList = new TCL_ListBox(this);
  DropList->Visible = false;
  DropList->StateRows = false;
  DropList->MaxRows = 6;
  DropList->OnItemChosen = [this](int32_t) { ItemChosen(); };
}

// Child positions are relative to the editor: the button starts at its right edge and the list
// under the button. This also undoes the upward placement made by DropDown.
void TCL_ComboBox::PlaceDropParts() {
  DropButton->SetPosition(Width, 0);
  DropList->SetPosition(0, DropButton->Y + DropButton->Height);
}

void TCL_ComboBox::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                                int32_t NewHeight, bool NewUseSourceRect, int32_t NewSrcX, int32_t NewSrcY,
                                int32_t NewSrcWidth, int32_t NewSrcHeight) {
  TSe_Editor::SetupPicture(PictureName, NewX, NewY, NewWidth, NewHeight, NewUseSourceRect, NewSrcX, NewSrcY,
                           NewSrcWidth, NewSrcHeight);
  DropButton->SetupPicture("btn_CmbBtn", Width, 0, 13, Height, true, 0, 0, 13, 18);
  DropButton->SetMargins(3, 14, 3, 3);
  // The extra 13 px are the button's width, so the list spans editor and button together.
  DropList->SetupPicture("panel12-2", 0, DropButton->Y + DropButton->Height, Width + 13, 27, true, 0, 0, 50,
                         50);
  DropList->SetMargins(10, 10, 10, 10);
}

void TCL_ComboBox::SetPosition(int32_t NewX, int32_t NewY) {
  TSe_GrBasic::SetPosition(NewX, NewY);
  editor_options::PlaceText(*this, NewX);
  PlaceDropParts();
}

void TCL_ComboBox::AddItem(const std::string& Text) {
  DropList->AddItem(Text);
}

void TCL_ComboBox::ClearItems() {
  DropList->ClearItems();
}

int32_t TCL_ComboBox::GetItemIndex() {
  return DropList->GetItemIndex();
}

int32_t TCL_ComboBox::ItemCount() const {
  return DropList->ItemCount();
}

void TCL_ComboBox::SetItemIndex(int32_t Index) {
  // The list must select first, because the text shown is read back from its selection.
  DropList->SetItemIndex(Index);
  SetText(DropList->List->GetSelectedText());
}

void TCL_ComboBox::ApplySelection() {
  SetText(DropList->List->GetSelectedText());
  if (OnItemChange) OnItemChange(GetItemIndex());
}

void TCL_ComboBox::ItemChosen() {
  // Listeners run in a fixed order: OnItemChange while the list is still open, OnAfterChoose once
  // it is hidden.
  ApplySelection();
  DropList->Hide();
  Fire(OnAfterChoose);
}

void TCL_ComboBox::DropDown() {
  const TPoint at = GetAbsolutePos();
  // Opens upward when the list would pass the screen's bottom: at Y 500 with heights 18 and 120,
  // 638 exceeds a 600 px screen, so the list's Y becomes -125 and it ends 5 px above the editor.
  if (at.Y + Height + DropList->Height > ScreenHeight) DropList->Y = -DropList->Height - 5;
  if (Se_HInputDevice) {
    Se_HInputDevice->FStopObject = DropList;
    Se_HInputDevice->SetFocus(DropList);
  }
  DropList->List->SetTopLine(0);
  DropList->ToggleVisible();
}

void TCL_ComboBox::LeftMouseDown(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  DropList->Hide();
  TSe_Editor::LeftMouseDown(Shift, MouseX, MouseY);
}

void TCL_ComboBox::MouseWheelUp(uint32_t, TPoint, bool&) {
  if (!RootAndSelfVisible()) return;
  const int32_t index = GetItemIndex();
  if (index <= 0) return;
  SetItemIndex(index - 1);
  // SetItemIndex raises no event, so this call is what tells OnItemChange about the wheel step.
  ApplySelection();
}

void TCL_ComboBox::MouseWheelDown(uint32_t, TPoint, bool&) {
  if (!RootAndSelfVisible()) return;
  const int32_t index = GetItemIndex();
  // Stops at the last item, and covers an empty list too: index -1 gives 0 >= 0. With items but no
  // selection, the first one is chosen.
  if (index + 1 >= ItemCount()) return;
  SetItemIndex(index < 0 ? 0 : index + 1);
  ApplySelection();
}
