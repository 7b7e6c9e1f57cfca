#pragma once
#include <cstdint>
#include <memory>

#include "map/MapCells.h"
#include "map/PathFinder.h"

// Plans the local player's long walks: a straight line when it is clear, else an A* cell path
// thinned to the points where the line of sight breaks. Created once at start-up.
class TMoveController {
 public:
  // Afterwards Waypoints holds the (clamped) start, the kept turning points and the destination,
  // or nothing when there is no route. Points are grid-frame pixels.
  void PlanRoute(int32_t StartX, int32_t StartY, int32_t DestX, int32_t DestY, const TMapCells& Cells,
                 int Columns, int Rows);
  // True when the digital line between the two points' cells meets a wall (exactly value 1; a
  // cell taken by a figure or of the second level does not stop the line).
  static bool LineBlocked(const rPathPoint& A, const rPathPoint& B, const TMapCells& Cells);

  TPathFinder PathFinder{200};
  TPath Waypoints;

 private:
  TPath found_;
};

inline std::unique_ptr<TMoveController> MoveController;
