/*
 * Turns a walk between two pixel points into a short list of waypoints. PlanRoute tries the thick
 * line test first and calls the path finder only when that fails; the points found are then
 * thinned by sight lines drawn from the last kept point. Those sight lines pass cells taken by a
 * figure, which the first test does not.
 */
#include "map/MoveController.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

int CellOfPixel(int32_t pixel) {
  return pixel / 20 + 1;
}

bool Wall(const TMapCells& Cells, int column, int row) {
  return GridCell(Cells, column, row) == kCellObstacle;
}

}  // namespace

bool TMoveController::LineBlocked(const rPathPoint& A, const rPathPoint& B, const TMapCells& Cells) {
  const int ax = CellOfPixel(A.X), ay = CellOfPixel(A.Y), bx = CellOfPixel(B.X), by = CellOfPixel(B.Y);
  if (ay == by) {
    for (int c = std::min(ax, bx); c <= std::max(ax, bx); ++c)
      if (Wall(Cells, c, ay)) return true;
    return false;
  }
  if (ax == bx) {
    for (int r = std::min(ay, by); r <= std::max(ay, by); ++r)
      if (Wall(Cells, ax, r)) return true;
    return false;
  }
  const bool columnsMajor = std::abs(by - ay) <= std::abs(bx - ax);
  int major0 = columnsMajor ? ax : ay, minor0 = columnsMajor ? ay : ax;
  int major1 = columnsMajor ? bx : by, minor1 = columnsMajor ? by : bx;
  if (major1 < major0) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  const int D = major1 - major0, d = std::abs(minor1 - minor0), minorStep = minor1 > minor0 ? 1 : -1;
  // Spreads the minor steps over the major axis: D 4 and d 2 give the minor offsets 0, 0, 1, 1, 2,
  // so the line ends on the last cell.
  int e = D, minor = minor0;
  for (int major = major0; major <= major1; ++major) {
    if (e >= 0) {
      e -= 2 * d;
    } else {
      e += 2 * D - 2 * d;
      minor += minorStep;
    }
    if (columnsMajor ? Wall(Cells, major, minor) : Wall(Cells, minor, major)) return true;
  }
  return false;
}

void TMoveController::PlanRoute(int32_t StartX, int32_t StartY, int32_t DestX, int32_t DestY,
                                const TMapCells& Cells, int Columns, int Rows) {
  StartX = std::max(0, std::min(StartX, Columns * 20 - 1));
  StartY = std::max(0, std::min(StartY, Rows * 20 - 1));
  Waypoints.Clear();
  found_.Clear();
  found_.Add(StartX, StartY);
  const rPathPoint dest{DestX, DestY};
  // On a clear line found_ holds the start alone, and the route becomes start and destination.
  if (!MapLineClear(Cells, CellOfPixel(StartX), CellOfPixel(StartY), CellOfPixel(DestX),
                    CellOfPixel(DestY)) &&
      !PathFinder.FindPath(DestX, DestY, StartX, StartY, Columns, Rows, Cells, found_))
    return;

  const int n = found_.Count();
  Waypoints.Add(found_.Point(1).X, found_.Point(1).Y);
  if (n > 1) {
    int anchor = 1;
    // i stands still when the anchor moves, so the same point is tested again from the new anchor.
    for (int i = 2; i <= n;) {
      // A blocked line to the very next point cannot be thinned; it is walked as planned.
      if (LineBlocked(found_.Point(anchor), found_.Point(i), Cells) && i - 1 > anchor) {
        Waypoints.Add(found_.Point(i - 1).X, found_.Point(i - 1).Y);
        anchor = i - 1;
      } else {
        ++i;
      }
    }
    // The last found point is kept only if the anchor cannot see the destination; the anchor is at
    // most n - 1 here, so point n is not yet in the list.
    if (LineBlocked(found_.Point(anchor), dest, Cells)) Waypoints.Add(found_.Point(n).X, found_.Point(n).Y);
  }
  Waypoints.Add(DestX, DestY);
}
