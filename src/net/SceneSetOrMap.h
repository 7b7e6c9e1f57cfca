#pragma once
#include <cstdint>

// The scene set a message names; a set of 0 names none of its own, so the scene is the map's own
// number (its block, name, weather and rules).
inline uint16_t SceneSetOrMap(uint16_t SceneSet, uint16_t MapNo) {
  return SceneSet != 0 ? SceneSet : MapNo;
}
