#pragma once
#include <cstdint>

#include "characters/CharacterSeams.h"
#include "runtime/RunTime.h"

// The fight's clock and chance: the figures' injected ones, else the platform's.
namespace fight_chance {

inline uint32_t Ticks() {
  return character_seams::Ticks();
}
inline int32_t Random(int32_t Range) {
  const auto& r = character_seams::Clocks.Random;
  return r ? r(Range) : rtl::Random(Range);
}
inline int32_t Round(double X) {
  return static_cast<int32_t>(rtl::Round(X));
}

}  // namespace fight_chance
