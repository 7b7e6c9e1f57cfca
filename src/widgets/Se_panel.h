#pragma once
#include "widgets/Se_Component.h"

// The nine-slice panel. Least form: the flag the registry reads.
class TSe_panel : public TSe_Component {
 public:
  explicit TSe_panel(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "panel"; }
  bool Topmost = false;
};
