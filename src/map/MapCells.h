#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The attribute grid of a map: 20 x 20-pixel cells, columns and rows counted from 1 up to 250,
// indexed column x 251 + row (index 0 of each is never used). 0 free, 1 obstacle, 2 ground of
// the second level; bit value 4 marks a cell taken by a blocking figure at run time.
constexpr int kMaxCells = 250;
constexpr int kGridStride = kMaxCells + 1;
using TMapCells = std::array<uint8_t, kGridStride * kGridStride>;

constexpr uint8_t kCellObstacle = 1;
constexpr uint8_t kCellTaken = 4;

// Every grid read goes through here: a cell outside columns and rows 1..250 reads as obstacle.
inline uint8_t GridCell(const TMapCells& Cells, int Column, int Row) {
  if (Column < 1 || Column > kMaxCells || Row < 1 || Row > kMaxCells) return kCellObstacle;
  return Cells[static_cast<size_t>(Column) * kGridStride + Row];
}

// Blocked for straight walking: an obstacle or a cell taken by a figure.
inline bool CellBlocked(uint8_t Cell) {
  return (Cell & (kCellObstacle | kCellTaken)) != 0;
}

// The thick straight-line test between two cells (1-based): every cell the line passes, taking
// both the cell below and above the exact line on the minor axis, must not be blocked.
bool MapLineClear(const TMapCells& Cells, int AX, int AY, int BX, int BY);
