#pragma once
#include "widgets/LH_LabelledButton.h"

// A check box: a click on it toggles it.
class TLH_CheckBox : public TLH_LabelledButton {
 public:
  explicit TLH_CheckBox(TSe_GrBasic* Parent = nullptr);
  // 12, 16 or 24; any other size is ignored.
  void SetFontSize(uint8_t Size);
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
};
