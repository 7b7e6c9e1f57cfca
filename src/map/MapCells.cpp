/*
 * Walks the longer axis one cell at a time and tests the cells on both sides of the exact line.
 */
#include "map/MapCells.h"

#include <cmath>
#include <cstdlib>
#include <utility>

bool MapLineClear(const TMapCells& Cells, int AX, int AY, int BX, int BY) {
  const int dx = std::abs(AX - BX), dy = std::abs(AY - BY);
  // Both branches count columns upward from AX, so the left end must come first.
  if (BX < AX) {
    std::swap(AX, BX);
    std::swap(AY, BY);
  }
  auto clear = [&](int column, int row) { return !CellBlocked(GridCell(Cells, column, row)); };
  if (dx < dy) {
    const double step = dx / (dy + 0.01);
    const int sign = BY > AY ? 1 : -1;
    for (int k = 0; k <= dy; ++k) {
      const int row = AY + sign * k;
      if (!clear(AX + static_cast<int>(std::ceil(k * step)), row)) return false;
      if (!clear(AX + static_cast<int>(std::floor(k * step)), row)) return false;
    }
  } else {
    // The 0.01 avoids dividing by zero when both cells are the same. With dx 4 and dy 2, k = 2
    // gives 0.998 and tests row offsets 0 and 1.
    const double step = dy / (dx + 0.01);
    const int sign = BY > AY ? 1 : -1;
    for (int k = 0; k <= dx; ++k) {
      const int column = AX + k;
      if (!clear(column, AY + sign * static_cast<int>(std::ceil(k * step)))) return false;
      if (!clear(column, AY + sign * static_cast<int>(std::floor(k * step)))) return false;
    }
  }
  return true;
}
