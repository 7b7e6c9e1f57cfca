#pragma once
#include <cstdint>

// The marker animated where the player clicked on the map: pictures "Arrow2".."Arrow4", 120 ms each.
struct TClickMarker {
  bool Active = false;
  uint8_t Frame = 0;
  int32_t X = 0;  // map pixels
  int32_t Y = 0;
  int32_t Picture = -1;  // picture-cache index of the frame shown
  uint32_t Stamp = 0;    // tick count of the last frame change
};
