#pragma once
#include <cstdint>

#include "widgets/Se_panel.h"

// A slot of the number quiz: a panel that shows one digit centred in itself, or nothing.
class TNumBox : public TSe_panel {
 public:
  explicit TNumBox(TSe_GrBasic* Parent = nullptr);
  void Paint() override;

  int32_t Value = -1;  // -1: empty
};
