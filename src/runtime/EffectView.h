#pragma once
#include <cstdint>

// The effect view offset that scene-coordinate effects (light sprites, multi-frame pictures)
// subtract from their point while drawing.
namespace effect_view {
inline int32_t OffsetX = 0;
inline int32_t OffsetY = 0;
}  // namespace effect_view
