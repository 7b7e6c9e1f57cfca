/*
 * Opens a combo box's list upwards from its button and reads single lines of it.
 */
#include "hud/GC_ComboBox.h"

#include "widgets/CL_ListBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_SelectText.h"

TGC_ComboBox::TGC_ComboBox(TSe_GrBasic* Parent) : TCL_ComboBox(Parent) {
  Name = "TGC_ComboBox";
}

void TGC_ComboBox::DropUp() {
  // Worked out at each call, so a list whose height has changed still ends at the button's top
  // edge.
  DropList->Y = DropButton->Y - DropList->Height;
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(DropList);
  DropList->ToggleVisible();
}

std::string TGC_ComboBox::ItemText(int32_t Index) const {
  return DropList->List->GetLine(Index);
}
