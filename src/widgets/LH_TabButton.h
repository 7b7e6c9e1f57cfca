#pragma once
#include "widgets/Se_FixedButton.h"

// A tab: stays pressed while it is the selected tab among the tabs beside it.
class TLH_TabButton : public TSe_FixedButton {
 public:
  explicit TLH_TabButton(TSe_GrBasic* Parent = nullptr) : TSe_FixedButton(Parent) { Name = "TLH_TabButton"; }
  void Select();
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
};
