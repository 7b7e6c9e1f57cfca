/*
 * Finds a cell path by A* run backwards: the root is the destination's cell and the goal the
 * start's, so following Parent from the goal gives the points in walking order. The nodes live in
 * a fixed window; the open heap and the closed list hold pointers to them and share HeapIndex,
 * which works because a node is in at most one of the two. Once the root is pushed, the search
 * resets both lists before it returns, as flags left set would make the next search trust old G
 * values.
 */
#include "map/PathFinder.h"

#include <algorithm>
#include <cstdlib>

void TPath::Add(int32_t X, int32_t Y) {
  if (count_ >= kMaxPoints) return;
  points_[static_cast<size_t>(count_++)] = {X, Y};
}

// ---- Open list -------------------------------------------------------------------------------

void TPriorityQueue::Place(int Index, Entry entry) {
  items_[static_cast<size_t>(Index)] = entry;
  // Every write to the heap goes through here, so HeapIndex stays the node's slot and Reach can
  // hand it to SiftUp.
  entry.Node->HeapIndex = Index;
}

bool TPriorityQueue::Push(TSearchNode* Node) {
  if (count_ >= static_cast<int>(items_.size())) return false;
  Node->InOpen = 1;
  Place(count_, {Node->F, Node});
  SiftUp(count_);
  ++count_;
  return true;
}

TSearchNode* TPriorityQueue::Pop() {
  if (count_ == 0) return nullptr;
  TSearchNode* top = items_[0].Node;
  top->InOpen = 0;
  --count_;
  if (count_ > 0) {
    // count_ is already lowered, so this is the last entry; it takes the root's place and sinks.
    Place(0, items_[static_cast<size_t>(count_)]);
    SiftDown(0);
  }
  return top;
}

// The node's F is read again: a lowered F comes here.
void TPriorityQueue::SiftUp(int Index) {
  TSearchNode* node = items_[static_cast<size_t>(Index)].Node;
  const Entry entry{node->F, node};
  while (Index > 0) {
    // Slots count from 0: the children of slot 1 are 3 and 4, and both lead back to 1.
    const int parent = (Index + 1) / 2 - 1;
    const Entry p = items_[static_cast<size_t>(parent)];
    if (!(entry.F < p.F)) break;
    Place(Index, p);
    Index = parent;
  }
  Place(Index, entry);
}

void TPriorityQueue::SiftDown(int Index) {
  const Entry entry = items_[static_cast<size_t>(Index)];
  const Entry* items = items_.data();
  for (;;) {
    int child = 2 * Index + 1;
    if (child >= count_) break;
    // Which child is smaller is a coin toss to the branch predictor: an add, not a jump.
    if (child + 1 < count_) child += items[child + 1].F < items[child].F;
    const Entry c = items[child];
    if (!(entry.F > c.F)) break;
    Place(Index, c);
    Index = child;
  }
  Place(Index, entry);
}

void TPriorityQueue::Reset() {
  for (int i = 0; i < count_; ++i) items_[static_cast<size_t>(i)].Node->InOpen = 0;
  count_ = 0;
}

// ---- Closed list -----------------------------------------------------------------------------

void TSearchNodeCollection::Add(TSearchNode* Node) {
  Node->InClosed = 1;
  Node->HeapIndex = count_;
  items_[static_cast<size_t>(count_++)] = Node;
}

void TSearchNodeCollection::Remove(TSearchNode* Node) {
  Node->InClosed = 0;
  const int at = Node->HeapIndex;
  TSearchNode* last = items_[static_cast<size_t>(--count_)];
  items_[static_cast<size_t>(at)] = last;
  last->HeapIndex = at;
}

void TSearchNodeCollection::Reset() {
  for (int i = 0; i < count_; ++i) items_[static_cast<size_t>(i)]->InClosed = 0;
  count_ = 0;
}

// ---- Search ----------------------------------------------------------------------------------

namespace {

constexpr int kStraightCost = 5;
constexpr int kDiagonalCost = 7;

bool Walkable(uint8_t cell) {
  // A cell taken by a figure has bit value 4 set and fails, also as 6 on second-level ground.
  return cell == 0 || cell == 2;
}

// 1 up, 2 down, 3 left, 4 right, 5 up-left, 6 up-right, 7 down-left, 8 down-right.
int StepDirection(const TSearchNode& from, const TSearchNode& to) {
  const int dx = to.Column - from.Column, dy = to.Row - from.Row;
  if (dx == 0) return dy < 0 ? 1 : 2;
  if (dy == 0) return dx < 0 ? 3 : 4;
  if (dx < 0) return dy < 0 ? 5 : 7;
  return dy < 0 ? 6 : 8;
}

}  // namespace

// side_ is declared ahead of the lists because their sizes need it. Radius 200 gives 401 x 401 =
// 160801 nodes; the closed list has room for them all, the open heap for 40000.
TPathFinder::TPathFinder(int32_t Radius)
    : Radius(Radius),
      side_(2 * Radius + 1),
      nodes_(static_cast<size_t>(side_) * static_cast<size_t>(side_)),
      open_(Radius * Radius),
      closed_(side_ * side_) {
  for (int i = 0; i < side_; ++i) {
    for (int j = 0; j < side_; ++j) {
      TSearchNode& n = NodeAt(i, j);
      n.Column = static_cast<int16_t>(i);
      n.Row = static_cast<int16_t>(j);
    }
  }
}

int32_t TPathFinder::Estimate(const TSearchNode& n) const {
  const int32_t dx = std::abs(n.Column - goalColumn_), dy = std::abs(n.Row - goalRow_);
  // Counts 10 for a straight and 14 for a diagonal step, twice the real costs, so the search
  // presses toward the goal and the route need not be the shortest. With dx 3 and dy 1 it gives
  // 34, where the steps cost 17.
  return 14 * std::min(dx, dy) + 10 * std::abs(dx - dy);
}

bool TPathFinder::FindPath(int32_t DestX, int32_t DestY, int32_t StartX, int32_t StartY, int Columns,
                           int Rows, const TMapCells& Cells, TPath& Path) {
  const int32_t rootColumn = DestX / 20 + 1, rootRow = DestY / 20 + 1;
  const int32_t goalColumn = StartX / 20 + 1, goalRow = StartY / 20 + 1;
  if (std::abs(rootColumn - goalColumn) > Radius || std::abs(rootRow - goalRow) > Radius) {
    Path.Clear();
    return false;
  }
  // Window column i stands for map column originColumn_ + i, which puts the destination at the
  // window's centre, column Radius.
  originColumn_ = rootColumn - Radius;
  originRow_ = rootRow - Radius;
  goalColumn_ = goalColumn - originColumn_;
  goalRow_ = goalRow - originRow_;

  TSearchNode& root = NodeAt(Radius, Radius);
  root.Parent = nullptr;
  root.G = 0;
  root.H = Estimate(root);
  root.F = root.H;
  open_.Push(&root);

  Outcome outcome = kNoRoute;
  while (TSearchNode* current = open_.Pop()) {
    if (current->Column == goalColumn_ && current->Row == goalRow_) {
      AddTurningPoints(*current, Path);
      outcome = kFound;
      break;
    }
    outcome = Expand(*current, Columns, Rows, Cells);
    if (outcome != kSearching) break;
    closed_.Add(current);
    // If the heap is empty now, no cell is left to try.
    outcome = kNoRoute;
  }
  open_.Reset();
  closed_.Reset();
  if (outcome != kFound) Path.Clear();
  return outcome == kFound;
}

TPathFinder::Outcome TPathFinder::Expand(TSearchNode& current, int Columns, int Rows,
                                         const TMapCells& Cells) {
  const int wc = current.Column, wr = current.Row;
  const int cx = originColumn_ + wc, cy = originRow_ + wr;
  if (cx < 0 || cy < 0) return kNoRoute;
  const int last = side_ - 1;
  // A step must stay inside both the window and the map, since NodeAt checks nothing.
  const bool up = wr > 0 && cy > 1, down = wr < last && cy < Rows;
  const bool left = wc > 0 && cx > 1, right = wc < last && cx < Columns;
  auto cell = [&](int x, int y) { return GridCell(Cells, x, y); };
  struct Step {
    bool inBounds;
    int dx, dy;
  };
  const Step straight[] = {{up, 0, -1}, {down, 0, 1}, {left, -1, 0}, {right, 1, 0}};
  for (const Step& s : straight) {
    if (s.inBounds && Walkable(cell(cx + s.dx, cy + s.dy)) &&
        !Reach(current, wc + s.dx, wr + s.dy, kStraightCost))
      return kNoRoute;
  }
  // A diagonal step may not cut past a corner that is anything but free ground.
  const Step diagonal[] = {
      {up && left, -1, -1}, {down && left, -1, 1}, {up && right, 1, -1}, {down && right, 1, 1}};
  for (const Step& s : diagonal) {
    if (!s.inBounds || !Walkable(cell(cx + s.dx, cy + s.dy))) continue;
    // Second-level ground may be walked on, yet as a corner it bars the diagonal too.
    if (cell(cx, cy + s.dy) != 0 || cell(cx + s.dx, cy) != 0) continue;
    if (!Reach(current, wc + s.dx, wr + s.dy, kDiagonalCost)) return kNoRoute;
  }
  return kSearching;
}

// False when the open list is full: the search then ends with no route.
bool TPathFinder::Reach(TSearchNode& current, int column, int row, int cost) {
  TSearchNode& n = NodeAt(column, row);
  const int32_t g = current.G + cost;
  if (n.InOpen) {
    if (g < n.G) {
      n.Parent = &current;
      n.G = g;
      n.F = n.H + g;
      open_.SiftUp(n.HeapIndex);
    }
    return true;
  }
  if (n.InClosed) {
    // Estimate can exceed the real cost, so a closed cell may later be reached more cheaply and
    // has to be opened again.
    if (g < n.G) {
      n.Parent = &current;
      n.G = g;
      n.F = n.H + g;
      // Removal comes first because it reads HeapIndex, which Push overwrites with a heap slot.
      closed_.Remove(&n);
      return open_.Push(&n);
    }
    return true;
  }
  n.Parent = &current;
  n.G = g;
  n.H = Estimate(n);
  n.F = n.H + g;
  return open_.Push(&n);
}

void TPathFinder::AddTurningPoints(const TSearchNode& goal, TPath& Path) const {
  // The start's and the destination's cells are left out, as PlanRoute adds those points itself.
  // Direction 0 matches no step, so the first cell after the start is added unless it is the
  // destination's; column 3 gives x = 50, the cell's middle.
  int previous = 0;
  for (const TSearchNode* n = goal.Parent; n && n->Parent; n = n->Parent) {
    const int direction = StepDirection(*n, *n->Parent);
    if (direction != previous) {
      const int column = originColumn_ + n->Column, row = originRow_ + n->Row;
      Path.Add((column - 1) * 20 + 10, (row - 1) * 20 + 10);
    }
    previous = direction;
  }
}
