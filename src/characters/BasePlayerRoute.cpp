/*
 * Plans walking routes over 20-pixel cells and leads a figure and its followers along them.
 * PlanPathTo floods a distance grid from the goal, traces it downhill from the start, cuts corners
 * and stores map points; goals more than 40 cells away go to MoveController instead.
 * MoveTowardTarget then hands the points one after another to TargetX and TargetY, and sends
 * generals or party members to points of FollowTrail, which Tick records. The grid and its origin
 * are static and shared by all figures, so a flood is valid only until the next one.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "map/MoveController.h"

namespace cs = character_seams;
using TCell = TBasePlayer::TCell;

// Indexed by X first. The flood's origin lies at 41, 41 and 40 cells fit on either side, so cells
// 1 to 81 are used and row and column 0 stay unreached.
TBasePlayer::TDistanceGrid TBasePlayer::PathDistanceGrid{};
TCell TBasePlayer::FloodOrigin{};

namespace {

int32_t OffsetX() {
  return Map ? Map->CentreOffsetX : 0;
}
int32_t OffsetY() {
  return Map ? Map->CentreOffsetY : 0;
}
// Truncating division, as the planner's cells are counted.
int32_t Div20(int32_t v) {
  // Rounds toward zero, so offsets from -19 to 19 all fall into cell 0.
  return v / 20;
}
TCell ToGrid(TCell c) {
  return {c.X - TBasePlayer::FloodOrigin.X + 41, c.Y - TBasePlayer::FloodOrigin.Y + 41};
}
TCell FromGrid(TCell g) {
  return {g.X + TBasePlayer::FloodOrigin.X - 41, g.Y + TBasePlayer::FloodOrigin.Y - 41};
}
bool InGrid(TCell g) {
  return g.X >= 1 && g.X <= 81 && g.Y >= 1 && g.Y <= 81;
}
uint8_t Grid(TCell g) {
  if (g.X < 0 || g.X > 81 || g.Y < 0 || g.Y > 81) return TBasePlayer::kUnreached;
  return TBasePlayer::PathDistanceGrid[size_t(g.X)][size_t(g.Y)];
}

// The thick line from A toward B: k = 0 at A; for each step the ceiling cell, then the floor cell.
template <class Visit>
bool WalkLine(TCell a, TCell b, Visit visit) {
  // Steps along the longer axis and visits two cells wherever the line passes between them, so a
  // route cannot squeeze through a diagonal gap. The 0.01 prevents division by zero when both ends
  // are equal. From (0,0) to (4,2) the step is about 0.499: k = 1 visits (1,1) and (1,0), k = 4
  // visits (4,2) and (4,1). A visitor returning true ends the walk.
  const int dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
  const int sx = b.X >= a.X ? 1 : -1, sy = b.Y >= a.Y ? 1 : -1;
  if (dx < dy) {
    const double step = dx / (dy + 0.01);
    for (int k = 0; k <= dy; ++k) {
      const int y = a.Y + sy * k;
      if (visit(TCell{a.X + sx * int(std::ceil(k * step)), y})) return true;
      if (visit(TCell{a.X + sx * int(std::floor(k * step)), y})) return true;
    }
  } else {
    const double step = dy / (dx + 0.01);
    for (int k = 0; k <= dx; ++k) {
      const int x = a.X + sx * k;
      if (visit(TCell{x, a.Y + sy * int(std::ceil(k * step))})) return true;
      if (visit(TCell{x, a.Y + sy * int(std::floor(k * step))})) return true;
    }
  }
  return false;
}

}  // namespace

TCell TBasePlayer::CellOf(int32_t X, int32_t Y) {
  return {Div20(X - OffsetX()), Div20(Y - OffsetY())};
}

// Gives a point inside the cell rather than its corner, so CellOf leads back to the same cell:
// with no offset, cell (3,4) becomes (62,95), which divides back to (3,4).
TCell TBasePlayer::CellPoint(TCell c) {
  return {c.X * 20 + OffsetX() + 2, c.Y * 20 + OffsetY() + 15};
}

uint8_t TBasePlayer::CellByte(TCell c) {
  // Planner cells count from 0 and map cells from 1. Without a map everything is an obstacle.
  return Map ? GridCell(Map->Cells, c.X + 1, c.Y + 1) : kCellObstacle;
}

uint8_t TBasePlayer::GridAt(TCell c) {
  return Grid(ToGrid(c));
}

// Fills the grid with step counts from Origin over the cells that admit accepts, four directions
// only. ScreenOnly restricts it to cells in view.
void TBasePlayer::FloodFrom(TCell Origin, bool ScreenOnly, int ExcludedLevel) {
  for (auto& column : PathDistanceGrid) column.fill(kUnreached);
  FloodOrigin = Origin;
  const int32_t vx = Map ? Map->ViewX : 0, vy = Map ? Map->ViewY : 0;
  const int32_t w = figure_canvas::ScreenWidth(), h = figure_canvas::ScreenHeight();
  const auto admit = [&](TCell c) {
    if (ScreenOnly && (c.X < vx / 20 || c.X > (vx + w) / 20 || c.Y < vy / 20 || c.Y > (vy + h) / 20))
      return false;
    if (c.X < 0 || c.X > 250 || c.Y < 0 || c.Y > 250) return false;
    if (std::abs(c.X - Origin.X) > 40 || std::abs(c.Y - Origin.Y) > 40) return false;
    const uint8_t a = CellByte(c);
    // Bits 1 and 4 always block. An ExcludedLevel of 1 therefore shuts out nothing more, while 2
    // also shuts out cells with bit 2.
    return (a & 5) == 0 && (a & 3) != ExcludedLevel;
  };
  // Breadth first: the same shortest step counts as the recursive fill, without its depth.
  std::array<TCell, 81 * 81> queue;
  size_t head = 0, tail = 0;
  // A blocked origin leaves the whole grid unreached, the centre included; callers see this as no
  // route.
  if (!admit(Origin)) return;
  PathDistanceGrid[41][41] = 0;
  queue[tail++] = Origin;
  while (head < tail) {
    const TCell c = queue[head++];
    const uint8_t n = static_cast<uint8_t>(GridAt(c) + 1);
    // Stops before a count could equal the unreached mark, which would make a reached cell look
    // unreached.
    if (n >= kUnreached) continue;
    for (const TCell d : {TCell{0, -1}, TCell{0, 1}, TCell{-1, 0}, TCell{1, 0}}) {
      const TCell next{c.X + d.X, c.Y + d.Y};
      const TCell g = ToGrid(next);
      // Breadth-first order makes the first count written the smallest, so a cell enters the queue
      // once and 81 * 81 places are enough.
      if (!InGrid(g) || Grid(g) <= n || !admit(next)) continue;
      PathDistanceGrid[size_t(g.X)][size_t(g.Y)] = n;
      queue[tail++] = next;
    }
  }
}

// Moves a cell that the last flood missed to the first reached cell on the line toward the flood's
// origin. If the line meets none, To is unchanged.
void TBasePlayer::PullToReached(TCell& To) {
  TCell found = To;
  const bool hit = WalkLine(ToGrid(To), TCell{41, 41}, [&](TCell g) {
    if (Grid(g) == kUnreached) return false;
    found = FromGrid(g);
    return true;
  });
  if (hit) To = found;
}

bool TBasePlayer::GridLineClear(TCell A, TCell B) {
  // Ceiling and floor cells are visited unevenly, so a fixed left-to-right order gives the same
  // answer whichever end is passed first.
  if (B.X < A.X) std::swap(A, B);
  return !WalkLine(A, B, [](TCell g) { return Grid(g) == kUnreached; });
}

void TBasePlayer::AddRoutePoint(int32_t X, int32_t Y) {
  // Points past the limit are dropped silently. Points are numbered from 1.
  if (RouteLength >= kRouteMax) return;
  ++RouteLength;
  RoutePoints[size_t(RouteLength)] = {X, Y};
}

void TBasePlayer::ClearRoute() {
  RouteLength = RouteIndex = 0;
  RoutePoints = {};
}

// Needs the grid flooded from Goal, so that the counts fall to 0 there. Start is a grid cell,
// while the stored points are planner cells.
void TBasePlayer::TraceTurnPath(TCell Start, TCell Goal, bool Random) {
  // Directions: 1 +x, 2 -x, 3 +y, 4 -y; each excludes its opposite.
  static constexpr TCell kStep[5] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  static constexpr int kOpposite[5] = {0, 2, 1, 4, 3};
  int dir = 0;
  TCell at = Start;
  for (int guard = 0; guard < 82 * 82; ++guard) {
    if (Grid(at) == 0) {
      AddRoutePoint(at.X + Goal.X - 41, at.Y + Goal.Y - 41);
      return;
    }
    uint8_t value[5] = {kUnreached, kUnreached, kUnreached, kUnreached, kUnreached};
    for (int d = 1; d <= 4; ++d) {
      const TCell n{at.X + kStep[d].X, at.Y + kStep[d].Y};
      // Going straight back is never considered.
      if (dir == kOpposite[d] || !InGrid(n)) continue;
      value[d] = Grid(n);
    }
    int candidates[4], count = 0;
    for (int d = 1; d <= 4; ++d) {
      if (value[d] == kUnreached) continue;
      bool least = true;
      for (int o = 1; o <= 4; ++o)
        if (o != d && value[d] > value[o]) least = false;
      // Keeps the directions that share the smallest count, so ties leave several equally short
      // ways.
      if (least) candidates[count++] = d;
    }
    if (count == 0) return;
    int taken = candidates[0];
    // Random picks among the ties, so equal walks can take different ways; otherwise a tie prefers
    // turning to going straight on.
    if (Random) {
      taken = candidates[cs::Clocks.Random ? cs::Clocks.Random(count) : std::rand() % count];
    } else if (count > 1 && dir != 0) {
      for (int i = 0; i < count; ++i)
        if (candidates[i] != dir) {
          taken = candidates[i];
          break;
        }
    }
    // Only turns are stored, with the start as the first because dir is still 0: a straight run of
    // ten cells yields just its two ends.
    if (taken != dir) AddRoutePoint(at.X + Goal.X - 41, at.Y + Goal.Y - 41);
    dir = taken;
    at = {at.X + kStep[dir].X, at.Y + kStep[dir].Y};
  }
}

// Makes one cut per call and reports it, so the caller repeats until nothing is cut. It tests
// lines on the grid, which must still be the flood from Goal.
bool TBasePlayer::ShortcutRoute(TCell Goal) {
  if (RouteLength <= 3) return false;
  const auto grid = [&](int i) {
    return TCell{RoutePoints[size_t(i)][0] - Goal.X + 41, RoutePoints[size_t(i)][1] - Goal.Y + 41};
  };
  for (int i = 1; i <= RouteLength - 2; ++i)
    for (int j = RouteLength; j >= i + 2; --j) {
      // The direct line from start to goal was already tried on the map before the trace.
      if (i == 1 && j == RouteLength) continue;
      if (!GridLineClear(grid(i), grid(j))) continue;
      // Joining points 1 and 4 of 6 removes 2: points 4 to 6 move to 2 to 4 and the length becomes
      // 4.
      const int removed = j - i - 1;
      for (int k = j; k <= RouteLength; ++k) RoutePoints[size_t(k - removed)] = RoutePoints[size_t(k)];
      RouteLength -= removed;
      return true;
    }
  return false;
}

void TBasePlayer::SetWalkTarget(int32_t X, int32_t Y) {
  TargetX = X;
  TargetY = Y;
  Idle = 0;
}

void TBasePlayer::PlanPathTo() {
  EndPose();
  RouteLength = RouteIndex = 0;
  TCell s = CellOf(MapX, MapY);
  TCell g = CellOf(TargetX, TargetY);
  g.X = std::max(g.X, 0);
  g.Y = std::max(g.Y, 0);
  // Aiming at the own position makes the figure stay where it is.
  const auto noRoute = [&] {
    TargetX = MapX;
    TargetY = MapY;
  };
  // Beyond 40 cells the goal would lie outside the grid.
  if (std::abs(s.X - g.X) > 40 || std::abs(s.Y - g.Y) > 40) return PlanLongPath(TargetX, TargetY);
  if (IsBlocked(s)) {
    // A figure standing on a blocked cell plans from the nearest reached cell on the line to its
    // goal.
    FloodFrom(g, false, 1);
    PullToReached(s);
  }
  if (Map && MapLineClear(Map->Cells, s.X + 1, s.Y + 1, g.X + 1, g.Y + 1)) {
    const TCell a = CellPoint(s), b = CellPoint(g);
    AddRoutePoint(a.X, a.Y);
    AddRoutePoint(b.X, b.Y);
    return;
  }
  // Two floods are needed: from the start, to pull an unreachable goal to a cell that can be
  // reached, then from that goal, so that the trace can run downhill. The second must come last
  // because it overwrites the first.
  FloodFrom(s, false, 1);
  PullToReached(g);
  if (s == g) return noRoute();
  FloodFrom(g, false, 1);
  if (GridAt(s) == kUnreached) return noRoute();
  if (!InGrid(ToGrid(s))) return;
  TraceTurnPath(ToGrid(s), g, true);
  for (int i = 0; i < 101 && ShortcutRoute(g); ++i) {
  }
  // Converted to map points only now, since tracing and cutting work on cells.
  for (int i = 1; i <= RouteLength; ++i) {
    const TCell p = CellPoint({RoutePoints[size_t(i)][0], RoutePoints[size_t(i)][1]});
    RoutePoints[size_t(i)] = {p.X, p.Y};
  }
}

void TBasePlayer::PlanLongPath(int32_t X, int32_t Y) {
  // A local player who follows a leader plans nothing here; LeadMembers supplies the route.
  if (Kind == kKindLocalPlayer && PartyRole == 2) return;
  if (!Map || !MoveController || X > Map->MapWidth || Y > Map->MapHeight) return;
  const TCell goal = CellOf(X, Y), here = CellOf(MapX, MapY);
  if (goal.X < 0 || goal.Y < 0) return;
  TCell start = here;
  // An obstacle at either end moves onto the first free cell of the line toward the other end.
  if (CellByte(start) & kCellObstacle) {
    int32_t bx = goal.X + 1, by = goal.Y + 1;
    if (!FirstFreeCellOnLine(start.X + 1, start.Y + 1, bx, by)) return;
    start = {bx, by};
  }
  // MoveController works without the centre offset, which is added back to its waypoints below.
  TCell goalPoint{X - OffsetX(), Y - OffsetY()};
  if (CellByte(goal) & kCellObstacle) {
    int32_t bx = here.X + 1, by = here.Y + 1;
    if (!FirstFreeCellOnLine(goal.X + 1, goal.Y + 1, bx, by)) return;
    goalPoint = {bx * 20, by * 20};
  }
  const TCell s = CellPoint(start);
  MoveController->PlanRoute(s.X - OffsetX(), s.Y - OffsetY(), goalPoint.X, goalPoint.Y, Map->Cells,
                            Map->Columns, Map->Rows);
  const TPath& path = MoveController->Waypoints;
  if (path.Count() == 0) return;
  // Comes after the empty-path test, so a failed plan does not wipe the stored points. Point 1
  // stays zero, because walking starts at point 2.
  ClearRoute();
  RouteLength = std::min(path.Count(), kRouteMax);
  for (int k = 2; k <= RouteLength; ++k)
    RoutePoints[size_t(k)] = {path.Point(k).X + OffsetX() + 2, path.Point(k).Y + OffsetY() + 15};
}

namespace {

// A moving leader sends each party member to its point of the follow trail.
void LeadMembers(TBasePlayer& Leader) {
  const int count = std::min<int>(Leader.TeamMemberCount, 4);
  for (int k = 1; k <= count; ++k) {
    const auto [id, slot] = Leader.TeamMembers[size_t(k)];
    TBasePlayer* member = nullptr;
    if (Player && id == Player->Id)
      member = Player.get();
    else if (HumManage && slot >= 1 && slot <= THumManage::kPlayers)
      member = HumManage->Players[size_t(slot)].get();
    if (!member || member == &Leader) continue;
    // Index 0 makes the member's next MoveTowardTarget take point 2, so the route is renewed while
    // the leader walks.
    member->RouteIndex = 0;
    member->RouteLength = 2;
    member->RoutePoints[2] = Leader.FollowTrail[size_t(k)];
  }
}

}  // namespace

void TBasePlayer::MoveTowardTarget() {
  if (RouteIndex != RouteLength && RouteLength > 0) {
    bool next = false;
    if (RouteIndex == 0) {
      // Point 1 is where the route began, so walking starts with point 2. Later points follow only
      // once the current target is reached exactly.
      RouteIndex = 2;
      next = true;
    } else if (MapX == TargetX && MapY == TargetY) {
      ++RouteIndex;
      next = true;
    }
    if (next && RouteIndex <= RouteLength) {
      TargetX = RoutePoints[size_t(RouteIndex)][0];
      TargetY = RoutePoints[size_t(RouteIndex)][1];
      Idle = 0;
      SpriteRow =
          static_cast<uint8_t>(SpriteRowAction(SpriteRow) + DirectionTo(MapX, MapY, TargetX, TargetY));
    }
  }
  // Followers get their points before the figure itself moves. A party leader sends members only
  // while walking.
  if (PartyRole == 0)
    LeadGenerals();
  else if (PartyRole == 1 && !Idle)
    LeadMembers(*this);
  THuman::MoveTowardTarget();
}

void TPlayers::MoveTowardTarget() {
  // Once a lone player's route is done and the figure idles, its stored standing row returns,
  // reset to 0 if its action is 0.
  if (RouteIndex == RouteLength && Idle && PartyRole == 0) {
    if (SpriteRowAction(StandRow) == 0) StandRow = 0;
    SpriteRow = StandRow;
  }
  TBasePlayer::MoveTowardTarget();
}

void TBasePlayer::LeadGenerals() {
  int sent = 0;
  for (int n = 1; n <= 4; ++n) {
    TFollowNpc* g = Generals[size_t(n)].get();
    if (!g || g->Id == 0) continue;
    if (CellAttr == 2) {
      g->MapX = MapX;
      g->MapY = MapY;
      continue;
    }
    // Counts filled slots only, so generals in slots 2 and 4 take trail points 1 and 2 without a
    // gap. On cells with attribute 2 they stand on the player instead.
    ++sent;
    g->RouteIndex = 0;
    g->RouteLength = 2;
    g->RoutePoints[2] = FollowTrail[size_t(sent)];
  }
}

void TBasePlayer::Tick() {
  THuman::Tick();
  const int32_t dTarget = std::abs(TargetX - MapX) + std::abs(TargetY - MapY);
  const int32_t dTrail = std::abs(FollowTrail[1][0] - MapX) + std::abs(FollowTrail[1][1] - MapY);
  if (dTarget < 160 && dTrail < 160) return;
  // Squared in 64 bits, so long distances cannot overflow. Within 40 pixels of the target no point
  // is recorded.
  const int64_t ex = TargetX - MapX, ey = TargetY - MapY;
  if (ex * ex + ey * ey < 1600) return;
  // A point is added only after moving more than 80 pixels along either axis from the newest one:
  // 90 to the right counts, 80 does not.
  if (std::abs(FollowTrail[1][0] - MapX) <= 80 && std::abs(FollowTrail[1][1] - MapY) <= 80) return;
  // Shifts from the oldest end, so no point is overwritten before it is copied.
  for (int i = 4; i >= 2; --i) FollowTrail[size_t(i)] = FollowTrail[size_t(i - 1)];
  FollowTrail[1] = {MapX, MapY};
}

void TBasePlayer::SetMapPos(int32_t X, int32_t Y) {
  ScreenX = X - (Map ? Map->ViewX : 0);
  ScreenY = Y - (Map ? Map->ViewY : 0);
  // Target and position are set together, or the figure would walk back toward its old target.
  MapX = TargetX = X;
  MapY = TargetY = Y;
  SpriteRow = 12;
  Idle = 1;
  ForgetSentTarget();
}

void TBasePlayer::PlaceGeneralsAround(int32_t X, int32_t Y) {
  SetAction(8);
  CellAttr = Map ? Map->CellAt(X, Y) : 0;
  const auto random = [](int32_t n) { return cs::Clocks.Random ? cs::Clocks.Random(n) : std::rand() % n; };
  // Scatters the whole trail near the new place, so no follower is sent back to points from before
  // the move.
  for (auto& p : FollowTrail) p = {X + random(30), Y + random(30)};
  for (int k = 1; k <= 4; ++k) {
    TFollowNpc* g = Generals[size_t(k)].get();
    if (!g) continue;
    const auto& p = FollowTrail[size_t(k)];
    g->MapX = g->TargetX = p[0];
    g->MapY = g->TargetY = p[1];
    g->RoutePoints[2] = p;
    g->Speed = Speed;
    g->SpriteRow = SpriteRow;
    g->RouteIndex = 0;
  }
}
