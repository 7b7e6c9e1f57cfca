#pragma once
#include <cstdint>

// One pixel of the figure modes, channel by channel. Red and green sum both products before the
// shift, blue shifts each product on its own, as the in-place channel formulas of the indexed blit
// work out. Private to each including file, so a form built with wide instructions never stands in
// for the plain one at link time.
namespace figure_math {
namespace {

inline uint32_t Cap(uint32_t v, uint32_t most) {
  return v < most ? v : most;
}

inline uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

inline uint16_t Alpha(uint16_t d, uint16_t p, uint32_t e) {
  const uint32_t g = 31 - e;
  return Pack((uint32_t(d >> 11) * g + uint32_t(p >> 11) * e) >> 5,
              (uint32_t((d >> 5) & 63) * g + uint32_t((p >> 5) & 63) * e) >> 5,
              Cap(((uint32_t(d & 31) * g) >> 5) + ((uint32_t(p & 31) * e) >> 5), 31));
}

inline uint16_t Add(uint16_t d, uint16_t p, uint32_t e) {
  return Pack(Cap(uint32_t(d >> 11) + ((uint32_t(p >> 11) * e) >> 5), 31),
              Cap(uint32_t((d >> 5) & 63) + ((uint32_t((p >> 5) & 63) * e) >> 5), 63),
              Cap(uint32_t(d & 31) + ((uint32_t(p & 31) * e) >> 5), 31));
}

inline uint16_t Tint(uint16_t p, uint16_t c, uint32_t e) {
  return Alpha(p, c, e);
}

}  // namespace
}  // namespace figure_math
