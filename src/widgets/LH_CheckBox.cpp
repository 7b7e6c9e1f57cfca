/*
 * Flips Checked when the mouse button is released while the box is armed.
 */
#include "widgets/LH_CheckBox.h"

TLH_CheckBox::TLH_CheckBox(TSe_GrBasic* Parent) : TLH_LabelledButton(Parent, "Btn_Check", "Btn_UnCheck") {
  Name = "TLH_CheckBox";
}

void TLH_CheckBox::SetFontSize(uint8_t Size) {
  if (Size == 12 || Size == 16 || Size == 24) LabelFontSize = Size;
}

void TLH_CheckBox::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  // Flipped first, so the inherited release handling sees the new state.
  if (Armed) Checked = !Checked;
  TLH_LabelledButton::LeftMouseUp(Shift, PointX, PointY);
}
