/*
 * Keeps one light holder per pick index; Of returns the holder itself, not the light, so a caller
 * can create, replace or free the sign in place.
 */
#include "characters/FigureSigns.h"

#include <array>

#include "characters/HumManage.h"
#include "characters/Light.h"

namespace figure_signs {

namespace {
std::array<std::unique_ptr<TLight>, THumManage::kPlayers + 1>& Signs() {
  static std::array<std::unique_ptr<TLight>, THumManage::kPlayers + 1> signs;
  return signs;
}
}  // namespace

std::unique_ptr<TLight>* Of(int32_t PickIndex) {
  if (PickIndex < 0 || PickIndex > THumManage::kPlayers) return nullptr;
  return &Signs()[size_t(PickIndex)];
}

void ClearAll() {
  for (auto& sign : Signs()) sign.reset();
}

}  // namespace figure_signs
