#pragma once
#include <cstdint>

// Where the last render pass looked for the element under the mouse (FStopObject). A press
// elsewhere waits for a pass at its own position. The tick clears it with the stop element.
struct THitPass {
  bool Done = false;
  int32_t X = 0;
  int32_t Y = 0;
  bool At(int32_t PressX, int32_t PressY) const { return Done && X == PressX && Y == PressY; }
};

inline THitPass HitPass;
