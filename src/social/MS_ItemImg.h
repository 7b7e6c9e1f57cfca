#pragma once
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// An item slot that only shows its item: no drag; a press marks it when marking is allowed.
class TMS_ItemImg : public TCY_ItemImage {
 public:
  explicit TMS_ItemImg(TSe_GrBasic* Parent = nullptr);

  void Paint() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t, int32_t, int32_t) override {}
  void MouseMove(uint32_t, int32_t, int32_t) override {}

  bool HighlightAllowed = false;
  bool Highlighted = false;
};
