/*
 * Drives map NPCs: it walks them along a route, shows and hides them on timers, and keeps the
 * map's taken bits in step with where they stand. MoveTowardTarget picks the next route point and
 * leaves the stepping to THuman; DrawOnMap ends the timers of hide states 2 and 3 before it draws
 * the figure and its lights. HideMode and the taken bit depend on each other, so a change of state
 * or position has to free the old cell while MapX, MapY and HideMode still have their old values.
 */
#include "characters/MapNpc.h"

#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "characters/Light.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "runtime/RunTime.h"
#include "tables/FNpc.h"

namespace cs = character_seams;

namespace {

constexpr int kWanderPoints = 30;

bool TimerDone(uint32_t start, uint32_t ms) {
  return cs::Ticks() - start >= ms;
}

}  // namespace

TMapNpc::TMapNpc(int32_t Pick) : TBaseNpc(Pick) {
  Kind = kKindMapNpc;
}

void TMapNpc::MarkCell(int32_t X, int32_t Y, bool Taken) {
  if (!Map) return;
  const int32_t column = Map->ColumnAt(X), row = Map->RowAt(Y);
  // Columns and rows count from 1; a point outside the grid is ignored.
  if (column < 1 || row < 1 || column > kMaxCells || row > kMaxCells) return;
  uint8_t& cell = Map->Cells[static_cast<size_t>(column) * kGridStride + static_cast<size_t>(row)];
  cell = Taken ? static_cast<uint8_t>(cell | kCellTaken) : static_cast<uint8_t>(cell & ~kCellTaken);
}

void TMapNpc::WalkTo(int32_t X, int32_t Y) {
  if (TakesCell() && !Hidden()) MarkCell(MapX, MapY, false);
  // Index 0 makes MoveTowardTarget choose point 2 next, so point 1 needs no value. The cell freed
  // above is marked again on arrival.
  RouteLength = 2;
  RouteIndex = 0;
  RoutePoints[2] = {X, Y};
}

void TMapNpc::HideForRespawn(uint32_t Ms) {
  // Must come before HideMode becomes 3, because Hidden() would then be true and the cell would
  // stay taken.
  if (TakesCell() && !Hidden()) MarkCell(MapX, MapY, false);
  HideMode = 3;
  HideStartTick = cs::Ticks();
  HideTimerMs = Ms;
}

void TMapNpc::VanishAfter(uint32_t Ms) {
  HideMode = 2;
  HideStartTick = cs::Ticks();
  HideTimerMs = Ms;
  if (TakesCell()) MarkCell(MapX, MapY, true);
}

void TMapNpc::PlaceAt(int32_t X, int32_t Y) {
  if (TakesCell() && !Hidden()) {
    MarkCell(MapX, MapY, false);
    MarkCell(X, Y, true);
  }
  THuman::PlaceAt(X, Y);
  // For a role with a trigger range, being placed ends state 3. Appear comes after the base call
  // so that it marks the new cell.
  if (RoleHasTriggerRange && HideMode == 3) Appear();
}

void TMapNpc::SetHideMode(uint8_t State) {
  if (State == HideMode) return;
  const bool wasHidden = Hidden();
  HideMode = State;
  // Only a real change of visibility touches the cell: 1 to 0 takes it, 0 to 2 leaves it alone.
  if (TakesCell() && wasHidden != Hidden()) MarkCell(MapX, MapY, !Hidden());
}

void TMapNpc::Appear() {
  HideMode = 0;
  if (TakesCell()) MarkCell(MapX, MapY, true);
  if (RoleHasTriggerRange) AppearTick = cs::Ticks();
}

void TMapNpc::Vanish() {
  HideMode = 1;
  if (TakesCell()) MarkCell(MapX, MapY, false);
}

void TMapNpc::WanderRoute() {
  // A width or height of 0 is raised to 1 to give Random a valid range.
  const int32_t width = std::max(1, WanderRect[2]), height = std::max(1, WanderRect[3]);
  for (int i = 2; i <= kWanderPoints; ++i)
    RoutePoints[size_t(i)] = {WanderRect[0] + rtl::Random(width), WanderRect[1] + rtl::Random(height)};
}

void TMapNpc::ReverseRoute() {
  // The limit keeps the swaps inside the route table. With four points, 1 swaps with 4 and 2 with
  // 3; the NPC then stands on the new point 1 and walks on to 2.
  const int32_t n = std::min(RouteLength, kRouteMax);
  for (int32_t i = 1, j = n; i < j; ++i, --j) std::swap(RoutePoints[size_t(i)], RoutePoints[size_t(j)]);
}

void TMapNpc::MoveTowardTarget() {
  if (HeldForTalk && !WalkPaused && !WaitArrival) {
    if (RouteIndex > 0) --RouteIndex;
    WalkPaused = 1;
  } else if (WalkPaused) {
    WalkPaused = 0;
  }
  if (WalkPaused) {
    StepX = StepY = 0;
    LastStepTime = cs::Ticks();
    MoveTick = cs::Ticks();
    // With the target set to its own position the NPC counts as arrived, so the walk can go on to
    // the next route point.
    TargetX = MapX;
    TargetY = MapY;
    Idle = 1;
    return;
  }
  const bool onTarget = MapX == TargetX && MapY == TargetY;
  if (RouteIndex >= RouteLength && onTarget) {
    if (Mode == 1) {
      if (TakesCell() && !Hidden()) MarkCell(MapX, MapY, true);
      if (WaitArrival && Idle) {
        // Cleared before the call, so an arrival is reported once.
        WaitArrival = 0;
        if (EventManage) EventManage->NpcArrived();
      }
    } else if (Mode == 3) {
      WanderRoute();
      RouteIndex = 0;
    } else if (Mode == 4 && PatrolKind == 2) {
      ReverseRoute();
      RouteIndex = 0;
    } else if (Mode == 4 && PatrolKind == 3) {
      PlaceAt(RoutePoints[1][0], RoutePoints[1][1]);
      RouteIndex = 0;
    }
  }
  // Mode 1 does not wait for PauseMs between points.
  if (RouteIndex < RouteLength && (Mode == 1 || TimerDone(LastStepTime, PauseMs))) {
    int32_t next = 0;
    if (RouteIndex == 0)
      next = 2;
    else if (MapX == TargetX && MapY == TargetY)
      next = RouteIndex + 1;
    if (next >= 2 && next <= kRouteMax && next <= RouteLength) {
      RouteIndex = next;
      const auto& p = RoutePoints[size_t(next)];
      SpriteRow = DirectionTo(MapX, MapY, p[0], p[1]);
      TargetX = p[0];
      TargetY = p[1];
      Idle = 0;
    } else if (next > RouteLength) {
      // Reached with a route shorter than two points: from index 0 the next point is 2, so a
      // length of 1 ends the route.
      RouteIndex = RouteLength;
    }
    LastStepTime = cs::Ticks();
  }
  THuman::MoveTowardTarget();
}

void TMapNpc::DrawOnMap() {
  if (HideMode == 3) {
    // The timer is not used for a role with a trigger range; it stays hidden until something else
    // shows it.
    if (RoleHasTriggerRange) return;
    if (TimerDone(HideStartTick, HideTimerMs)) Appear();
  }
  if (HideMode == 2 && TimerDone(HideStartTick, HideTimerMs)) Vanish();
  if (Hidden()) return;
  Draw(1, 255, 0);
  DrawLights();
}

// Defined here, where Light.h is included, because deleting the lights needs the complete TLight
// type.
TMapNpc::~TMapNpc() = default;

void TMapNpc::DrawLights() {
  const bool raised = FNpc && FNpc->Records.Byte(FNpc->RecordIndex(static_cast<uint16_t>(Id)), 119) != 0;
  for (auto& light : NpcLights) {
    if (!light) continue;
    light->X = ScreenX + 1;
    // TLight::Draw puts the bottom of the frame at Y: ScreenY 300 and FigureHeight 90 give 214, or
    // 184 when raised.
    light->Y = ScreenY - FigureHeight + (raised ? -26 : 4);
    light->Draw();
  }
}

void TMapNpc::SetPromptLights(uint8_t Kind) {
  if (Kind != 1 && Kind != 2) {
    NpcLights = {};
    return;
  }
  static constexpr std::array<std::array<const char*, 2>, 2> kNames{
      {{"Light_MissionPrompt01", "Light_MissionPrompt03"},
       {"Light_MissionPrompt02", "Light_MissionPrompt04"}}};
  static constexpr std::array<uint8_t, 2> kLevels{255, 20};
  for (size_t i = 0; i < 2; ++i) {
    const std::string name = kNames[Kind - 1][i];
    // A light that already has this picture is kept, so repeated calls do not restart it at frame
    // 1.
    if (NpcLights[i] && NpcLights[i]->PictureName == name) continue;
    NpcLights[i] = std::make_unique<TLight>();
    // Started at (0, 0), which TLight::Draw does not paint, until DrawLights gives it a position.
    NpcLights[i]->Start(name, 160, 1, 6, 6, 1, 0, 0, kLevels[i], true, 0, 0, 0, 0.36, 1, 1.0);
  }
}
