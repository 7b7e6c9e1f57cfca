#pragma once
#include <algorithm>
#include <cstdint>

// One-pixel forms of the blends. The wide forms compute the very same numbers lane by lane and
// use these for the pixels left over at the end of a row. Internal to each file that includes it,
// so a copy compiled with wider instruction flags never stands in for the plain one.
namespace pixel_math {

// The masks of the layout the indexed pictures mix in (5-6-5 or 5-5-5).
struct IndexedMasks {
  uint16_t half, red, green, blue;
  uint32_t spread = 0x07E0F81F;  // red and blue low, green moved to the high half
};

namespace {

inline int Red(uint16_t p) {
  return p >> 11;
}
inline int Green(uint16_t p) {
  return (p >> 5) & 63;
}
inline int Blue(uint16_t p) {
  return p & 31;
}
inline uint16_t Pack(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 31) << 11) | ((g & 63) << 5) | (b & 31));
}

// d + ((s + 64 - d) * level) >> 8 - level / 4 per channel; level 0..256.
inline int BlendChannel(int d, int s, int level) {
  return d + (((s + 64 - d) * level) >> 8) - (level >> 2);
}
inline uint16_t Blend(uint16_t d, uint16_t s, int level) {
  return Pack(BlendChannel(Red(d), Red(s), level), BlendChannel(Green(d), Green(s), level),
              BlendChannel(Blue(d), Blue(s), level));
}

// Each channel plus s * level / 32, saturating; the lower channels of d take part in the rounding.
inline uint16_t Add(uint16_t d, uint16_t s, int level) {
  const uint32_t r = std::min<uint32_t>(31, (std::min(Red(s) * level, 1023) * 64 + uint32_t{d}) >> 11);
  const uint32_t g =
      std::min<uint32_t>(63, (std::min(Green(s) * level, 2047) * 32 + ((uint32_t{d} * 32) & 0xFFFF)) >> 10);
  const uint32_t b = std::min<uint32_t>(31, (std::min(Blue(s) * level, 1023) * 64 + Blue(d) * 2048u) >> 11);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// (d * 256 + (s - d) * f) >> 8 per channel, f 0..256.
inline int MixChannel(int d, int s, int f) {
  return (d * 256 + (s - d) * f) >> 8;
}
inline uint16_t Mix(uint16_t d, uint16_t s, int f) {
  return Pack(MixChannel(Red(d), Red(s), f), MixChannel(Green(d), Green(s), f),
              MixChannel(Blue(d), Blue(s), f));
}

inline uint16_t Shadow(uint16_t d, uint16_t s, uint16_t key, uint16_t shadow, int level) {
  if (s == key) return d;
  return Mix(d, s, s == shadow ? level : 256);
}

// Alpha bytes above 31 count as 31, so the weights never go negative.
inline uint16_t AlphaMap(uint16_t d, uint16_t s, uint8_t alpha) {
  const int a = std::min<int>(alpha, 31);
  const int r = ((Red(s) * a + Red(d) * (31 - a)) * 17) >> 9;
  const int g = (((Green(s) >> 1) * a + (Green(d) >> 1) * (31 - a)) * 17) >> 8;
  const int b = ((Blue(s) * a + Blue(d) * (31 - a)) * 17) >> 9;
  return Pack(r, g, b);
}

// The indexed picture mixes, on the layout's masks (5-6-5 or 5-5-5).
inline uint16_t IndexedHalf(uint16_t p, uint16_t d, const IndexedMasks& m) {
  return uint16_t(((p & m.half) >> 1) + ((d & m.half) >> 1));
}
// Level in 32 steps (a = 0..31) on the spread form. The product is formed in 64 bits: in 32 bits a
// large green difference times the step overflows.
inline uint16_t IndexedLevel(uint16_t p, uint16_t d, int a, uint32_t spread) {
  const int64_t s = (p * 65537u) & spread, t = (d * 65537u) & spread;
  const uint32_t r = uint32_t(t + (s - t) * a / 32) & spread;
  return uint16_t((r & 0xFFFF) | (r >> 16));
}
inline uint16_t IndexedAdd(uint16_t p, uint16_t d, const IndexedMasks& m) {
  auto ch = [&](uint32_t mask) { return std::min<uint32_t>((p & mask) + (d & mask), mask); };
  return uint16_t(ch(m.red) | ch(m.green) | ch(m.blue));
}

inline uint16_t To555(uint16_t p) {
  return static_cast<uint16_t>((p & 0x1F) | ((p >> 6) << 5));
}
inline uint32_t ToBgr0(uint16_t p) {
  const uint32_t b = (p & 0x1Fu) << 3, g = ((p >> 5) & 0x3Fu) << 2, r = uint32_t(p >> 11) << 3;
  return b | (g << 8) | (r << 16);
}

}  // namespace
}  // namespace pixel_math
