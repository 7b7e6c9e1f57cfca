// Map NPC figures: patrols, wandering, the cell a standing NPC takes, and their timers.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "characters/MapNpcFigures.h"
#include "map/EventRecords.h"

namespace {

using characters_test::CharacterTest;

// Figures move by the test clock, so nothing happens between ticks unless a test advances it.
class MapNpcTest : public CharacterTest {
 protected:
  bool Taken(int32_t x, int32_t y) const { return (Map->CellAt(x, y) & kCellTaken) != 0; }
  // Ticks the figure until Count new targets were taken; returns their x, and counts the ticks
  // on which it moved further than a step.
  std::vector<int32_t> Targets(TMapNpc& npc, size_t count, int& jumps) {
    std::vector<int32_t> out;
    int32_t last = npc.TargetX;
    // The limit of 2000 ticks ends the loop for a figure that stops turning; the list then comes
    // out short and the comparison fails.
    for (int i = 0; i < 2000 && out.size() < count; ++i) {
      const int32_t x = npc.MapX;
      ticks += 20;
      npc.Tick();
      // At speed 2 a tick of 20 ms covers 40 px, so a change above 50 cannot be a walked step.
      if (std::abs(npc.MapX - x) > 50) ++jumps;
      if (npc.TargetX != last) out.push_back(last = npc.TargetX);
    }
    return out;
  }
  static void Route(TMapNpc& npc, std::vector<int32_t> xs) {
    npc.RouteLength = 0;
    // Route points count from 1, hence the increment before use; entry 0 stays unused.
    for (int32_t x : xs) npc.RoutePoints[size_t(++npc.RouteLength)] = {x, 100};
  }
};

TEST_F(MapNpcTest, PatrolsTurnOrJumpAtTheirEnd) {
  struct Case {
    uint8_t kind;
    std::vector<int32_t> targets;
    int jumps;
  } cases[] = {
      {2, {200, 300, 200, 100, 200, 300}, 0},  // back without standing on the end point twice
      {3, {200, 300, 200, 300}, 1},            // from the end straight to point 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TMapNpc npc(1801);
    npc.Mode = 4;
    npc.PatrolKind = c.kind;
    npc.Speed = 2;
    npc.PlaceAt(100, 100);
    Route(npc, {100, 200, 300});
    int jumps = 0;
    // Kind 2 turns at 300 and heads for 200, then 100. Kind 3 is set from 300 onto 100 at once,
    // one move of 200 px, so 100 does not show up as a target and 200 follows 300 again.
    EXPECT_EQ(Targets(npc, c.targets.size(), jumps), c.targets);
    EXPECT_EQ(jumps, c.jumps);
  }
}

TEST_F(MapNpcTest, AWanderRouteIsDrawnAnewAfterItsLastPoint) {
  TMapNpc npc(1801);
  npc.Mode = 3;
  npc.Speed = 5;
  npc.WanderRect = {400, 400, 100, 60};
  npc.PlaceAt(450, 430);
  npc.WanderRoute();
  // The length is fixed after the draw so that the number of points to count is known.
  npc.RouteLength = 30;
  int taken = 0;
  for (int i = 0; i < 5000; ++i) {
    const int32_t before = npc.RouteIndex;
    ticks += 20;
    npc.Tick();
    if (npc.RouteIndex != before && npc.RouteIndex != 0) ++taken;
    // Standing on point 30, the figure needs one more tick to draw the next route; the loop stops
    // right there, before walking on blurs the count.
    if (npc.RouteIndex == 30 && npc.MapX == npc.TargetX && npc.MapY == npc.TargetY) {
      ticks += 20;
      npc.Tick();
      break;
    }
  }
  EXPECT_EQ(taken, 29);  // points 2..30, then a new route from point 2
  EXPECT_EQ(npc.RouteIndex, 2);
  // The rectangle is left, top, width and height with open far edges: x runs from 400 to 499 and y
  // from 400 to 459.
  for (int i = 2; i <= 30; ++i) {
    EXPECT_GE(npc.RoutePoints[size_t(i)][0], 400);
    EXPECT_LT(npc.RoutePoints[size_t(i)][0], 500);
    EXPECT_GE(npc.RoutePoints[size_t(i)][1], 400);
    EXPECT_LT(npc.RoutePoints[size_t(i)][1], 460);
  }
}

TEST_F(MapNpcTest, AStandingNpcTakesItsCellOnlyWhereItStands) {
  TMapNpc npc(1801);
  npc.Speed = 1;
  npc.PlaceAt(100, 100);
  npc.Appear();
  EXPECT_TRUE(Taken(100, 100));
  npc.WalkTo(300, 100);
  // The cell is given up as soon as the walk is ordered, before the first tick.
  EXPECT_FALSE(Taken(100, 100));
  ticks += 20;
  npc.Tick();
  // One tick at speed 1 covers 20 of the 200 px, so the goal's cell must still be free. The 50
  // ticks below are more than enough to arrive.
  EXPECT_FALSE(Taken(300, 100));
  for (int i = 0; i < 50; ++i) {
    ticks += 20;
    npc.Tick();
  }
  EXPECT_EQ(npc.MapX, 300);
  EXPECT_TRUE(Taken(300, 100));
  EXPECT_FALSE(Taken(100, 100));
  // Hidden, it moves without touching any cell.
  npc.Vanish();
  EXPECT_FALSE(Taken(300, 100));
  npc.PlaceAt(40, 40);
  EXPECT_FALSE(Taken(40, 40));
  npc.Appear();
  EXPECT_TRUE(Taken(40, 40));
}

TEST_F(MapNpcTest, TheCellAStandingNpcTakesIsTheCellTheMapReadsAtItsPoint) {
  struct Case {
    // Cells are 20 px wide and count from 1, rounding up: x 40 gives column 2, 41 gives 3, and
    // 5000 gives 250.
    int32_t x, y, column, row;
  };
  // A point on a cell border counts to the cell before it; the centring offset moves the grid.
  const Case cases[] = {{40, 40, 2, 2}, {41, 40, 3, 2}, {39, 61, 2, 4}, {1, 1, 1, 1}, {5000, 20, 250, 1}};
  for (const int32_t offset : {0, 40}) {
    // The points below move by the same offset, so the expected column and row stay as they are.
    Map->CentreOffsetX = Map->CentreOffsetY = offset;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(offset) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
      Map->Cells.fill(0);
      TMapNpc npc(1801);
      npc.PlaceAt(c.x + offset, c.y + offset);
      npc.Appear();
      EXPECT_TRUE(Taken(c.x + offset, c.y + offset));
      EXPECT_EQ(Map->Cell(c.column, c.row) & kCellTaken, kCellTaken);
      npc.Vanish();
      // The whole grid must be back to 0, which would also reveal a second cell taken by mistake.
      EXPECT_EQ(std::count(Map->Cells.begin(), Map->Cells.end(), 0), std::ssize(Map->Cells));
    }
  }
  Map->CentreOffsetX = Map->CentreOffsetY = 0;
}

TEST_F(MapNpcTest, RespawnTimersBringBackOnlyRolesWithoutTriggerRange) {
  for (bool range : {false, true}) {
    SCOPED_TRACE(range);
    TMapNpc npc(1801);
    npc.RoleHasTriggerRange = range;
    npc.PlaceAt(200, 200);
    npc.HideForRespawn(1000);
    ticks += 5000;
    // The timers are checked while drawing, so passing time alone changes nothing.
    npc.DrawOnMap();
    // Without a trigger range the figure returns to mode 0 and takes its cell again; with one it
    // stays in mode 3 although the 1000 ms are long over.
    EXPECT_EQ(npc.HideMode, range ? 3 : 0);
    EXPECT_EQ(Taken(200, 200), !range);
    npc.VanishAfter(500);
    npc.DrawOnMap();
    EXPECT_EQ(npc.HideMode, 2);
    // Reaching exactly 500 ms is enough: mode 2, the wait, turns into mode 1 and the cell is
    // freed.
    ticks += 500;
    npc.DrawOnMap();
    EXPECT_EQ(npc.HideMode, 1);
    EXPECT_FALSE(Taken(200, 200));
  }
}

TEST_F(MapNpcTest, MapEntryPlacesFiguresAndTheirCells) {
  TMapNpcFigures figures;
  TRole wide;
  wide.NpcNo = 15166;
  wide.WalkMode = 1;
  wide.X = 200;
  wide.Y = 200;
  wide.Points.resize(1);
  TRole zoned = wide;
  zoned.NpcNo = 3;
  zoned.X = 600;
  zoned.RangeZone.Width = 40;
  TRole patrol = zoned;
  patrol.WalkMode = 4;
  patrol.Points = {{0, 0}, {5, 6}, {7, 6}};
  figures.Enter(1, wide, 0, 0);
  figures.Enter(2, zoned, 0, 0);
  TMapNpc& p = figures.Enter(3, patrol, 0, 0);
  EXPECT_EQ(HumManage->MapNpcCount, 3);
  EXPECT_EQ(HumManage->MapNpcs[1], figures.At(1));
  EXPECT_EQ(figures.At(1)->PickIndex, 1801);
  // Role 15166 takes more than its own cell: the nine points 20 px apart around it, and one
  // further below at y 240.
  for (int dx = -20; dx <= 20; dx += 20)
    for (int dy = -20; dy <= 20; dy += 20) EXPECT_TRUE(Taken(200 + dx, 200 + dy));
  EXPECT_TRUE(Taken(200, 240));
  EXPECT_FALSE(Taken(200, 260));
  EXPECT_FALSE(Taken(600, 200));  // a role with a walk-in area leaves its cell free
  // Of three points two become the route: the first entry is skipped. Cell 5, 6 becomes pixel 80,
  // 100, that is (5 - 1) x 20 and (6 - 1) x 20.
  EXPECT_EQ(p.RouteLength, 2);
  EXPECT_EQ(p.RoutePoints[1], (std::array<int32_t, 2>{80, 100}));
  figures.Clear();
  EXPECT_EQ(HumManage->MapNpcCount, 0);
  // The manager holds plain pointers, so clearing must empty its slots or they would point to
  // figures that are gone.
  EXPECT_EQ(HumManage->MapNpcs[1], nullptr);
}

}  // namespace
