/*
 * Checks how clouds are spread over a map and how they drift. LayoutClouds reads the map size and
 * fills the list, after which speeds and a direction can be set and Drift moves one cloud a step.
 * The drift tests build their own cloud records, so only the map size from the layout and the
 * direction carry over between steps.
 */
#include <gtest/gtest.h>

#include "map/Map.h"
#include "map/Se_CloudManage.h"

namespace {

using Cloud = TSe_CloudManage::CloudRecord;

// Cells are 600 pixels square and partial cells get no cloud: 1200 x 1800 gives 2 * 3 = 6, and a
// height of 599 gives none. One manager serves all cases, so each layout must replace the previous
// list.
TEST(CloudTest, OneCloudPerWholeCellOfTheMap) {
  const struct {
    int32_t w, h;
    size_t clouds;
  } cases[] = {{1200, 1800, 6}, {500, 5000, 0}, {600, 599, 0}, {1199, 600, 1}};
  TMap map("");
  TSe_CloudManage clouds;
  for (const auto& c : cases) {
    map.MapWidth = c.w, map.MapHeight = c.h;
    clouds.LayoutClouds(map);
    EXPECT_EQ(clouds.Clouds.size(), c.clouds) << c.w << " x " << c.h;
    EXPECT_EQ(clouds.BlendLevel, 11);
  }
  map.MapWidth = 1200, map.MapHeight = 1800;
  clouds.LayoutClouds(map);
  // Entry j + rows * i starts within its cell, 125 before to 75 after the corner.
  for (size_t k = 0; k < clouds.Clouds.size(); ++k) {
    // There are three rows here, so entry 4 is column 1, row 1.
    const int32_t i = int32_t(k / 3), j = int32_t(k % 3);
    EXPECT_GE(clouds.Clouds[k].X, i * 600 - 125) << k;
    EXPECT_LE(clouds.Clouds[k].X, i * 600 + 75) << k;
    EXPECT_GE(clouds.Clouds[k].Y, j * 600 - 125) << k;
    EXPECT_LE(clouds.Clouds[k].Y, j * 600 + 75) << k;
  }
  // The argument is the inclusive upper limit of the speed; the lower limit is 1.
  clouds.RandomizeSpeeds(3);
  for (const Cloud& c : clouds.Clouds) {
    EXPECT_GE(c.Speed, 1);
    EXPECT_LE(c.Speed, 3);
  }
}

// The direction byte is a full turn in 256 steps: 0 is down, 64 right, 128 up and 192 left. On the
// diagonal the steps match rounding speed * 0.707: 0.71 gives 1, 1.41 gives 1 and 2.12 gives 2.
TEST(CloudTest, DriftFollowsTheDirectionAndWrapsAtTheEdges) {
  TMap map("");
  map.MapWidth = 1200, map.MapHeight = 1200;
  TSe_CloudManage clouds;
  clouds.LayoutClouds(map);
  const struct {
    uint8_t direction;
    int32_t speed, x, y;  // from (500, 500)
  } moves[] = {{32, 1, 501, 501}, {32, 2, 501, 501},  {32, 3, 502, 502}, {0, 2, 500, 502},
               {64, 2, 502, 500}, {128, 2, 500, 498}, {192, 2, 498, 500}};
  for (const auto& m : moves) {
    clouds.SetDirection(m.direction);
    Cloud c{.X = 500, .Y = 500, .Width = 100, .Height = 80, .Speed = m.speed};
    clouds.Drift(c);
    EXPECT_EQ(c.X, m.x) << int(m.direction) << " at " << m.speed;
    EXPECT_EQ(c.Y, m.y) << int(m.direction) << " at " << m.speed;
  }
  const struct {
    uint8_t direction;
    int32_t x, y, wrappedX, wrappedY;
  } wraps[] = {
      {64, 1199, 500, -100, 500},  // right: back with its right edge at 0
      {192, 1, 500, 1200, 500},    // left: back at the far edge as its left edge reaches 0
      {0, 0, 1199, 0, -80},        // down; dx 0 keeps the right-edge rule and x stays
      {128, 500, 1, 500, 1200},
  };
  for (const auto& w : wraps) {
    clouds.SetDirection(w.direction);
    Cloud c{.X = w.x, .Y = w.y, .Width = 100, .Height = 80, .Speed = 1};
    // The edge test follows the move: 1199 + 1 reaches the width 1200, so x becomes -100, minus
    // the cloud's width.
    clouds.Drift(c);
    EXPECT_EQ(c.X, w.wrappedX) << int(w.direction);
    EXPECT_EQ(c.Y, w.wrappedY) << int(w.direction);
  }
}

}  // namespace
