#pragma once
#include "widgets/LH_LabelledButton.h"

// A radio box: a click checks it and unchecks the radio boxes beside it (same parent only).
class TLH_RadioBox : public TLH_LabelledButton {
 public:
  explicit TLH_RadioBox(TSe_GrBasic* Parent = nullptr);
  void Select();
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
};
