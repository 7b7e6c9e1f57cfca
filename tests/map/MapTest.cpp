/*
 * Writes map sources into a pack, loads them back through TMap and compares what the map holds
 * with what was written. Most tests use the fixture's Load, which packs one source and reads it by
 * number, while LoadNumber reads from a pack the test wrote itself. The tests cover the stored
 * fields, the centring offset, cell and area lookup, the view position, and maps that are refused,
 * cut short or absent. The screen size, the pack reader and the memo are shared with the loader,
 * so a test sets or clears them before the load it checks.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "runtime/Big5Text.h"

namespace map_test {
namespace {

class MapTest : public MapPackTest {
 protected:
  // The pack must be written before LoadNumber runs, because the map is read back from it by the
  // name made from no, here "100.Map" by default.
  std::unique_ptr<TMap> Load(const mappack::MapSource& source, int no = 100) {
    WriteMaps({{no, source}});
    return LoadNumber(no);
  }
  std::unique_ptr<TMap> LoadNumber(int no) {
    auto map = std::make_unique<TMap>(folder.root());
    map->LoadMap(folder.root() + "data\\" + std::to_string(no) + ".Map", false);
    return map;
  }
};

// The offset is (screen - map) / 2 cut down to a multiple of 20. For 1024 and 640 that is 384 / 2
// = 192, which gives 180, or nine cells. A map as wide as the screen or wider gets 0, and so does
// a spare of one pixel.
TEST_F(MapTest, CentreOffsetIsHalfTheSpareScreenInWholeCells) {
  struct Case {
    uint16_t screenW, screenH;
    uint32_t mapW, mapH;
    int32_t x, y;
  } cases[] = {
      {800, 600, 640, 480, 80, 60},
      {1024, 768, 640, 480, 180, 140},
      {800, 600, 800, 600, 0, 0},
      {1024, 768, 3000, 768, 0, 0},
      {800, 600, 799, 599, 0, 0},
      // A damaged width past 2^31 must not overflow.
      {800, 600, 0x80000000u, 480, 1073742220, 60},
  };
  // The damaged width 0x80000000 reads as -2147483648 in signed 32 bits. The spare is then
  // 2147484448, its half 1073742224, and whole cells of 20 leave 1073742220. The difference itself
  // does not fit in a signed 32-bit integer.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + " / " + std::to_string(c.mapW));
    SetScreen(c.screenW, c.screenH);
    const auto map = Load(SmallMap(c.mapW, c.mapH, 1, 1));
    EXPECT_EQ(map->CentreOffsetX, c.x);
    EXPECT_EQ(map->CentreOffsetY, c.y);
  }
}

TEST_F(MapTest, EveryFieldReadsBackAsWritten) {
  mappack::MapSource m = SmallMap(900, 700, 3, 2);
  m.Layers = {{1201, 50, 60}, {1202, 300, 120}};
  // Cells are stored column by column. With two rows, cell (2, 1) is the third value, 2, and cell
  // (3, 2) is the sixth, 1.
  m.Cells = {0, 1, 2, 0, 1, 1};
  m.Areas = {{2, 2, 7, 1}, {5, 5, 8, 0}};
  m.GroundObjects = {{501, 100, 60}, {70000, 5, 6}};
  m.Satellite = 1;
  m.Name = "Village";
  m.Colour = {10, 20, 30};
  m.Stamp = 4242;
  const auto map = Load(m);
  EXPECT_EQ(map->MapWidth, 900);
  EXPECT_EQ(map->MapHeight, 700);
  ASSERT_EQ(map->LayerCount, 2);
  EXPECT_EQ(map->Layers[1].X, 0) << "the first layer is placed at 0, 0";
  // Layers and Areas are counted from 1, so index 2 is the second one stored. GroundObjects counts
  // from 0, and its index 1 is the second object. That object's number, 70000, needs more than 16
  // bits.
  EXPECT_EQ(map->Layers[1].PictureNo, 1201);
  EXPECT_EQ(map->Layers[2].X, 300);
  EXPECT_EQ(map->Layers[2].Y, 120);
  EXPECT_EQ(map->Columns, 3);
  EXPECT_EQ(map->Rows, 2);
  EXPECT_EQ(map->Cell(1, 2), 1);
  EXPECT_EQ(map->Cell(2, 1), 2);
  EXPECT_EQ(map->Cell(3, 2), 1);
  ASSERT_EQ(map->AreaCount, 2);
  EXPECT_EQ(map->Areas[2].SoundNo, 8);
  ASSERT_EQ(map->GroundObjectCount(), 2);
  EXPECT_EQ(map->GroundObjects[1].AnimationNo, 70000u);
  EXPECT_EQ(map->SatelliteMap, 1);
  EXPECT_EQ(map->MapName, "Village");
  // The three colour bytes are joined with the first one highest: 10, 20, 30 become 0x0A, 0x14,
  // 0x1E.
  EXPECT_EQ(map->AmbientColourValue(), 0x0A141Eu);
  EXPECT_EQ(map->MapStamp, 4242);
  EXPECT_EQ(map->ReservedA, 300u);
  EXPECT_EQ(Memo1.Count(), 0u);
}

TEST_F(MapTest, ASourceInJsonReadsBackThroughTheLoader) {
  std::vector<std::pair<uint16_t, std::string>> pictures;
  const mappack::MapSource m = mappack::ParseMapJson(R"({
    "width": 100, "height": 40,
    "layers": [{"picture": 9, "file": "g.jpg"}],
    "grid": ["00120", "1"],
    "areas": [{"column": 3, "row": 1, "sound": 4, "half": 1}],
    "colour": [1, 2, 3], "stamp": 7})",
                                                     "/src/", pictures);
  EXPECT_EQ(pictures, (std::vector<std::pair<uint16_t, std::string>>{{9, "/src/g.jpg"}}));
  const auto map = Load(m);
  // The longest grid row sets the column count, so "00120" makes five columns and the row "1" is
  // filled up to that width.
  EXPECT_EQ(map->Columns, 5);
  EXPECT_EQ(map->Rows, 2);
  const int expected[5][2] = {{0, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 1}};  // short rows padded with 1
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(map->Cell(c, r), expected[c - 1][r - 1]) << c << "," << r;
  // The 100 x 40 map on 800 x 600 has offsets 340 and 280, or 17 and 14 cells. The area at (3, 1)
  // with half size 1 reaches from column 2 to 4 and row 0 to 2, so (4, 2) is its far corner.
  EXPECT_EQ(map->AreaAt(4 + map->CentreOffsetX / 20, 2 + map->CentreOffsetY / 20), 1);
  EXPECT_EQ(map->MapStamp, 7);
  EXPECT_THROW(mappack::ParseMapJson(R"({"width": 1, "height": 1, "grid": ["0x"]})", "", pictures),
               std::runtime_error);
}

// A pixel position is divided by 20 and rounded up: x = 1 to 20 is column 1 and x = 21 is column
// 2, while 0 and -5 both give column 0.
TEST_F(MapTest, CellAtRoundsUpAndReadsBeyondTheGrid) {
  mappack::MapSource m = SmallMap(1000, 1000, 3, 2);  // wider than the screen: no centring
  m.Cells = {5, 6, 0, 2, 0, 0};                       // column 1: 5 6, column 2: 0 2
  const auto map = Load(m);
  struct Case {
    int32_t x, y;
    uint8_t cell;
  } cases[] = {
      {0, 1, 0},  // column 0
      {1, 1, 5},    {20, 20, 5},  {1, 21, 6},
      {21, 40, 2},  {40, 21, 2},  {61, 1, 1},  // column 4: beyond C, within 250
      {4999, 1, 1},                            // column 250
      {5001, 1, 0},                            // column 251
      {-5, 1, 0},   {1, 5001, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(map->CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
  // The two lookups differ outside columns and rows 1 to 250: CellAt answers 0 there, whereas Cell
  // answers kCellObstacle.
  EXPECT_EQ(map->Cell(0, 1), kCellObstacle);
  EXPECT_EQ(map->Cell(251, 1), kCellObstacle);
  EXPECT_EQ(map->Cell(1, -3), kCellObstacle);
}

TEST_F(MapTest, CellAtAndAreaAtTakeTheCentringOffset) {
  mappack::MapSource m = SmallMap(640, 480, 2, 2);  // offsets 80, 60 on 800 x 600
  m.Cells = {3, 0, 0, 0};
  // The values are column, row, sound and half size. The first area covers cells 2 to 6 both ways
  // and the second 2 to 8, so (7, 7) belongs to the second alone and (2, 2) to both.
  m.Areas = {{4, 4, 1, 2}, {5, 5, 2, 3}};
  const auto map = Load(m);
  // 81 - 80 and 61 - 60 leave 1 and 1, which is cell (1, 1). One pixel to the left leaves 0, which
  // is column 0.
  EXPECT_EQ(map->CellAt(81, 61), 3);
  EXPECT_EQ(map->CellAt(80, 61), 0);
  // Figure-frame cells: the offset in cells (4, 3) is taken off first.
  EXPECT_EQ(map->AreaAt(4 + 4, 3 + 4), 1) << "overlapping areas: the one stored first";
  EXPECT_EQ(map->AreaAt(4 + 7, 3 + 7), 2);
  EXPECT_EQ(map->AreaAt(4 + 9, 3 + 9), 0);
  EXPECT_EQ(map->AreaAt(4 + 2, 3 + 2), 1);
  EXPECT_EQ(map->AreaAt(4 + 1, 3 + 2), 0);
}

TEST_F(MapTest, LayersPastTwentyAndGroundObjectsPast255AreReadAndSkipped) {
  mappack::MapSource m = SmallMap(800, 600, 1, 1);
  for (int i = 0; i < 21; ++i) m.Layers.push_back({uint16_t(2000 + i), uint16_t(i), 0});
  for (int i = 0; i < 256; ++i) m.GroundObjects.push_back({uint32_t(i), 0, 0});
  m.Colour = {1, 2, 3};
  m.Stamp = 99;
  const auto map = Load(m);
  EXPECT_EQ(map->LayerCount, 20);
  // SmallMap brings one layer of its own, so the pushed layers start at index 2 with picture 2000,
  // and index 20 holds 2018.
  EXPECT_EQ(map->Layers[20].PictureNo, 2018);
  EXPECT_EQ(map->GroundObjectCount(), 255);
  EXPECT_EQ(map->GroundObjects.back().AnimationNo, 254u);
  EXPECT_EQ(map->MapStamp, 99) << "the fields after the skipped ones are read in place";
  EXPECT_EQ(map->AmbientColourValue(), 0x010203u);
}

// The view is the point less half the screen, held between 0 and map size less screen size. For x
// = 2900, 2900 - 512 = 2388 is cut to 3000 - 1024 = 1976. A map smaller than the screen keeps 0.
TEST_F(MapTest, CentreViewOnStopsAtTheMapEdges) {
  SetScreen(1024, 768);
  WriteMaps({{1, SmallMap(3000, 2000, 150, 100)}, {2, SmallMap(640, 480, 32, 24)}});
  const auto wide = LoadNumber(1);
  struct Case {
    int32_t x, y, viewX, viewY;
  } cases[] = {{100, 100, 0, 0},
               {512, 384, 0, 0},
               {1500, 1000, 988, 616},
               {2900, 1990, 1976, 1232},
               {2488, 1616, 1976, 1232}};
  for (const Case& c : cases) {
    wide->CentreViewOn(c.x, c.y);
    EXPECT_EQ(wide->ViewX, c.viewX) << c.x;
    EXPECT_EQ(wide->ViewY, c.viewY) << c.y;
  }
  const auto narrow = LoadNumber(2);
  narrow->CentreViewOn(630, 470);
  EXPECT_EQ(narrow->ViewX, 0);
  EXPECT_EQ(narrow->ViewY, 0);
}

TEST_F(MapTest, RefusedMapsLeaveTheEmptyMap) {
  mappack::MapSource wideGrid = SmallMap(6000, 100, 251, 1);
  mappack::MapSource manyAreas = SmallMap(100, 100, 1, 1);
  manyAreas.Areas.assign(256, {1, 1, 1, 1});
  WriteMaps({{1, SmallMap(100, 100, 1, 1)}, {2, wideGrid}, {3, manyAreas}});
  // Offset 0 is a real position in the pack, so the lookup must not take it for a map that was not
  // found.
  ASSERT_EQ(GroundPack->EntryOffset("1.Map"), 0) << "the first entry sits at offset 0";
  EXPECT_EQ(LoadNumber(1)->MapWidth, 100);
  // Map 2 has 251 columns, map 3 has 256 areas and map 4 is not in the pack. The memo is cleared
  // each round so that the name found in it comes from this load.
  for (int no : {2, 3, 4}) {
    SCOPED_TRACE(no);
    Memo1.Clear();
    const auto map = LoadNumber(no);
    EXPECT_EQ(map->MapWidth, 0);
    EXPECT_EQ(map->LayerCount, 0);
    EXPECT_EQ(map->Columns, 0);
    EXPECT_EQ(map->AreaCount, 0);
    EXPECT_EQ(map->Cell(1, 1), kCellObstacle);
    EXPECT_TRUE(Memo1.Contains(std::to_string(no) + ".Map")) << "one memo line names the map";
  }
}

TEST_F(MapTest, AMapThatRunsPastItsEntryStopsThere) {
  // The entry is cut inside column 2 of the grid; the next entry's bytes are not read as map data.
  mappack::MapSource m = SmallMap(100, 100, 3, 2);
  m.Cells = {0, 2, 0, 0, 0, 0};
  m.Areas = {{1, 1, 1, 1}};
  Bytes cut = mappack::EncodeMap(m);
  // The kept bytes are width, height, layer count, one layer of 6 bytes, the grid size and three
  // cells. The third cell is the top of column 2. Its stored 0 is not taken over, since (2, 1)
  // still reads 1: a column that is cut short is dropped whole.
  cut.resize(4 + 4 + 1 + 6 + 4 + 3);
  // Zeros would read as free cells, so a loader that ran on into this entry would show 0 at (3, 2)
  // instead of 1.
  const Bytes next(200, 0);
  WritePack({{"5.Map", cut}, {"6.Map", next}});
  const auto map = LoadNumber(5);
  EXPECT_EQ(map->MapWidth, 100);
  EXPECT_EQ(map->Cell(1, 2), 2) << "what was read stays";
  EXPECT_EQ(map->Cell(2, 1), 1) << "cells not read stay blocked";
  EXPECT_EQ(map->Cell(3, 2), 1);
  EXPECT_EQ(map->AreaCount, 0);
  EXPECT_TRUE(Memo1.Contains("5.Map"));
}

TEST_F(MapTest, LoadingResetsRunTimeMarksAndAMissingPackLoadsNothing) {
  const auto map = std::make_unique<TMap>(folder.root());
  EXPECT_EQ(map->Cell(5, 5), 0) << "a new map is all free";
  // The mark stands for one left by play. The load must overwrite the grid even though it finds
  // nothing to read.
  map->Cells[size_t(5) * kGridStride + 5] = kCellTaken;
  map->LoadMap("data\\1.Map", false);  // no pack reader at all
  EXPECT_EQ(map->Cell(5, 5), kCellObstacle);
  EXPECT_EQ(map->MapWidth, 0);
}

TEST_F(MapTest, AMapMissingFromAnIntactPackIsNamedOncePerRun) {
  WriteMaps({{1, SmallMap(100, 100, 1, 1)}});
  // The list is shared by the whole run, so names left by earlier tests are taken out first.
  TakeMissingMaps();
  LoadNumber(9901);
  LoadNumber(9901);
  LoadNumber(1);
  // The text waits for the shell: a load inside a message handler shows no box of its own.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(TakeMissingMaps(),
            std::vector<std::string>{"Data\\Ground.MMG" + B5("中沒有") + "9901.Map" + B5("...請下載更新")});
  LoadNumber(9901);
  EXPECT_TRUE(TakeMissingMaps().empty());
  // A damaged pack was named when it was opened; its maps are not named again.
  folder.Write("Data/Ground.MMG", Bytes{0, 0});
  GroundPack = std::make_unique<TCY_WmgData>(folder.root(), "Data\\Ground.MMG");
  messages.clear();
  // 9902 has not been asked for before in this test, so the empty list comes from the damaged pack
  // and not from the rule that a name is given once.
  LoadNumber(9902);
  EXPECT_TRUE(TakeMissingMaps().empty());
}

TEST(MapFileName, OnlyTheFileNamePartIsLookedUp) {
  // 0xB3 0x5C is one Big5 character whose trail byte looks like a backslash.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\game\\data\\12000.Map", "12000.Map"}, {"/opt/kv9/\\DATA\\7.Map", "7.Map"}, {"7.Map", "7.Map"},
      {"data\\\xB3\x5C.Map", "\xB3\x5C.Map"},     {"\xB3\x5C\\1.Map", "1.Map"},        {"data\\", ""},
  };
  // The scan has to step over a two-byte character as a unit. In the fifth case the first 0x5C
  // belongs to such a character and the second is the separator, which leaves "1.Map".
  for (const auto& [path, name] : cases) EXPECT_EQ(ExtractFileName(path), name) << path;
}

TEST_F(MapTest, EnterMapNumberStopsTheMusicLoadsAndCentres) {
  int stops = 0;
  map_seams::Shell.StopMusic = [&] { ++stops; };
  WriteMaps({{12000, SmallMap(2000, 2000, 100, 100)}});
  TMap map(folder.root());
  map.EnterMapNumber(12000, 1000, 900);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(map.MapWidth, 2000);
  // On 800 x 600 the view is 1000 - 400 = 600 across and 900 - 300 = 600 down, well inside the
  // 2000 x 2000 map.
  EXPECT_EQ(map.ViewX, 600);
  EXPECT_EQ(map.ViewY, 600);
}

}  // namespace
}  // namespace map_test
