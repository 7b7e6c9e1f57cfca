#pragma once
#include <cstdint>

#include "widgets/Se_FixedButton.h"

// The small fight-soul button of the trade and stall windows: a general's soul-slot number, drawn
// on the button and named in its hint.
class TFightSoulIcon : public TSe_FixedButton {
 public:
  explicit TFightSoulIcon(TSe_GrBasic* Parent = nullptr);
  // The hidden 32 x 32 "Icon_BattleSoul" button of a general panel at (X, Y).
  static TFightSoulIcon* Create(TSe_GrBasic* Parent, int32_t X, int32_t Y);

  void SetSlot(int32_t N);
  void Paint() override;

  int32_t Slot = 0;
};
