/*
 * Holds the figure drawer's hooks and takes a world snapshot through them, keeping WorldState's
 * defaults without a reader.
 */
#include "render/FigureServices.h"

namespace figure_services {

std::function<void(WorldState&)> ReadWorld;
std::function<void(int32_t)> SetHoverPick;
std::function<void(int32_t)> SetHoverFighter;
rSurface16* BackBuffer = nullptr;

WorldState CurrentWorld() {
  WorldState w;
  if (ReadWorld) ReadWorld(w);
  return w;
}

}  // namespace figure_services
