/*
 * Tests route planning on a cell map: the straight-line shortcut, the cell search behind it, and
 * the two line checks. Small maps are mostly written as rows of digits, turned into cells by
 * GridFromRows, which also reports their size. Plan then runs PlanRoute and hands back the
 * waypoints, where an empty list means no route. Most tests share one controller, while the line
 * checks and a small-radius finder are also called directly.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "map/MoveController.h"

namespace map_test {
namespace {

// Cells count from 1 and are 20 pixels wide, so Centre(1, 1) is (10, 10) and Centre(3, 2) is (50,
// 30).
rPathPoint Centre(int column, int row) {
  return {(column - 1) * 20 + 10, (row - 1) * 20 + 10};
}

// PlanRoute leaves its result in the controller's Waypoints. Returning the points by value lets a
// test keep one route while the same controller plans the next.
std::vector<rPathPoint> Plan(TMoveController& mc, rPathPoint start, rPathPoint dest, const TMapCells& cells,
                             int columns, int rows) {
  mc.PlanRoute(start.X, start.Y, dest.X, dest.Y, cells, columns, rows);
  return mc.Waypoints.Points();
}

std::string Show(const std::vector<rPathPoint>& points) {
  std::string s;
  for (const rPathPoint& p : points) s += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
  return s;
}

// One controller for the whole program, as at run time: every test also checks that searches
// leave nothing behind for the next one.
TMoveController& Controller() {
  static TMoveController mc;
  return mc;
}

// The route holds just the exact start and destination pixels, with no points between them.
TEST(PathFinderTest, AClearStraightLineIsTakenWithoutSearching) {
  // 229 cells apart: farther than any search reaches, so two points prove that none was made.
  TMapCells cells;
  cells.fill(0);
  const rPathPoint start = Centre(1, 5), dest = Centre(230, 5);
  EXPECT_EQ(Plan(Controller(), start, dest, cells, 250, 250), (std::vector<rPathPoint>{start, dest}));
}

// On the walled map the straight line is blocked, so the shortcut cannot answer. On the open map
// no wall interferes, and the destination alone rules the route out: pixel 5100 lies in cell 5100
// / 20 + 1 = 256.
TEST(PathFinderTest, FarDestinationsAndWallsGiveNoRoute) {
  TMapCells open;
  open.fill(0);
  TMapCells wall = open;
  // Cells are stored column by column: the column times the stride, plus the row. This fills
  // column 100 from row 1 to row 250, leaving no gap to walk through.
  for (int r = 1; r <= 250; ++r) wall[size_t(100) * kGridStride + r] = 1;
  struct Case {
    const char* what;
    // A reference, so the large grids are not copied into the table; both must outlive it.
    const TMapCells& cells;
    rPathPoint start, dest;
  } cases[] = {
      {"201 cells to the right, line blocked", wall, Centre(2, 5), Centre(203, 5)},
      {"a wall across the map", wall, Centre(90, 5), Centre(110, 5)},
      {"destination past column 250", open, Centre(245, 5), {5100, 90}},
      {"destination past row 250", open, Centre(5, 245), {90, 5100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Plan(Controller(), c.start, c.dest, c.cells, 250, 250).empty());
  }
}

// Either corner being second-level is enough to forbid the diagonal, even when the other one is
// free.
TEST(PathFinderTest, DiagonalStepsNeedTwoFreeCorners) {
  // From cell (2, 2) to cell (3, 3); the corners are (3, 2) and (2, 3).
  struct Case {
    const char* what;
    char first, second;
    bool diagonal;
  } cases[] = {
      {"two free corners", '0', '0', true},
      {"two obstacles", '1', '1', false},
      {"two second-level cells", '2', '2', false},
      {"one second-level cell", '0', '2', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string r2 = "00000", r3 = "00000";
    // String positions count from 0 and cells from 1: r2[2] is cell (3, 2) and r3[1] is cell (2,
    // 3).
    r2[2] = c.first;
    r3[1] = c.second;
    int columns, rows;
    const TMapCells cells = GridFromRows({"00000", r2, r3, "00000", "00000"}, &columns, &rows);
    TPath path;
    // The search must succeed first, because a failed one also leaves the path empty and would
    // pass for a direct diagonal. The rest of the grid is open, so a detour exists in each case.
    ASSERT_TRUE(Controller().PathFinder.FindPath(50, 50, 30, 30, columns, rows, cells, path));
    // A direct diagonal step leaves no turning point between the two cells.
    EXPECT_EQ(path.Count() == 0, c.diagonal) << Show(path.Points());
  }
}

// Walls fill both corners, (3, 2) and (2, 3), between start and destination.
TEST(PathFinderTest, TheRouteGoesAroundADiagonalSqueeze) {
  int columns, rows;
  const TMapCells cells = GridFromRows({"00000", "00100", "01000", "00000"}, &columns, &rows);
  const auto route = Plan(Controller(), Centre(2, 2), Centre(3, 3), cells, columns, rows);
  // Without at least one point between the ends, the loop below would check nothing.
  ASSERT_GE(route.size(), 3u);
  // Skips the first and last points, which are the start and destination themselves; neither may
  // turn up again in between.
  for (size_t i = 1; i + 1 < route.size(); ++i) {
    EXPECT_FALSE(route[i] == Centre(2, 2) || route[i] == Centre(3, 3)) << Show(route);
  }
}

// Rows 1 and 3 are solid wall, so there is no way round the taken cell at column 4.
TEST(PathFinderTest, TakenCellsStopTheSearchAndTheThickLineButNotLineOfSight) {
  for (char taken : {'4', '6'}) {
    SCOPED_TRACE(taken);
    int columns, rows;
    // A corridor along row 2 whose only way passes the taken cell.
    std::string corridor = "0000000";
    corridor[3] = taken;
    const TMapCells cells = GridFromRows({"1111111", corridor, "1111111"}, &columns, &rows);
    EXPECT_FALSE(MapLineClear(cells, 1, 2, 7, 2));
    // LineBlocked takes pixel points, while MapLineClear above takes cell numbers. The same row is
    // open to the first and closed to the second; the next check, along the wall in row 1, shows
    // that LineBlocked does stop at walls.
    EXPECT_FALSE(TMoveController::LineBlocked(Centre(1, 2), Centre(7, 2), cells));
    EXPECT_TRUE(TMoveController::LineBlocked(Centre(1, 1), Centre(7, 1), cells));
    EXPECT_TRUE(Plan(Controller(), Centre(1, 2), Centre(7, 2), cells, columns, rows).empty());
  }
}

// Row 2 is second-level from column 2 to column 6. The route goes straight down, along and down
// again, with waypoints only where it turns.
TEST(PathFinderTest, SecondLevelCorridorsTakeStraightStepsOnly) {
  int columns, rows;
  const TMapCells cells = GridFromRows({"0111111", "0222220", "1111110"}, &columns, &rows);
  const auto route = Plan(Controller(), Centre(1, 1), Centre(7, 3), cells, columns, rows);
  EXPECT_EQ(route, (std::vector<rPathPoint>{Centre(1, 1), Centre(1, 2), Centre(7, 2), Centre(7, 3)}));
}

// Pixels 25 and 35 both fall in cell 2, which is a taken cell here. The route still comes out as
// the two exact pixels, not as cell centres.
TEST(PathFinderTest, StartAndDestinationInOneCellWithTheLineBlocked) {
  int columns, rows;
  const TMapCells cells = GridFromRows({"000", "040", "000"}, &columns, &rows);
  const rPathPoint start{25, 25}, dest{35, 35};
  EXPECT_EQ(Plan(Controller(), start, dest, cells, columns, rows), (std::vector<rPathPoint>{start, dest}));
}

// Four columns by two rows span pixels 0 to 79 by 0 to 39, so (-30, 500) is pulled to (0, 39), and
// the route begins there.
TEST(PathFinderTest, TheStartIsClampedToTheGrid) {
  int columns, rows;
  const TMapCells cells = GridFromRows({"0000", "0000"}, &columns, &rows);
  const auto route = Plan(Controller(), {-30, 500}, Centre(4, 1), cells, columns, rows);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front(), (rPathPoint{0, 39}));
}

TEST(PathFinderTest, AFullOpenListEndsTheSearchWithNoRoute) {
  // Radius 3: an open list of 9 nodes. A corridor's frontier fits; an open field's does not.
  TPathFinder small(3);
  int columns, rows;
  const TMapCells field = GridFromRows(std::vector<std::string>(7, "0000000"), &columns, &rows);
  TPath path;
  // A leftover point put in on purpose: the failed search must clear the path, not just leave it
  // alone.
  path.Add(1, 1);
  EXPECT_FALSE(small.FindPath(70, 70, 10, 10, columns, rows, field, path));
  EXPECT_EQ(path.Count(), 0);
  // The same field and end points succeed with the shared controller's finder, so the failure
  // above comes from the small lists and not from the map.
  EXPECT_TRUE(Controller().PathFinder.FindPath(70, 70, 10, 10, columns, rows, field, path));
  const TMapCells corridor = GridFromRows({"0000", "1110", "0000"}, &columns, &rows);
  // The way from row 3 to row 1 leads round the wall through column 4. This also runs after the
  // failed search on the same finder, which must not spoil it.
  EXPECT_TRUE(small.FindPath(10, 50, 10, 10, columns, rows, corridor, path));
  EXPECT_TRUE(small.FindPath(10, 50, 10, 10, columns, rows, corridor, path)) << "the lists were reset";
}

// The first two cases run one line in both directions. Lines along rows 1 and 3 pass right beside
// the wall cell and stay clear, so neighbouring cells do not count.
TEST(PathFinderTest, LineOfSightFollowsTheDigitalLine) {
  int columns, rows;
  // A wall cell just off the exact line from (1, 1) to (5, 3).
  const TMapCells cells = GridFromRows({"00000", "00100", "00000"}, &columns, &rows);
  struct Case {
    int ax, ay, bx, by;
    bool blocked;
  } cases[] = {
      {1, 1, 5, 3, true}, {5, 3, 1, 1, true},  {1, 1, 5, 1, false}, {1, 2, 5, 2, true},
      {3, 1, 3, 3, true}, {1, 3, 5, 3, false}, {1, 1, 2, 3, false}, {1, 3, 5, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TMoveController::LineBlocked(Centre(c.ax, c.ay), Centre(c.bx, c.by), cells), c.blocked)
        << c.ax << "," << c.ay << " -> " << c.bx << "," << c.by;
  }
}

// The wall is cell (4, 3). From (1, 1) to (6, 4) the exact line is at row 1 + 3 * 3 / 5 = 2.8 in
// column 4, so rows 2 and 3 are both tested and the wall is hit. A line exactly along row 2 has no
// second cell beside it and stays clear.
TEST(PathFinderTest, TheThickLineTestsBothCellsBesideTheExactLine) {
  int columns, rows;
  const TMapCells cells = GridFromRows({"000000", "000000", "000100", "000000"}, &columns, &rows);
  struct Case {
    int ax, ay, bx, by;
    bool clear;
  } cases[] =
      {
          {1, 1, 6, 1, true},  {1, 3, 6, 3, false}, {1, 1, 6, 4, false},
          {6, 4, 1, 1, false}, {1, 2, 6, 2, true},  {4, 1, 4, 4, false},
          {1, 4, 3, 1, true},  {2, 1, 5, 4, false}, {0, 1, 3, 1, false},  // column 0 lies outside the grid
      };
  for (const Case& c : cases) {
    EXPECT_EQ(MapLineClear(cells, c.ax, c.ay, c.bx, c.by), c.clear)
        << c.ax << "," << c.ay << " -> " << c.bx << "," << c.by;
  }
}

// Guards the whole planner against unintended changes, since any shift in the waypoints changes
// the string. Rows 18 and 19 are crossed through second-level cells, and the only gap in row 24 is
// column 16. Segments need not follow the eight grid directions: the first goes from cell (15, 15)
// to cell (16, 25).
TEST(PathFinderTest, AFixedMazeGivesItsGoldenRoute) {
  const std::vector<std::string> maze = {
      "000000000000000000000000000000", "011111111111111111111111111110", "010000000000000000000000000010",
      "010111111111111111111111111010", "010100000000000000000000001010", "010101111111111111111111101010",
      "010101000000000000000000101010", "010101011111111111111110101010", "010101010000000000000010101010",
      "010101010111111111111010101010", "010101010100000000001010101010", "010101010101111111101010101010",
      "010101010101000000101010101010", "010101010101011110101010101010", "010101010101010000101010101010",
      "000000000000000000000000000000", "000000000000000000000000000000", "011111111112222222111111111110",
      "000000000012222222100000000000", "000000000000000000000000000000", "002200220022002200220022002200",
      "002200220022002200220022002200", "000000000000000000000000000000", "111111111111111011111111111111",
      "000000000000000000000000000000", "000000000000000000000000000000", "011110000011111000001111100000",
      "000010000000001000000000100000", "000010000000001000000000100000", "000000000000000000000000000000",
  };
  int columns, rows;
  const TMapCells cells = GridFromRows(maze, &columns, &rows);
  ASSERT_EQ(columns, 30);
  ASSERT_EQ(rows, 30);
  const auto route = Plan(Controller(), Centre(15, 15), Centre(3, 29), cells, columns, rows);
  // Checked by eye once: down through the gap in row 24, left along row 25, round the wall of
  // column 5 by row 30.
  EXPECT_EQ(Show(route), "(290,290)(310,490)(210,490)(110,590)(50,570)");
  // Planning again on the same controller must repeat the route point for point.
  const auto again = Plan(Controller(), Centre(15, 15), Centre(3, 29), cells, columns, rows);
  EXPECT_EQ(route, again);
}

}  // namespace
}  // namespace map_test
