// The local planner over random grids and clicks: a 96 x 96 corner of the map filled from the
// input's bits (obstacles, second-level ground, taken cells), the player and the click anywhere
// near it; the plans must stay in bounds and never pass 70 points.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "render/FigureServices.h"

namespace {
int32_t mouseX = 0, mouseY = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  namespace cs = character_seams;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  cs::Clocks.Random = [](int32_t n) { return n > 1 ? n - 1 : 0; };
  cs::DrawHooks.ScreenSize = [](int32_t& w, int32_t& h) { w = 1024, h = 768; };
  figure_services::ReadWorld = [](figure_services::WorldState& w) {
    w.MouseX = mouseX;
    w.MouseY = mouseY;
  };
  Map = std::make_unique<TMap>("");
  Map->Columns = Map->Rows = 250;
  Map->MapWidth = Map->MapHeight = 5000;
  Map->ViewX = data[4] * 4;
  Map->ViewY = data[5] * 4;
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  size_t at = 8;
  for (int c = 1; c <= 96 && at < size; ++c)
    for (int r = 1; r <= 96 && at < size; r += 4, ++at)
      for (int k = 0; k < 4; ++k)
        Map->Cells[size_t(c) * kGridStride + size_t(r + k)] =
            (data[at] >> (2 * k)) & 3 ? (data[at] >> (2 * k)) & 7 : 0;
  Player->MapX = Player->TargetX = data[0] * 8;
  Player->MapY = Player->TargetY = data[1] * 8;
  mouseX = data[2] * 5 - 100;
  mouseY = data[3] * 4 - 100;
  Player->WalkToMouse();
  if (Player->RouteLength > THuman::kRouteMax) std::abort();
  for (int t = 0; t < 3; ++t) Player->Tick();
  TPlayers* other = HumManage->ShowPlayer(5);
  other->MapX = data[3] * 8;
  other->MapY = data[2] * 8;
  other->SetWalkTarget(data[6] * 8, data[7] * 8);
  other->PlanPathTo();
  if (other->RouteLength > THuman::kRouteMax) std::abort();
  HumManage.reset();
  Player.reset();
  Map.reset();
  figure_services::ReadWorld = nullptr;
  cs::Clocks = {};
  cs::DrawHooks = {};
  return 0;
}
