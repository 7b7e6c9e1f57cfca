#pragma once
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// An item icon of the mall: no dragging; a selectable icon holding an item flips its mark on a
// press and shows it under a yellow veil.
class TSM_MallItemImg : public TCY_ItemImage {
 public:
  explicit TSM_MallItemImg(TSe_GrBasic* Parent = nullptr);

  void Paint() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t, int32_t, int32_t) override {}
  void MouseMove(uint32_t, int32_t, int32_t) override {}

  bool Selectable = false;
  bool Selected = false;
};
