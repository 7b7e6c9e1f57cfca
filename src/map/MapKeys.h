#pragma once
#include <cstdint>

// The fixed value the minimap cache's file name is scrambled with: the scene number XOR this mask,
// in decimal, names the file. Reading and writing must use the same value.
constexpr uint32_t CacheNameMask = 0x2B6E1D39;
