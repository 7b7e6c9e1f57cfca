#pragma once
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// A bag slot of the bag window (kind 10): a press marks it, and the mark shows as a yellow veil.
class TSM_PackItem : public TCY_ItemImage {
 public:
  explicit TSM_PackItem(TSe_GrBasic* Parent = nullptr);
  void Paint() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;

  bool Picked = false;
  bool Unusable = false;  // beyond the bag's size: "PackUnUsable", takes nothing
};

// A bag position of the bag window (kind 11): a press on a position holding a bag marks it.
class TSM_Pack : public TCY_ItemImage {
 public:
  explicit TSM_Pack(TSe_GrBasic* Parent = nullptr);
  void Paint() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;

  bool Picked = false;
  bool Locked = false;    // the position is not open: "ItemLocked"
  bool Selected = false;  // the window's chosen position holding a bag: "PackPick"
};
