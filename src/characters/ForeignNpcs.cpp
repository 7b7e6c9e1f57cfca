/*
 * Creates, walks and removes the city-war troops the server describes, and answers clicks on them.
 * An arrival fills a slot and moves the figure off a blocked cell; a move order goes through
 * WalkTo to PlanPath, which stores map points that MoveTowardTarget then takes one at a time.
 * Planning shares TBasePlayer's flood grid and one borrowed planner, so each use floods or clears
 * before it reads. ForeignCount has to be recounted whenever a slot is filled or emptied.
 */
#include <cmath>
#include <cstdlib>
#include <memory>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SiegeQuestions.h"
#include "characters/SiegeSeams.h"
#include "characters/WorldPayload.h"
#include "map/Map.h"
#include "map/MapCells.h"
#include "runtime/SceneSteps.h"

namespace cs = character_seams;
using TCell = TBasePlayer::TCell;

namespace {

constexpr int kNoLevelExcluded = -1;

int32_t ViewX() {
  return Map ? Map->ViewX : 0;
}
int32_t ViewY() {
  return Map ? Map->ViewY : 0;
}

// The route tracer works on a player figure's route; troops borrow one.
TBasePlayer& Planner() {
  // Built on first use and kept, so the last troop's route is still in it: PlanPath clears it
  // before tracing.
  static TBasePlayer planner(-1);
  return planner;
}

// Holds the lower bound alone: cell (-1, 7) becomes (0, 7), while large values pass unchanged.
TCell Clamped(TCell c) {
  return {std::max(c.X, 0), std::max(c.Y, 0)};
}

}  // namespace

TForeignNpc::TForeignNpc(int32_t Pick) : TBaseNpc(Pick) {
  Kind = kKindForeignNpc;
  Idle = 1;
  SpriteRow = 4;
  Action = 8;
}

void TForeignNpc::WalkTo(int32_t X, int32_t Y) {
  TargetX = X;
  TargetY = Y;
  Idle = 0;
  // A cell is 20 map units wide, so X 410 lies in cell 20. PlanPath replaces these when it has to
  // move the goal to a reachable cell.
  TargetCellX = X / 20;
  TargetCellY = Y / 20;
  PlanPath();
}

void TForeignNpc::PlanPath() {
  // Cleared before any early return, so that a refused walk leaves no old points for
  // MoveTowardTarget to follow.
  RouteLength = RouteIndex = 0;
  // Gives up the walk by making the current position the target.
  const auto stay = [this] {
    TargetX = MapX;
    TargetY = MapY;
  };
  TCell s = Clamped(TBasePlayer::CellOf(MapX, MapY));
  TCell g = Clamped(TBasePlayer::CellOf(TargetX, TargetY));
  const int32_t w = figure_canvas::ScreenWidth(), h = figure_canvas::ScreenHeight();
  // Measured from the view's centre to the target, not to the troop. With a width of 800 and ViewX
  // 1000 the centre is 1400, so targets from 601 to 2199 are walked to and others are jumped to.
  if (std::abs(TargetX - (ViewX() + w / 2)) >= w || std::abs(TargetY - (ViewY() + h / 2)) >= h) {
    // Far from the view nobody sees the walk: the troop is there at once.
    MapX = TargetX;
    MapY = TargetY;
    ScreenX = MapX - ViewX();
    ScreenY = MapY - ViewY();
    return;
  }
  // Keeps the start within the 81 by 81 grid centred on the goal that the tracer is given below.
  if (std::abs(s.X - g.X) > 40 || std::abs(s.Y - g.Y) > 40) return stay();
  // A start on a blocked cell is first pulled to a cell that the goal's flood reached.
  if (TBasePlayer::IsBlocked(s)) {
    TBasePlayer::FloodFrom(g, true, 1);
    TBasePlayer::PullToReached(s);
  }
  if (Map && MapLineClear(Map->Cells, s.X + 1, s.Y + 1, g.X + 1, g.Y + 1)) {
    const TCell a = TBasePlayer::CellPoint(s), b = TBasePlayer::CellPoint(g);
    // Point 1 is the start and point 2 the goal, the same layout as a traced route.
    RouteLength = 2;
    RoutePoints[1] = {a.X, a.Y};
    RoutePoints[2] = {b.X, b.Y};
    return;
  }
  // Flooding from the start shows what the troop can reach; the goal is pulled onto such a cell,
  // which may turn out to be the start itself.
  TBasePlayer::FloodFrom(s, true, 1);
  TBasePlayer::PullToReached(g);
  CellX = s.X;
  CellY = s.Y;
  TargetCellX = g.X;
  TargetCellY = g.Y;
  if (s == g) return stay();
  // The trace needs the flood to spread from the final goal, so the grid is filled again after
  // both ends are settled.
  TBasePlayer::FloodFrom(g, true, kNoLevelExcluded);
  if (TBasePlayer::GridAt(s) == TBasePlayer::kUnreached) return stay();
  // The goal sits at 41: a start 40 cells to its left gets 1, one 40 to its right 81. The range is
  // tested again because pulling may have moved either end.
  const TCell grid{s.X - g.X + 41, s.Y - g.Y + 41};
  if (grid.X < 1 || grid.X > 81 || grid.Y < 1 || grid.Y > 81) return stay();
  TBasePlayer& p = Planner();
  p.ClearRoute();
  p.TraceTurnPath(grid, g, true);
  // Repeats until no shortcut is found, with 101 passes as the ceiling.
  for (int i = 0; i < 101 && p.ShortcutRoute(g); ++i) {
  }
  if (p.RouteLength <= 1) return stay();
  RouteLength = p.RouteLength;
  for (int i = 1; i <= RouteLength; ++i) {
    // The planner's route is in cells, while the troop walks between map points.
    const TCell c = TBasePlayer::CellPoint({p.RoutePoints[size_t(i)][0], p.RoutePoints[size_t(i)][1]});
    RoutePoints[size_t(i)] = {c.X, c.Y};
  }
}

void TForeignNpc::MoveTowardTarget() {
  if (RouteIndex != RouteLength && RouteLength > 0) {
    const bool walking = RouteIndex > 0 && (MapX != TargetX || MapY != TargetY);
    if (!walking) {
      // The first step skips point 1, where the troop already stands. A route of 3 points runs 0,
      // 2, 3; once the index equals the length, the base method finishes the last leg alone.
      RouteIndex = RouteIndex == 0 ? 2 : RouteIndex + 1;
      if (RouteIndex <= RouteLength) {
        TargetX = RoutePoints[size_t(RouteIndex)][0];
        TargetY = RoutePoints[size_t(RouteIndex)][1];
        Idle = 0;
        SpriteRow = DirectionTo(MapX, MapY, TargetX, TargetY);
      }
    }
  }
  THuman::MoveTowardTarget();
}

void TForeignNpc::SnapToFreeCell() {
  TCell s = Clamped(TBasePlayer::CellOf(MapX, MapY));
  if (!TBasePlayer::IsBlocked(s) || !Player) return;
  int32_t px = 0, py = 0;
  if (!cs::SiegeHooks.RallyPoint || !cs::SiegeHooks.RallyPoint(Player->WarCityNo, px, py)) return;
  const int32_t dx = px - MapX, dy = py - MapY;
  // Brings a far rally point to 300 units from the troop on the same line. For dx 600 and dy 800,
  // r is about 1.333, along 180 and r * along 240. The 0.001 keeps dx 0 from dividing by zero.
  if (std::abs(dx) > 300 || std::abs(dy) > 300) {
    const double r = std::fabs(dy / (dx + 0.001));
    const double along = 300 / std::sqrt(r * r + 1);
    px = MapX + RoundEven(along) * (dx >= 0 ? 1 : -1);
    py = MapY + RoundEven(r * along) * (dy >= 0 ? 1 : -1);
    if (px < 1 || px > 65534 || py < 1 || py > 65534) return;
  }
  TBasePlayer::FloodFrom(TBasePlayer::CellOf(px, py), true, kNoLevelExcluded);
  TBasePlayer::PullToReached(s);
  const TCell c = TBasePlayer::CellPoint(s);
  // Target and position are set together so that the troop stands there instead of walking off.
  MapX = TargetX = c.X;
  MapY = TargetY = c.Y;
  ScreenX = MapX - ViewX();
  ScreenY = MapY - ViewY();
}

void THumManage::RevForeignNpcs(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t objects = Map ? Map->GroundObjectCount() : 0;
  // Records are 10 bytes: slot, look number (4 bytes, low 16 bits used), x, y and fight state. A
  // bad slot skips its record only.
  for (size_t at = 2; m.Has(at, 10); at += 10) {
    const uint8_t slot = m.U8(at);
    if (slot < 1 || slot > kForeign) continue;
    auto& f = ForeignNpcs[slot];
    // The reverse of DecodePick: slot 3 with 10 ground objects gives 2117. A figure already in the
    // slot is replaced.
    f = std::make_unique<TForeignNpc>(slot + objects + 2104);
    f->LoadNpcLook(static_cast<uint16_t>(m.I32(at + 1)));
    f->MapX = f->TargetX = m.U16(at + 5);
    f->MapY = f->TargetY = m.U16(at + 7);
    f->FightState = m.U8(at + 9);
    f->ScreenX = f->MapX - ViewX();
    f->ScreenY = f->MapY - ViewY();
    f->SnapToFreeCell();
  }
  RecountForeignNpcs();
}

void THumManage::RevForeignNpcMove(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t slot = m.U8(2);
  const uint16_t x = m.U16(3), y = m.U16(5);
  if (m.Short("41/21") || slot < 1 || slot > kForeign || !ForeignNpcs[slot]) return;
  ForeignNpcs[slot]->WalkTo(x, y);
}

void THumManage::RevForeignNpcGone(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t slot = m.U8(2);
  if (m.Short("41/22") || slot < 1 || slot > kForeign) return;
  ForeignNpcs[slot].reset();
  RecountForeignNpcs();
}

void THumManage::RecountForeignNpcs() {
  ForeignCount = 0;
  // Holds the highest filled slot, not the number of troops: slots 2 and 7 give 7.
  for (int i = kForeign; i >= 1; --i)
    if (ForeignNpcs[i]) {
      ForeignCount = i;
      return;
    }
}

void THumManage::WatchForeignNpcFightAt() {
  if (siege_questions::CursorMode() != 3) return;
  const TForeignNpc* f =
      ClickSlot >= 1 && ClickSlot <= kForeign ? ForeignNpcs[size_t(ClickSlot)].get() : nullptr;
  if (f && f->InFight()) cs::Call(cs::SiegeHooks.WatchForeignNpcFight, ClickSlot);
}

void THumManage::JoinForeignNpcFightAt() {
  if (siege_questions::CursorMode() != 4 || !Player) return;
  const TForeignNpc* f =
      ClickSlot >= 1 && ClickSlot <= kForeign ? ForeignNpcs[size_t(ClickSlot)].get() : nullptr;
  if (!f || !f->InFight()) return;
  // The distance is tested per axis, so 250 on both still counts as near.
  if (std::abs(f->MapX - Player->MapX) <= 250 && std::abs(f->MapY - Player->MapY) <= 250)
    cs::Call(cs::SiegeHooks.JoinForeignNpcFight, ClickSlot);
  else
    siege_questions::Box("距離太遠");
}
