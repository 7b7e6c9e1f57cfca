/*
 * Gives the map tests a temporary program folder, a map pack written into it and known globals for
 * the screen size and the seams. Derived fixtures run this SetUp first and this TearDown last,
 * since it resets the seams and drops GroundPack. WriteMaps turns map sources into pack entries
 * and hands them to WritePack, which points GroundPack at the new file.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapPackWriter.h"
#include "map/CY_WmgData.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "support/PictureFixtures.h"

namespace map_test {

using pictures_test::Bytes;
using pictures_test::TempFolder;

// A grid from text rows of digits (row 1 first), the way the map tool reads them.
inline TMapCells GridFromRows(const std::vector<std::string>& rows, int* columns = nullptr,
                              int* rowCount = nullptr) {
  uint16_t c = 0, r = 0;
  const std::vector<uint8_t> cells = mappack::CellsFromRows(rows, c, r);
  TMapCells grid;
  // Cells outside the given rows, including row 0 and column 0, stay obstacles.
  grid.fill(kCellObstacle);
  // Source cells run down each column from 0, grid cells count from 1: with 3 rows, column 2 row 1
  // is cells[3] and lands at 2 * kGridStride + 1.
  for (int col = 1; col <= c; ++col)
    for (int row = 1; row <= r; ++row)
      grid[size_t(col) * kGridStride + row] = cells[size_t(col - 1) * r + (row - 1)];
  if (columns) *columns = c;
  if (rowCount) *rowCount = r;
  return grid;
}

// A program folder holding Data\Ground.MMG, the pack reader on it, and the screen size of the test.
class MapPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Memo1.Clear();
    savedWidth_ = ScreenWidth;
    savedHeight_ = ScreenHeight;
    SetScreen(800, 600);
    map_seams::Shell = {};
    // The handler holds this, so TearDown has to clear it before the fixture goes.
    map_seams::Shell.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
    map_seams::MiniGames = {};
  }
  void TearDown() override {
    GroundPack.reset();
    map_seams::Shell = {};
    map_seams::MiniGames = {};
    SetScreen(savedWidth_, savedHeight_);
  }
  static void SetScreen(uint16_t w, uint16_t h) {
    ScreenWidth = w;
    ScreenHeight = h;
    ScreenHalfWidth = w / 2;
    ScreenHalfHeight = h / 2;
  }
  void WritePack(const std::vector<mappack::Entry>& entries) {
    // Each call writes the one pack anew, so maps of an earlier call are not carried over.
    folder.Write("Data/Ground.MMG", mappack::EncodePack(entries));
    GroundPack = std::make_unique<TCY_WmgData>(folder.root(), "Data\\Ground.MMG");
  }
  void WriteMaps(const std::vector<std::pair<int, mappack::MapSource>>& maps) {
    std::vector<mappack::Entry> entries;
    for (const auto& [no, source] : maps)
      entries.push_back({std::to_string(no) + ".Map", mappack::EncodeMap(source)});
    WritePack(entries);
  }

  TempFolder folder;
  std::vector<std::string> messages;

 private:
  uint16_t savedWidth_ = 0;
  uint16_t savedHeight_ = 0;
};

// A small map source: C x R free cells, one layer.
inline mappack::MapSource SmallMap(uint32_t width, uint32_t height, uint16_t columns, uint16_t rows) {
  mappack::MapSource m;
  m.Width = width;
  m.Height = height;
  m.Layers = {{1201, 0, 0}};
  m.Columns = columns;
  m.Rows = rows;
  m.Cells.assign(size_t(columns) * rows, 0);
  return m;
}

}  // namespace map_test
