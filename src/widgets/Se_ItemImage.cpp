#include "widgets/Se_ItemImage.h"

#include <algorithm>

TSe_ItemImage::TSe_ItemImage(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSe_ItemImage";
  PressSound = 255;
}

void TSe_ItemImage::Empty() {
  Picture = -1;
  std::fill(std::begin(Record), std::end(Record), 0);
  Count = 0;
  CarriedSlot = 0;
}
