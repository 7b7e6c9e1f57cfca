/*
 * Makes tabs under one parent exclusive: a release while armed latches this tab and unlatches
 * siblings without the focus, and then the base class handles the release.
 */
#include "widgets/LH_TabButton.h"

#include "widgets/Se_HInputDevice.h"

void TLH_TabButton::Select() {
  const TSe_GrBasic* focused = Se_HInputDevice ? Se_HInputDevice->FFocusedObject : nullptr;
  if (Parent) {
    for (TSe_GrBasic* child : Parent->Children) {
      if (auto* tab = dynamic_cast<TLH_TabButton*>(child)) tab->Latched = tab == focused;
    }
  }
  Latched = true;
}

void TLH_TabButton::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (Armed) Select();
  TSe_FixedButton::LeftMouseUp(Shift, PointX, PointY);
}
