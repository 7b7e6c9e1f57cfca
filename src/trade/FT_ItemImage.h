#pragma once
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// An icon of the sell window: the carried stack with its sale value, veiled while marked.
class TFT_ItemImage : public TCY_ItemImage {
 public:
  explicit TFT_ItemImage(TSe_GrBasic* Parent = nullptr) : TCY_ItemImage(Parent) { Draggable = false; }

  void Paint() override {
    TCY_ItemImage::Paint();
    if (!Marked || ItemId() == 0) return;
    const TPoint at = GetAbsolutePos();
    Veil(at.X, at.Y, kCell, kCell, 255, 245, 81, 150);
  }

  int32_t SaleValue = 0;  // sell price per piece × count
  bool Marked = false;    // drawn from the window's marks
};
