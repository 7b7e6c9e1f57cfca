#pragma once
#include <array>

// The 256-step cosine table of the drawing library: CosTable[i] = cos(2 pi i / 256). Every eased
// slide and transition reads its sines from this one table.
extern const std::array<double, 256> CosTable;

// The sine of k/256 of a full turn, read from the cosine table at (k + 192) mod 256.
inline double Sin256(int k) {
  return CosTable[static_cast<unsigned>(k + 192) & 255u];
}
