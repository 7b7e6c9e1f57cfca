#pragma once
#include <cstdint>

// What a figure keeps of the dyed palette its last draw through one figure set used: the palette
// cache it came from and that cache's generation, the packed key and the figure data it was built
// for, and what the cache gave. A draw with the same look takes it back without a look-up; the
// cache checks every part before it trusts it.
struct rFigurePaletteMemo {
  const void* Cache = nullptr;
  uint64_t Generation = 0;
  uint64_t Key[8] = {};
  uint64_t Load = 0;
  uint64_t Serial = 0;
  const uint16_t* Colours = nullptr;
};
