/*
 * Checks the minimap image of a scene: its size and centring at a scale, the ground objects and
 * battle posts stamped into it, and the cache file that carries it from one build to the next. The
 * tests share the fixture's map, which Prepare fills in before it goes to the small map. Cache
 * tests pass the bytes of WriteCache to a second object's ReadCache, or let two Build calls meet
 * in one folder. Objects to stamp arrive through the global SmallMapHooks, so the fixture clears
 * those before and after a test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapFixtures.h"
#include "map/MapKeys.h"
#include "map/Se_SmallMap.h"

namespace map_test {
namespace {

class SmallMapTest : public MapPackTest {
 protected:
  void SetUp() override {
    MapPackTest::SetUp();
    SmallMapHooks = {};
  }
  void TearDown() override {
    // The hooks set by the tests capture pixel buffers local to the test body by reference, so
    // they must not outlive it.
    SmallMapHooks = {};
    MapPackTest::TearDown();
  }
  // A map of the given size whose layers have tiles that are all drawn already.
  void Prepare(TSe_SmallMap& small, int32_t w, int32_t h, int layers, uint8_t scale = 4) {
    map.MapWidth = w;
    map.MapHeight = h;
    map.LayerCount = uint8_t(layers);
    small.Scale = scale;
    // The size and layer count have to be in the map by now, because the image and the layers are
    // set up from them. The small map goes on reading the map through this pointer: ReadCache
    // notices a stamp changed after this call.
    small.SetMap(&map);
    for (TMapInfo& l : small.Layers) {
      l.Jpg = 0;
      l.Columns = 2;
      l.Rows = 3;
      // One entry for each of the 2 x 3 tiles.
      l.TileDone.assign(6, 0);
    }
  }
  TMap map{""};
};

}  // namespace

TEST_F(SmallMapTest, ImageSizeAndOffsetsByScale) {
  // At scale 4 the map of 3000 x 2000 gives 750 x 500 and fills the image. At scale 8 it gives
  // only 375 x 250, so the image is widened to 544 x 328 and the map centred in it: (544 - 375) /
  // 2 = 84 and (328 - 250) / 2 = 39.
  struct {
    uint8_t scale;
    int32_t w, h, offsetX, offsetY;
    bool widened;
  } cases[] = {{4, 750, 500, 0, 0, false}, {8, 544, 328, 84, 39, true}};
  for (const auto& c : cases) {
    TSe_SmallMap small(folder.root());
    Prepare(small, 3000, 2000, 1, c.scale);
    EXPECT_EQ(small.ImageWidth, c.w);
    EXPECT_EQ(small.ImageHeight, c.h);
    EXPECT_EQ(small.ImageOffsetX, c.offsetX);
    EXPECT_EQ(small.ImageOffsetY, c.offsetY);
    EXPECT_EQ(small.Widened, c.widened);
    // The buffer is 16 bytes, or eight pixels, larger than width times height.
    EXPECT_EQ(small.Image.size() * 2, size_t(c.w) * c.h * 2 + 16);
  }
}

TEST_F(SmallMapTest, CacheFilesAreNamedByTheMaskedSceneAndScale) {
  TSe_SmallMap small(folder.root());
  small.ShownSceneNo = 12345;
  // The name carries the scene number XORed with the mask, not the number itself.
  const std::string number = std::to_string(12345u ^ CacheNameMask);
  small.Scale = 8;
  EXPECT_EQ(small.CacheFileName(), "public\\Map\\" + number + "_s.MapData");
  small.Scale = 4;
  EXPECT_EQ(small.CacheFileName(), "public\\Map\\" + number + ".MapData");
  // Scale 5 has no cache file, which shows as an empty name.
  small.Scale = 5;
  EXPECT_EQ(small.CacheFileName(), "");
}

TEST_F(SmallMapTest, ACompleteCacheHoldsOneBytePerLayerThenTheImage) {
  TSe_SmallMap small(folder.root());
  map.MapStamp = 7;
  Prepare(small, 800, 600, 2);
  for (TMapInfo& l : small.Layers) l.LayerComplete = 1;
  small.Image[10] = 0xBEEF;
  const std::string file = small.WriteCache();
  // Two stamp bytes, low byte first, one byte for each of the two complete layers and four length
  // bytes make 8 bytes; the compressed image follows.
  ASSERT_GT(file.size(), 8u);
  EXPECT_EQ(uint8_t(file[0]) | uint8_t(file[1]) << 8, 7);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 1);
  const uint32_t length =
      uint8_t(file[4]) | uint8_t(file[5]) << 8 | uint8_t(file[6]) << 16 | uint32_t(uint8_t(file[7])) << 24;
  EXPECT_EQ(length, file.size() - 8);
  std::vector<uint16_t> image(small.Image.size());
  // On entry this is the room in the buffer in bytes, at two per pixel; uncompress replaces it
  // with the size it wrote and fails if the room is too small.
  uLongf size = uLongf(image.size() * 2);
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(image.data()), &size,
                       reinterpret_cast<const Bytef*>(file.data() + 8), length),
            Z_OK);
  EXPECT_EQ(image, small.Image);
}

TEST_F(SmallMapTest, CachesAreReadBackOrRefused) {
  TSe_SmallMap writer(folder.root());
  map.MapStamp = 7;
  Prepare(writer, 800, 600, 2);
  writer.Layers[0].LayerComplete = 1;
  // Layer 1 stays incomplete, so its tile states have to travel in the file too; the uneven
  // pattern would show a shifted or reversed order.
  writer.Layers[1].TileDone = {1, 0, 1, 0, 0, 1};
  writer.Image[3] = 0x1234;
  const std::string good = writer.WriteCache();
  struct {
    const char* what;
    std::string bytes;
    uint16_t stamp;
    bool read;
  } cases[] = {
      {"as written", good, 7, true},
      {"the map changed its stamp", good, 8, false},
      {"short", good.substr(0, good.size() - 5), 7, false},
      {"bad image data", good.substr(0, 16) + std::string(good.size() - 16, 'x'), 7, false},
  };
  for (const auto& c : cases) {
    map.MapStamp = 7;
    TSe_SmallMap small(folder.root());
    Prepare(small, 800, 600, 2);
    // Set after Prepare, so the stamp in the file is compared with the one the map has at the time
    // of reading.
    map.MapStamp = c.stamp;
    EXPECT_EQ(small.ReadCache(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())), c.read) << c.what;
    if (c.read) {
      EXPECT_EQ(small.Layers[0].LayerComplete, 1);
      EXPECT_EQ(small.Layers[1].TileDone, (std::vector<uint8_t>{1, 0, 1, 0, 0, 1}));
      EXPECT_EQ(small.Image[3], 0x1234);
    } else {
      // Nothing of a refused cache is kept as progress.
      for (const TMapInfo& l : small.Layers) {
        // This matters most for the bad image data: its first 16 bytes are as written, so layer
        // states can be read before the image turns out to be broken.
        EXPECT_EQ(l.LayerComplete, 0) << c.what;
        EXPECT_EQ(l.TileDone, std::vector<uint8_t>(6, 0)) << c.what;
      }
    }
  }
}

TEST_F(SmallMapTest, ACacheOfAnotherImageSizeIsDamaged) {
  TSe_SmallMap writer(folder.root());
  Prepare(writer, 3000, 2000, 1, 4);
  writer.Layers[0].LayerComplete = 1;
  const std::string file = writer.WriteCache();
  TSe_SmallMap reader(folder.root());
  // The writer's image is 750 x 500, while this map is only 2000 / 4 = 500 wide, so the stored
  // pixels cannot fit although the stamps agree.
  Prepare(reader, 2000, 2000, 1, 4);  // same stamp, another size
  EXPECT_FALSE(reader.ReadCache(std::vector<uint8_t>(file.begin(), file.end())));
}

TEST_F(SmallMapTest, BuildStampsGroundObjectsButTheHiddenOnes) {
  std::vector<uint16_t> red(8 * 8, 0xF800), green(8 * 8, 0x07E0);
  SmallMapHooks.GroundObjects = [&](const TMap&) {
    return std::vector<rMinimapObject>{{"54200025", red.data(), 8, 8, 0, 0, false, 255},
                                       {"777", green.data(), 8, 8, 40, 0, false, 255}};
  };
  TSe_SmallMap small(folder.root());
  // With no layers there are no tiles to draw, and the objects are the only source of red and
  // green.
  Prepare(small, 800, 600, 0, 4);
  ASSERT_TRUE(small.Build());
  size_t reds = 0, greens = 0;
  for (uint16_t p : small.Image) {
    reds += p == 0xF800;
    greens += p == 0x07E0;
  }
  EXPECT_EQ(reds, 0u);
  EXPECT_EQ(greens, 4u);  // 8 x 8 at 1:4
  // Map x 40 lands 40 / 4 = 10 pixels right of the map's left edge in the image.
  EXPECT_EQ(small.Image[size_t(small.ImageOffsetY) * small.ImageWidth + small.ImageOffsetX + 10], 0x07E0);
}

TEST_F(SmallMapTest, ABuiltImageIsCachedAndReadBackOnTheNextBuild) {
  TSe_SmallMap small(folder.root());
  map.MapStamp = 3;
  small.ShownSceneNo = 1001;
  Prepare(small, 800, 600, 0, 8);
  // A marker pixel put in before the first build; the second object can only get it from the cache
  // file, as both use the same folder and scene number.
  small.Image[5] = 0x4321;
  ASSERT_TRUE(small.Build());
  TSe_SmallMap again(folder.root());
  again.ShownSceneNo = 1001;
  Prepare(again, 800, 600, 0, 8);
  ASSERT_TRUE(again.Build());
  EXPECT_EQ(again.CacheLoaded, 1);
  EXPECT_EQ(again.Image[5], 0x4321);
}

TEST_F(SmallMapTest, TheBattlePostsAreStampedKeyedInTheirOrder) {
  const std::vector<uint16_t> dim(64, 0x0841), red(64, 0xF800), green(64, 0x07E0), blue(64, 0x001F);
  // The top half its own colour, the bottom half shadow.
  std::vector<uint16_t> shadow(64, 1);
  // The first 32 of 64 pixels are the upper four rows. At 1:4 the object shrinks to 2 x 2, so
  // image row 0 shows the colour and row 1 the shadow.
  std::fill(shadow.begin(), shadow.begin() + 32, uint16_t{0x7BEF});
  // Posts 3 (slot 35) and 4 (slot 33) share a place: slot 33 comes later and stays on top.
  SmallMapHooks.GroundObjects = [&](const TMap&) {
    return std::vector<rMinimapObject>{{"1", dim.data(), 8, 8, 0, 0, false, 100, 31},
                                       {"2", green.data(), 8, 8, 40, 0, false, 255, 33},
                                       {"3", red.data(), 8, 8, 40, 0, false, 255, 35},
                                       {"4", shadow.data(), 8, 8, 80, 0, true, 255, 34},
                                       {"5", blue.data(), 8, 8, 120, 0, false, 255, 36},
                                       {"54200025", blue.data(), 8, 8, 160, 0, false, 255, 32}};
  };
  TSe_SmallMap small(folder.root());
  Prepare(small, 800, 600, 0, 4);
  std::fill(small.Image.begin(), small.Image.end(), uint16_t{0x1082});
  // The stamping order comes from the slots, not from the list: slot 33 stands before slot 35 in
  // the list and still ends on top.
  small.DrawBattleObjects();
  const auto at = [&](int32_t mapX, int32_t dy = 0) {
    return small.Image[size_t(small.ImageOffsetY + dy) * small.ImageWidth + small.ImageOffsetX + mapX / 4];
  };
  EXPECT_EQ(at(0), 0x0841);      // copied, not added at its level
  EXPECT_EQ(at(40), 0x07E0);     // slot 33 over slot 35
  EXPECT_EQ(at(80), 0x7BEF);     // a shadow object's own pixels
  EXPECT_EQ(at(80, 1), 0x1082);  // its shadow pixels leave the image as it was
  EXPECT_EQ(at(120), 0x1082);    // not a post
  EXPECT_EQ(at(160), 0x1082);    // hidden on the minimap
}

}  // namespace map_test
