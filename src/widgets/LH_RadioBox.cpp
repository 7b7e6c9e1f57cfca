/*
 * Makes the radio boxes under one parent exclusive: a release while armed leaves the check on the
 * focused sibling and on this box, before the base class handles the release.
 */
#include "widgets/LH_RadioBox.h"

#include "widgets/Se_HInputDevice.h"

TLH_RadioBox::TLH_RadioBox(TSe_GrBasic* Parent) : TLH_LabelledButton(Parent, "Btn_Radio", "Btn_UnRadio") {
  Name = "TLH_RadioBox";
}

void TLH_RadioBox::Select() {
  const TSe_GrBasic* focused = Se_HInputDevice ? Se_HInputDevice->FFocusedObject : nullptr;
  if (Parent) {
    for (TSe_GrBasic* child : Parent->Children) {
      if (auto* radio = dynamic_cast<TLH_RadioBox*>(child)) radio->Checked = radio == focused;
    }
  }
  Checked = true;
}

void TLH_RadioBox::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (Armed) Select();
  TLH_LabelledButton::LeftMouseUp(Shift, PointX, PointY);
}
