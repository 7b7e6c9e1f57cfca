#pragma once
#include "widgets/Se_GrBasic.h"

// Least forms of the stall signs on the map: a left press reaches them although they are no
// components.
class TVenderItem : public TSe_GrBasic {
 public:
  explicit TVenderItem(TSe_GrBasic* Parent = nullptr) : TSe_GrBasic(Parent) { Name = "TVenderItem"; }
};

class TFNpcVenderItem : public TSe_GrBasic {
 public:
  explicit TFNpcVenderItem(TSe_GrBasic* Parent = nullptr) : TSe_GrBasic(Parent) { Name = "TFNpcVenderItem"; }
};
