#pragma once
#include <cstdint>

#include "widgets/Se_FixedButton.h"

// A button that can be marked as chosen: drawn pressed, with the marker picture over it.
class TLH_FixedButton : public TSe_FixedButton {
 public:
  explicit TLH_FixedButton(TSe_GrBasic* Parent = nullptr);
  void Paint() override;

  int32_t MarkerPicture = -1;
  bool Chosen = false;
  bool MarkerShown = false;
};
