#pragma once
#include <cstdint>

// One layer blit as a test's draw hook records it: where, in which mode and at which level.
struct TLayerBlit {
  int32_t x, y;
  int mode;
  uint8_t level;
  bool operator==(const TLayerBlit&) const = default;
};
