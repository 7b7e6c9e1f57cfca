#pragma once
#include <cstdint>

#include "widgets/LH_ItemImage.h"

// A material icon of the life-skill windows: the carried and the required count at its foot.
class TLH_LifeItemImage : public TLH_ItemImage {
 public:
  explicit TLH_LifeItemImage(TSe_GrBasic* Parent = nullptr) : TLH_ItemImage(Parent) {}

  void ClearItem() override;
  void Paint() override;

  int32_t RequiredCount = 0;
  int32_t CarriedCount = 0;
};
