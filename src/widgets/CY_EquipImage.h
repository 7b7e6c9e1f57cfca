#pragma once
#include "widgets/CY_ItemImage.h"

// A worn-equipment slot: a double click takes the item off into a free carried slot; marks draw
// orange or green veils.
class TCY_EquipImage : public TCY_ItemImage {
 public:
  explicit TCY_EquipImage(TSe_GrBasic* Parent = nullptr);

  void DblClick() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

  bool Mark1 = false;
  bool Mark2 = false;
  bool Mark3 = false;
  bool Mark4 = false;
};
