/*
 * Draws whole maps through the global picture store into an 800 by 600 pixel buffer and checks
 * single pixels. The fixture writes the archive and the maps, then ties the store to the buffer,
 * so a test just loads a map, sets the view or the seams, and draws. The last test watches the
 * store's tile count instead of the pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "MapFixtures.h"
#include "render/Se_CachePicDB.h"
#include "support/JpegFixtures.h"

namespace map_test {
namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// A map of two layers in a picture archive (the store draws whole 64-pixel tiles only), a picture store
// drawing into a screen-sized surface.
class MapDrawTest : public MapPackTest {
 protected:
  void SetUp() override {
    MapPackTest::SetUp();
    // 1024 by 704 is 16 by 11 whole tiles of 64, enough to cover the 1000 by 700 map.
    folder.Write("pic/Map001.Jmg", mappack::EncodePictureArchive({
                                       {"1.jpg", pictures_test::SolidJpeg(1024, 704, 100, 100, 100)},
                                       {"2.jpg", pictures_test::SolidJpeg(64, 64, 200, 0, 0)},
                                   }));
    mappack::MapSource m = SmallMap(1000, 700, 50, 35);
    m.Layers = {{1, 0, 0}, {2, 300, 200}};
    m.Colour = {10, 20, 30};
    WriteMaps({{1, m}, {2, SmallMap(1000, 700, 1, 1)}});
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
    Se_CachePicDB->RegisterArchive("pic\\Map001.Jmg");
    surface.Width = kW;
    surface.Height = kH;
    surface.Pitch = kW * 2;
    // Sized before its address is taken, since growing the vector later could leave the surface
    // and the store with a stale pointer.
    pixels.assign(size_t(kW) * kH, 0);
    surface.Pixels = pixels.data();
    Se_CachePicDB->SetTargetDraw(&surface);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
  }
  void TearDown() override {
    Se_CachePicDB.reset();
    MapPackTest::TearDown();
  }

  // Whether the pixel is the colour within one step of each 5-6-5 channel (JPEG rounding).
  ::testing::AssertionResult Near(int x, int y, int r, int g, int b) const {
    const uint16_t p = pixels[size_t(y) * kW + x];
    const int pr = p >> 11, pg = (p >> 5) & 63, pb = p & 31;
    if (std::abs(pr - (r >> 3)) <= 1 && std::abs(pg - (g >> 2)) <= 1 && std::abs(pb - (b >> 3)) <= 1)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is " << pr << "," << pg << "," << pb;
  }

  rSurface16 surface;
  std::vector<uint16_t> pixels;
};

TEST_F(MapDrawTest, LayersDrawAtTheViewOriginWithTheAmbientColourAdded) {
  TMap map(folder.root());
  map.LoadMap("data\\1.Map", false);
  ASSERT_EQ(map.LayerPictures[1], 0);
  ASSERT_EQ(map.LayerPictures[2], 1);
  map.SetViewOrigin(200, 100);
  map.Draw();
  // Grey 100 plus the map's (10, 20, 30) gives (110, 120, 130). The red tile runs from 100 to 100
  // + 63 = 163, so 99 and 164 are already background.
  EXPECT_TRUE(Near(99, 99, 110, 120, 130));
  EXPECT_TRUE(Near(100, 100, 210, 20, 30)) << "layer 2's corner at 300 - 200, 200 - 100";
  EXPECT_TRUE(Near(163, 163, 210, 20, 30));
  EXPECT_TRUE(Near(164, 100, 110, 120, 130));
  EXPECT_TRUE(Near(799, 599, 110, 120, 130));
}

TEST_F(MapDrawTest, ASmallMapIsDrawnCentred) {
  SetScreen(kW, kH);
  mappack::MapSource m = SmallMap(640, 480, 32, 24);
  m.Layers = {{2, 0, 0}};
  WriteMaps({{3, m}});
  TMap map(folder.root());
  map.LoadMap("3.Map", false);
  map.Draw();
  // Half of what is left over goes to each side: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  EXPECT_TRUE(Near(79, 59, 0, 0, 0));
  EXPECT_TRUE(Near(80, 60, 200, 0, 0));
  EXPECT_TRUE(Near(143, 123, 200, 0, 0));
}

TEST_F(MapDrawTest, SeamsSuppressTheMapOrReplaceItsColour) {
  TMap map(folder.root());
  map.LoadMap("1.Map", false);
  map_seams::MiniGames.SportIsPlaying = [] { return true; };
  map.Draw();
  EXPECT_TRUE(Near(10, 10, 0, 0, 0)) << "a table game owns the screen";
  map_seams::MiniGames.SportIsPlaying = [] { return false; };
  // The low byte is blue: 0x64 is 100, so grey 100 becomes (100, 100, 200), and the map's own (10,
  // 20, 30) no longer counts.
  map_seams::Shell.DeveloperColour = [] { return 0x000064u; };
  map.Draw();
  EXPECT_TRUE(Near(10, 10, 100, 100, 200));
}

TEST_F(MapDrawTest, LoadingFreesThePreviousMapsTiles) {
  TMap map(folder.root());
  map.LoadMap("1.Map", false);
  map.Draw();
  ASSERT_GT(Se_CachePicDB->TotalDecodedTiles(), 0);
  TMap window(folder.root());
  window.LoadMap("2.Map", true);
  EXPECT_GT(Se_CachePicDB->TotalDecodedTiles(), 0) << "the map window keeps the world map's tiles";
  map.LoadMap("2.Map", false);
  EXPECT_EQ(Se_CachePicDB->TotalDecodedTiles(), 0);
}

}  // namespace
}  // namespace map_test
