// The map: one 1024 x 768 frame of a three-layer map at a moving view origin, against a plain
// copy of a full frame; A* route planning across a maze, against a plain breadth-first fill of
// the same grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "map/Map.h"
#include "map/MoveController.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "support/JpegFixtures.h"

namespace {

// Measures drawing and path finding, each next to a simpler baseline on the same workload. The two
// drawing benchmarks write into a Screen of this size; the three searches share one maze and the
// same start and goal cells, so their times compare directly. Fixtures are built before each timed
// loop, leaving only the repeated work inside it. Map drawing goes through the global picture
// store, which must point at the Screen before the first draw.
constexpr int kW = 1024;
constexpr int kH = 768;

// The surface borrows the vector's storage, so a copied Screen would still point at the original's
// pixels. Pitch counts bytes: 1024 pixels of 2 bytes give 2048.
struct Screen {
  Screen() : pixels(size_t(kW) * kH, 0) {
    surface.Width = kW;
    surface.Height = kH;
    surface.Pitch = kW * 2;
    surface.Pixels = pixels.data();
  }
  std::vector<uint16_t> pixels;
  rSurface16 surface;
};

void BM_DrawMapFrame(benchmark::State& state) {
  ScreenWidth = kW;
  ScreenHeight = kH;
  Screen screen;
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, "/nonexistent/");
  Se_CachePicDB->SetTargetDraw(&screen.surface);
  Se_CachePicDB->SetTargetBuffer(screen.pixels.data());
  // 3008 x 2048 is the 3000 x 2000 map rounded up to whole 64-pixel tiles, 47 by 32.
  Se_CachePicDB->LoadJpgFromStream(pictures_test::GradientJpeg(3008, 2048), "1");
  Se_CachePicDB->LoadJpgFromStream(pictures_test::GradientJpeg(640, 448), "2");
  Se_CachePicDB->LoadJpgFromStream(pictures_test::GradientJpeg(512, 384), "3");
  TMap map("/nonexistent/");
  map.MapWidth = 3000;
  map.MapHeight = 2000;
  map.AddLayer(0, 0, 1);
  map.AddLayer(900, 500, 2);
  map.AddLayer(1300, 700, 3);
  // Layer slots count from 1, and each picture was stored under its layer's number as text, so i
  // serves as both slot and name.
  for (int i = 1; i <= 3; ++i) map.LayerPictures[i] = Se_CachePicDB->FindJpg(std::to_string(i));
  map.AmbientColour = {8, 6, 0};
  map.SetViewOrigin(800, 400);
  map.Draw();  // tiles warm
  int step = 0;
  for (auto _ : state) {
    // The origin drifts over 800 to 863 and 400 to 447, and the pair repeats after 192 frames.
    map.SetViewOrigin(800 + step % 64, 400 + step % 48);
    map.Draw();
    benchmark::DoNotOptimize(screen.pixels.data());
    ++step;
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 2);
  // The global store holds pointers into the local screen, so it goes before the screen does.
  Se_CachePicDB.reset();
}
BENCHMARK(BM_DrawMapFrame);

void BM_CopyRect(benchmark::State& state) {
  Screen screen;
  std::vector<uint16_t> frame(size_t(kW) * kH, 0x1234);
  for (auto _ : state) {
    CopyRect16(screen.pixels.data(), frame.data(), kW * 2, kW * 2, 0, 0, TRect{0, 0, kW, kH});
    benchmark::DoNotOptimize(screen.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 2);
}
BENCHMARK(BM_CopyRect);

// Walls every eight columns with a few gaps each; start and goal 150 columns apart.
const TMapCells& Maze() {
  // Built once on first use; the fixed seed gives every search the same walls.
  static const TMapCells cells = [] {
    TMapCells c;
    c.fill(0);
    std::mt19937 rng(7);
    for (int col = 40; col <= 210; col += 8) {
      for (int row = 1; row <= 250; ++row) c[size_t(col) * kGridStride + row] = 1;
      // Gaps fall in rows 20 to 229. Draws may coincide, so a wall has one to three openings.
      for (int gap = 0; gap < 3; ++gap) c[size_t(col) * kGridStride + 20 + rng() % 210] = 0;
    }
    return c;
  }();
  return cells;
}

// Both columns lie between walls, which stand at 40, 48 and so on up to 208; 19 of them separate
// start from goal.
constexpr int kStartColumn = 35, kGoalColumn = 185, kRow = 125;

void BM_PlanRoute(benchmark::State& state) {
  static TMoveController mc;
  const TMapCells& cells = Maze();
  for (auto _ : state) {
    // The planner takes positions, not cells: column 35 becomes 690, midway between 680 and 700.
    mc.PlanRoute(kStartColumn * 20 - 10, kRow * 20 - 10, kGoalColumn * 20 - 10, kRow * 20 - 10, cells, 250,
                 250);
    benchmark::DoNotOptimize(mc.Waypoints.Count());
  }
  // Without this check, a search that gives up early would pass for a fast one.
  if (mc.Waypoints.Count() == 0) state.SkipWithError("no route through the maze");
}
BENCHMARK(BM_PlanRoute);

void BM_GridBfs(benchmark::State& state) {
  const TMapCells& cells = Maze();
  std::vector<int16_t> distance(cells.size());
  // A cell is marked when queued, so it enters at most once and one slot per cell is enough.
  std::vector<int> queue(cells.size());
  for (auto _ : state) {
    // -1 means unvisited, which lets the distance test below double as the visited check.
    std::fill(distance.begin(), distance.end(), int16_t(-1));
    size_t head = 0, tail = 0;
    const int start = kStartColumn * kGridStride + kRow, goal = kGoalColumn * kGridStride + kRow;
    distance[size_t(start)] = 0;
    queue[tail++] = start;
    while (head < tail) {
      const int at = queue[head++];
      if (at == goal) break;
      for (int d : {-1, 1, -kGridStride, kGridStride}) {
        const int next = at + d;
        const int column = next / kGridStride, row = next % kGridStride;
        if (GridCell(cells, column, row) != 0 || distance[size_t(next)] >= 0) continue;
        distance[size_t(next)] = int16_t(distance[size_t(at)] + 1);
        queue[tail++] = next;
      }
    }
    benchmark::DoNotOptimize(distance[size_t(goal)]);
  }
}
BENCHMARK(BM_GridBfs);

// What a route plan must do at least: an 8-neighbour search with the plan's step costs (5 straight,
// 7 diagonal) and a binary heap, stopping at the goal; no window, corner rule or turning points.
void BM_GridDijkstra(benchmark::State& state) {
  const TMapCells& cells = Maze();
  std::vector<int32_t> cost(cells.size());
  using Item = std::pair<int32_t, int32_t>;  // cost, cell
  std::vector<Item> heap;
  heap.reserve(cells.size());
  for (auto _ : state) {
    std::fill(cost.begin(), cost.end(), INT32_MAX);
    heap.clear();
    const int start = kStartColumn * kGridStride + kRow, goal = kGoalColumn * kGridStride + kRow;
    cost[size_t(start)] = 0;
    heap.push_back({0, start});
    while (!heap.empty()) {
      // std::greater turns the standard max-heap into a min-heap ordered by cost, then cell;
      // pop_heap moves the cheapest item to the back.
      std::pop_heap(heap.begin(), heap.end(), std::greater<>());
      const auto [c, at] = heap.back();
      heap.pop_back();
      // The goal's cost is final only when it is popped, since a cheaper way may turn up after it
      // is first pushed.
      if (at == goal) break;
      // Improved cells are pushed again rather than updated in place, so outdated, dearer entries
      // are dropped here.
      if (c > cost[size_t(at)]) continue;
      for (int d : {-1, 1, -kGridStride, kGridStride, -kGridStride - 1, -kGridStride + 1, kGridStride - 1,
                    kGridStride + 1}) {
        const int next = at + d;
        const int column = next / kGridStride, row = next % kGridStride;
        if (column < 1 || column > 250 || row < 1 || row > 250 || GridCell(cells, column, row) != 0) continue;
        // A diagonal at 7 beats the two straight steps it replaces, which cost 10.
        const int32_t nc = c + (d == 1 || d == -1 || d == kGridStride || d == -kGridStride ? 5 : 7);
        if (nc >= cost[size_t(next)]) continue;
        cost[size_t(next)] = nc;
        heap.push_back({nc, next});
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
      }
    }
    benchmark::DoNotOptimize(cost[size_t(goal)]);
  }
}
BENCHMARK(BM_GridDijkstra);

}  // namespace
