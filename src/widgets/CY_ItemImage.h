#pragma once
#include <cstdint>

#include "widgets/Se_ItemImage.h"

// The base of the item slots proper (the tooltip window shows item information for it).
class TCY_ItemImage : public TSe_ItemImage {
 public:
  explicit TCY_ItemImage(TSe_GrBasic* Parent = nullptr) : TSe_ItemImage(Parent) {}

  int32_t Extra = 0;
};
