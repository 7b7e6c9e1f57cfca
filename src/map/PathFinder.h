#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "map/MapCells.h"

// A point in grid-frame pixels (cell column c covers x = 20(c - 1) .. 20c - 1).
struct rPathPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const rPathPoint&) const = default;
};

// A list of at most 200 points; further points are dropped.
class TPath {
 public:
  static constexpr int kMaxPoints = 200;
  void Add(int32_t X, int32_t Y);
  void Clear() { count_ = 0; }
  int Count() const { return count_; }
  // 1-based, as the route code counts them.
  const rPathPoint& Point(int Index) const { return points_[static_cast<size_t>(Index - 1)]; }
  std::vector<rPathPoint> Points() const { return {points_.begin(), points_.begin() + count_}; }

 private:
  std::array<rPathPoint, kMaxPoints> points_{};
  int count_ = 0;
};

// One cell of the search window. Fields survive between searches; only the list flags are reset.
struct TSearchNode {
  TSearchNode* Parent = nullptr;
  int16_t Column = 0;  // window coordinates, fixed at creation
  int16_t Row = 0;
  int32_t G = 0;
  int32_t H = 0;
  int32_t F = 0;
  int32_t HeapIndex = 0;  // position in the open heap or the closed list
  uint8_t InOpen = 0;
  uint8_t InClosed = 0;
};

// The open list: a binary min-heap on F of fixed capacity. Equal F never swaps, which fixes the
// order in which equal nodes are expanded.
class TPriorityQueue {
 public:
  explicit TPriorityQueue(int Capacity) : items_(static_cast<size_t>(Capacity)) {}
  // False (nothing pushed) when the heap is full.
  bool Push(TSearchNode* Node);
  TSearchNode* Pop();
  void SiftUp(int Index);
  void SiftDown(int Index);
  int Count() const { return count_; }
  // Clears InOpen of every node left and empties the heap.
  void Reset();

 private:
  // The key is kept beside the node so that sifting reads no node.
  struct Entry {
    int32_t F;
    TSearchNode* Node;
  };
  void Place(int Index, Entry entry);
  std::vector<Entry> items_;
  int count_ = 0;
};

// The closed list, in no order.
class TSearchNodeCollection {
 public:
  explicit TSearchNodeCollection(int Capacity) : items_(static_cast<size_t>(Capacity)) {}
  void Add(TSearchNode* Node);
  void Remove(TSearchNode* Node);
  int Count() const { return count_; }
  void Reset();

 private:
  std::vector<TSearchNode*> items_;
  int count_ = 0;
};

// A* over the attribute grid inside a window of (2 Radius + 1)^2 cells around the destination.
// The window is created once; a search allocates nothing.
class TPathFinder {
 public:
  explicit TPathFinder(int32_t Radius = 200);

  // Searches from the destination's cell to the start's cell and appends the cell path's turning
  // points in walking order (start side first). False, Path cleared, when there is no route.
  bool FindPath(int32_t DestX, int32_t DestY, int32_t StartX, int32_t StartY, int Columns, int Rows,
                const TMapCells& Cells, TPath& Path);

  const int32_t Radius;

 private:
  enum Outcome { kSearching, kFound, kNoRoute };
  TSearchNode& NodeAt(int column, int row) {
    return nodes_[static_cast<size_t>(column) * static_cast<size_t>(side_) + static_cast<size_t>(row)];
  }
  int32_t Estimate(const TSearchNode& n) const;
  Outcome Expand(TSearchNode& current, int Columns, int Rows, const TMapCells& Cells);
  bool Reach(TSearchNode& current, int column, int row, int cost);
  void AddTurningPoints(const TSearchNode& goal, TPath& Path) const;

  int32_t side_;
  std::vector<TSearchNode> nodes_;
  TPriorityQueue open_;
  TSearchNodeCollection closed_;
  int32_t originColumn_ = 0;
  int32_t originRow_ = 0;
  int32_t goalColumn_ = 0;  // window coordinates
  int32_t goalRow_ = 0;
};
