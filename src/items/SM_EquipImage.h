#pragma once
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// A worn slot of the equipment window (kind 2, owner = position): veiled and deaf to clicks while
// its general is offered in a stall.
class TSM_EquipImage : public TCY_ItemImage {
 public:
  explicit TSM_EquipImage(TSe_GrBasic* Parent = nullptr);
  void Paint() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void DblClick() override;

  uint8_t StallByte = 0;
};

// A costume slot of the equipment window (kind 18); its count is never drawn.
class TSM_StyleImage : public TCY_ItemImage {
 public:
  explicit TSM_StyleImage(TSe_GrBasic* Parent = nullptr);
};
