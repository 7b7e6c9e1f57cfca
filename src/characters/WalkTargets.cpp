#include <algorithm>
#include <cmath>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;
using TCell = TBasePlayer::TCell;

void TPlayer::WalkToTarget() {
  StartWalk(TargetX, TargetY, false);
}

void TPlayer::WalkToMapPoint(int32_t X, int32_t Y) {
  StartWalk(X, Y, true);
}

void TPlayer::StartWalk(int32_t X, int32_t Y, bool LongRoute) {
  if (!cs::Ask(cs::WorldHooks.CanMoveNow, true)) return;
  if (CityWarOut) return StandStill();
  if (!CityWarAllowsPoint(X, Y)) {
    cs::Call(cs::HudHooks.MessageBox, B5("無法過去"), 1500u);
    TargetX = MapX;
    TargetY = MapY;
    return;
  }
  TargetX = X;
  TargetY = Y;
  if (!ReadyToPlan()) return;
  if (LongRoute) {
    PlanLongPath(X, Y);
  } else {
    PlanLocalPath();
  }
  SetAction(0);
  if (RouteLength >= 1) SetOffAlongRoute();
}

void TPlayer::StandStill() {
  // A city-war guest may not walk: a stored target would still draw the figure (and the view) to it
  // while the server keeps him where he stands.
  ClearRoute();
  TargetX = MapX;
  TargetY = MapY;
}

bool TPlayer::CanWalkTo(int32_t X, int32_t Y) {
  TargetX = X;
  TargetY = Y;
  if (!ReadyToPlan()) return false;
  PlanLocalPath();
  bool reached = false;
  if (RouteLength >= 1) {
    const auto& last = RoutePoints[size_t(RouteLength)];
    reached = last[0] / 20 == X / 20 && last[1] / 20 == Y / 20;
  }
  ClearRoute();
  TargetX = MapX;
  TargetY = MapY;
  return reached;
}

void TPlayer::StopProduction() {
  if (ProductionJob == 0) return;
  ProductionJob = 0;
  cs::Call(cs::WorldHooks.SendMessage, uint8_t{39}, uint8_t{50});
}

void THuman::PlaceAt(int32_t X, int32_t Y) {
  MapX = ScreenX = TargetX = X;
  MapY = ScreenY = TargetY = Y;
  ForgetSentTarget();
}

// The server holds the figure on the point it put it on, not on the last target it heard: a walk
// back to that target must be heard again.
void THuman::ForgetSentTarget() {
  SentTargetX.reset();
  SentTargetY.reset();
}

bool TBasePlayer::FirstFreeCellOnLine(int32_t AX, int32_t AY, int32_t& BX, int32_t& BY) {
  const float dx = static_cast<float>(BX - AX) * 20, dy = static_cast<float>(BY - AY) * 20;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) return false;
  const float ux = dx / d, uy = dy / d;
  float x = (static_cast<float>(AX) + 0.5f) * 20, y = (static_cast<float>(AY) + 0.5f) * 20;
  // Sample once per pixel along the line; the grid read treats anything off the map as obstacle.
  const auto steps = static_cast<int64_t>(d);
  for (int64_t i = 0; i < steps; ++i) {
    const int32_t column = static_cast<int32_t>(x) / 20, row = static_cast<int32_t>(y) / 20;
    if (Map && GridCell(Map->Cells, column, row) == 0) {
      BX = column - 1;
      BY = row - 1;
      return true;
    }
    x += ux;
    y += uy;
  }
  return false;
}
