/*
 * Turns a mouse position into a walk of the local player and tells the server about it.
 * WalkToMouse checks whether walking is allowed, sets the target and has ReadyToPlan and
 * PlanLocalPath build a route, which SetOffAlongRoute then starts. The steps share the target, the
 * cell fields and the route, whose points count from 1; a route length of 0 means there is nowhere
 * to go. SendMove remembers the last target sent, so the same one is not sent twice in a row.
 */
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"

namespace cs = character_seams;
using TCell = TBasePlayer::TCell;

void TPlayer::SendMove(uint8_t SubCode) {
  if (TargetX == SentTargetX && TargetY == SentTargetY) return;
  cs::Call(cs::WorldHooks.SendMove, SubCode, StandRow, TargetX, TargetY, Id, Level);
  SentTargetX = TargetX;
  SentTargetY = TargetY;
}

void TPlayer::ForgetSentTarget() {
  THuman::ForgetSentTarget();
  cs::Call(cs::WorldHooks.ForgetSentMove);
}

// Once the lock is 1, later calls return at once, so this method cannot lift it, not even with 0.
// Any other call on a moving player also stops the walk.
void TPlayer::SetMoveLock(uint8_t Value) {
  if (MoveLock == 1) return;
  MoveLock = Value;
  if (Idle) return;
  RouteLength = RouteIndex = 0;
  // The target becomes the player's own position before SendMove, which sends the target fields
  // and so reports where the player stopped.
  TargetX = MapX;
  TargetY = MapY;
  StandRow = SpriteRow;
  Idle = 1;
  SendMove(2);
}

// Fills the route from the current cell to the target's. A clear straight line gives two points;
// otherwise flood fills over the grid find the way and the turns are traced from it.
void TPlayer::PlanLocalPath() {
  EndPose();
  StopProduction();
  RouteLength = RouteIndex = 0;
  TCell s{CellX, CellY};
  TCell g = CellOf(TargetX, TargetY);
  g.X = std::max(g.X, 0);
  g.Y = std::max(g.Y, 0);
  const auto noRoute = [&] {
    TargetX = MapX;
    TargetY = MapY;
  };
  // The search grid is 81 cells wide with its centre at 41, so it reaches 40 cells to each side.
  if (std::abs(s.X - g.X) > 40 || std::abs(s.Y - g.Y) > 40) return noRoute();
  const int levelS = CellByte(s) & 3, levelG = CellByte(g) & 3;
  if (levelS != levelG && !(CellByte(g) & kCellObstacle)) {
    FloodFrom(s, false, 1);
    if (GridAt(g) > 15) {
      FloodFrom(s, false, levelG);
      PullToReached(g);
    }
  }
  // A player standing on a blocked cell gets a substitute start: the flood runs from the goal and
  // the start is pulled to a cell it reached.
  if (IsBlocked(s)) {
    FloodFrom(g, true, 1);
    PullToReached(s);
  }
  if (Map && MapLineClear(Map->Cells, s.X + 1, s.Y + 1, g.X + 1, g.Y + 1)) {
    const TCell a = CellPoint(s), b = CellPoint(g);
    AddRoutePoint(a.X, a.Y);
    AddRoutePoint(b.X, b.Y);
    return;
  }
  // This flood from the start pulls an unreachable goal to a reached cell. The second one below
  // runs from the goal, because the trace starts at the player and needs the grid centred on the
  // goal.
  FloodFrom(s, true, 1);
  PullToReached(g);
  CellX = s.X;
  CellY = s.Y;
  TargetCellX = g.X;
  TargetCellY = g.Y;
  if (s == g) return noRoute();
  FloodFrom(g, true, 1);
  if (GridAt(s) == kUnreached) return noRoute();
  // The start's place in the grid around the goal: 40 cells to the left gives 1, 40 to the right
  // 81. Both ends may have been pulled since the distance test, so the range is checked again.
  const TCell at{s.X - g.X + 41, s.Y - g.Y + 41};
  if (at.X < 1 || at.X > 81 || at.Y < 1 || at.Y > 81) return;
  TraceTurnPath(at, g, false);
  // Repeats the shortcut pass until it reports no further change, with 101 rounds as the limit.
  for (int i = 0; i < 101 && ShortcutRoute(g); ++i) {
  }
  // The traced points are still cells and become map points here. The straight-line branch stored
  // map points already, which is why it returns earlier.
  for (int i = 1; i <= RouteLength; ++i) {
    const TCell p = CellPoint({RoutePoints[size_t(i)][0], RoutePoints[size_t(i)][1]});
    RoutePoints[size_t(i)] = {p.X, p.Y};
  }
}

void TPlayer::WalkToMouse() {
  if (!LatestDataFlag && !WalkWarningShown) {
    WalkWarningShown = true;
    cs::Call(cs::HudHooks.MessageBox, B5("未安裝最新資料片\r畫面顯示及音樂撥放會異常!"), 5000u);
  }
  if (cs::Ask(cs::WorldHooks.EventRunning, false) || MoveLock != 0) return;
  if (!cs::Ask(cs::WorldHooks.CanMoveNow, true)) return;
  // Only seats of kinds 1 to 5 and 7 let the player walk off; on other kinds the click is ignored.
  if (Seated && SeatLink) {
    const uint8_t k = SeatLink->SeatKind;
    if (!((k >= 1 && k <= 5) || k == 7)) return;
  }
  const figure_services::WorldState world = figure_services::CurrentWorld();
  if (world.MouseX < 0 || world.MouseY < 0 || world.MouseX >= figure_canvas::ScreenWidth() ||
      world.MouseY >= figure_canvas::ScreenHeight())
    return;
  if (CityWarOut) return StandStill();
  // The mouse is in screen coordinates, so the view's corner is added: mouse 300 with the view at
  // 1200 is map 1500.
  TargetX = world.MouseX + (Map ? Map->ViewX : 0);
  TargetY = world.MouseY + (Map ? Map->ViewY : 0);
  const TCell s = CellOf(MapX, MapY);
  CellX = s.X;
  CellY = s.Y;
  if (!ReadyToPlan()) return;
  PlanLocalPath();
  SetAction(0);
  if (RouteLength < 1) return;
  const auto& last = RoutePoints[size_t(RouteLength)];
  // Only the end of the route is tested against the city war's limits. A refused route is cleared
  // and the target put back, so nothing is sent.
  if (!CityWarAllowsPoint(last[0], last[1])) {
    cs::Call(cs::HudHooks.MessageBox, B5("無法過去"), 1500u);
    RouteLength = RouteIndex = 0;
    TargetX = MapX;
    TargetY = MapY;
    return;
  }
  SetOffAlongRoute();
}

bool TPlayer::ReadyToPlan() {
  const TCell s = CellOf(MapX, MapY), g = CellOf(TargetX, TargetY);
  CellX = s.X;
  CellY = s.Y;
  TargetCellX = g.X;
  TargetCellY = g.Y;
  // A player still walking across a blocked cell is not re-planned from there; the target goes
  // back to the route point being walked to, and the click is dropped.
  if (Idle == 0 && IsBlocked(s)) {
    if (RouteIndex >= 1 && RouteIndex <= RouteLength) {
      TargetX = RoutePoints[size_t(RouteIndex)][0];
      TargetY = RoutePoints[size_t(RouteIndex)][1];
    }
    return false;
  }
  Idle = 0;
  return true;
}

void TPlayer::SetOffAlongRoute() {
  const auto& last = RoutePoints[size_t(RouteLength)];
  TargetX = last[0];
  TargetY = last[1];
  // The facing comes from the route's last leg. With a single point, max makes this the same point
  // as the last instead of reading index 0.
  const auto& before = RoutePoints[size_t(std::max(RouteLength - 1, 1))];
  StandRow = DirectionTo(before[0], before[1], last[0], last[1]);
  // SendMove passes on StandRow and the target, so both must be set before it.
  SendMove(1);
  TurnToTarget();
}
