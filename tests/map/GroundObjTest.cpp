/*
 * Drives TGroundObj from record or picture bytes to painted pixels on a small 5-6-5 surface, then
 * follows the same path through a whole map. The first tests set frame and visibility fields by
 * hand, so painting needs no pack. The map test goes through LoadMap, which needs the globals
 * WemPack and Se_CachePicDB in place first. Expected colours come from Pack, or from PackBmpColor
 * where a map colour is added.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "map/GroundObj.h"
#include "render/BmpReader.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/RunTime.h"

namespace map_test {
namespace {

using pictures_test::Rgb;

constexpr Rgb kKey{0, 255, 0};

// Lays out one animation record; the offsets must match what LoadWemRecord reads, and bytes not
// written here stay 0. sortCells counts cells: the map test passes 2 and expects a SortDepth of
// 40, at 20 pixels a cell.
Bytes Record(uint32_t picture, uint8_t frames, uint16_t delay, uint8_t level, uint8_t layer, uint8_t shadow,
             uint32_t sortCells = 0) {
  Bytes r(TGroundObj::kRecordSize, 0);
  pictures_test::PutU32(r, 0, picture);
  pictures_test::PutU32(r, 8, sortCells);
  r[12] = frames;
  pictures_test::PutU16(r, 13, delay);
  r[19] = level;
  r[20] = layer;
  r[21] = shadow;
  return r;
}

class FixedRandom : public rtl::RandomSource {
 public:
  uint32_t NextBits() override { return bits; }
  uint32_t bits = 0;
};

// A small screen to paint on, filled with one colour.
struct Screen {
  // surface.Pixels points into the vector, so pixels has to keep its size for the life of the
  // screen. Pitch is in bytes, two for each pixel.
  explicit Screen(uint16_t fill, int w = 8, int h = 8) : pixels(size_t(w) * h, fill) {
    surface.Width = w;
    surface.Height = h;
    surface.Pitch = w * 2;
    surface.Pixels = pixels.data();
  }
  uint16_t At(int x, int y) const { return pixels[size_t(y) * surface.Width + x]; }
  std::vector<uint16_t> pixels;
  rSurface16 surface;
};

uint16_t Pack(uint8_t r, uint8_t g, uint8_t b) {
  return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

TEST(GroundObjTest, TheStartFrameIsRandomAndWrapsPastTheLastFrame) {
  // The expected starts fit bits * frames / 2^32, rounded down, plus 1, with the frame count
  // itself becoming 0. For 3 frames, 0x60000000 is 0.375 of the range: 1.125 gives 1, so the start
  // is 2; 0xFFFFFFFF gives 2, then 3, which wraps to 0.
  struct Case {
    uint8_t frames;
    uint32_t bits;
    uint8_t start;
  } cases[] = {{1, 0xFFFFFFFFu, 0}, {2, 0, 1},           {2, 0xFFFFFFFFu, 0},
               {3, 0, 1},           {3, 0x60000000u, 2}, {3, 0xFFFFFFFFu, 0}};
  FixedRandom random;
  rtl::InstallRandomSource(&random);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames");
    random.bits = c.bits;
    TGroundObj o;
    const Bytes r = Record(7, c.frames, 100, 255, 0, 0);
    o.LoadWemRecord(r.data(), r.size(), 0);
    EXPECT_EQ(o.Frame, c.start);
  }
  // random is a local, so its address has to be withdrawn before the test returns.
  rtl::InstallRandomSource(nullptr);
}

TEST(GroundObjTest, ShortRecordsAndRecordsWithoutFramesAreRefused) {
  TGroundObj o;
  const Bytes none = Record(7, 0, 100, 255, 0, 0);
  EXPECT_FALSE(o.LoadWemRecord(none.data(), none.size(), 0));
  const Bytes good = Record(7, 2, 100, 255, 0, 0);
  EXPECT_FALSE(o.LoadWemRecord(good.data(), good.size() - 1, 0));
  EXPECT_FALSE(o.Loaded);
}

TEST(GroundObjTest, BlackTakesTheShadowColourOfTheMapAndIsShadowedWhileNearBlackIsCopied) {
  const uint32_t colour = 0x141414;  // (20, 20, 20)
  // The shadow colour is the map's colour with 8 more in blue, 20 becoming 28. With a colour of 0
  // that leaves 8 >> 3 = 1, the value on the next line.
  EXPECT_EQ(TGroundObj::ComputeShadowColour(colour), Pack(20, 20, 28));
  EXPECT_EQ(TGroundObj::ComputeShadowColour(0), 1);
  EXPECT_EQ(PackBmpColor(0, 0, 0, colour), Pack(20, 20, 28));
  // In 5-6-5 only red tells the two apart: 25 >> 3 is 3 against 20 >> 3 = 2, while green gives 5
  // and blue 3 for both.
  EXPECT_NE(PackBmpColor(5, 3, 0, colour), Pack(20, 20, 28)) << "(5, 3, 0) becomes (25, 23, 28)";

  // Black, near-black, green and white in one row.
  TGroundObj o;
  o.ShadowFlag = 1;
  o.ShadowColour = TGroundObj::ComputeShadowColour(colour);
  ASSERT_TRUE(o.LoadPictureBytes(
      pictures_test::MakeBmp24(4, 1, {{0, 0, 0}, {5, 3, 0}, kKey, {200, 200, 200}}), colour));
  o.FrameHeight = 1;
  o.FrameWidth = 4;
  o.Visible = true;
  const uint16_t ground = Pack(248, 248, 248);
  Screen s(ground);
  o.Paint(s.surface, 2, 3, 0);
  EXPECT_NE(s.At(2, 3), ground) << "the shadow darkens the ground";
  EXPECT_NE(s.At(2, 3), o.ShadowColour) << "the shadow is blended, not copied";
  EXPECT_EQ(s.At(3, 3), PackBmpColor(5, 3, 0, colour));
  EXPECT_EQ(s.At(4, 3), ground) << "pure green is transparent";
  EXPECT_EQ(s.At(5, 3), PackBmpColor(200, 200, 200, colour));
}

TEST(GroundObjTest, Level255CopiesKeyedAndOtherLevelsAdd) {
  const Bytes bmp = pictures_test::MakeBmp24(2, 1, {{128, 128, 128}, kKey});
  const uint16_t ground = Pack(64, 64, 64);
  // Level 255 has to give the exact picture colour. For 128 no exact sum is fixed, just a red
  // above the ground's 64 >> 3 = 8 and a pixel that differs from the copied one.
  for (const uint8_t level : {uint8_t{255}, uint8_t{128}}) {
    TGroundObj o;
    ASSERT_TRUE(o.LoadPictureBytes(bmp, 0));
    o.FrameHeight = 1;
    o.FrameWidth = 2;
    o.DrawLevel = level;
    o.Visible = true;
    Screen s(ground);
    o.Paint(s.surface, 0, 0, 0);
    if (level == 255) {
      EXPECT_EQ(s.At(0, 0), Pack(128, 128, 128));
    } else {
      EXPECT_NE(s.At(0, 0), Pack(128, 128, 128)) << "added, not copied";
      EXPECT_GT(s.At(0, 0) >> 11, ground >> 11) << "adding brightens";
    }
    EXPECT_EQ(s.At(1, 0), ground) << "the key stays transparent";
  }
}

TEST(GroundObjTest, FramesAdvanceAfterTheirDelayAndAOneFrameObjectDrawsItsTopBand) {
  // Three one-pixel frames: red, green-ish, blue.
  const Bytes bmp = pictures_test::MakeBmp24(1, 3, {{248, 0, 0}, {0, 252, 8}, {0, 0, 248}});
  TGroundObj o;
  ASSERT_TRUE(o.LoadPictureBytes(bmp, 0));
  o.FrameCount = 3;
  o.FrameHeight = 1;
  o.FrameWidth = 1;
  o.FrameDelay = 100;
  o.Frame = 1;
  o.LastChange = 1000;
  o.Visible = true;
  Screen s(0);
  o.Paint(s.surface, 0, 0, 1100);
  EXPECT_EQ(s.At(0, 0), Pack(0, 252, 8));
  EXPECT_EQ(o.Frame, 1) << "not yet later than the delay";
  // 1101 is 101 past the change at 1000, just over the delay of 100, while 1100 was exactly 100
  // past it. The paint at 1202 is again 101 later.
  o.Paint(s.surface, 0, 0, 1101);
  EXPECT_EQ(o.Frame, 2);
  o.Paint(s.surface, 0, 0, 1202);
  EXPECT_EQ(o.Frame, 0) << "past the last frame";

  o.FrameCount = 1;
  // Frame 2 would point at the blue band; with a count of 1 the paint has to ignore it and leave
  // it as it is.
  o.Frame = 2;
  o.Paint(s.surface, 0, 0, 5000);
  EXPECT_EQ(s.At(0, 0), Pack(248, 0, 0)) << "one frame: always the top band";
  EXPECT_EQ(o.Frame, 2);

  o.Visible = false;
  Screen hidden(7);
  o.Paint(hidden.surface, 0, 0, 9000);
  EXPECT_EQ(hidden.At(0, 0), 7) << "hidden objects are not drawn";
}

// Map 5 places two animations; Data\Wem.MMG holds their records and a bmp archive their pictures.
class GroundObjMapTest : public MapPackTest {
 protected:
  void SetUp() override {
    MapPackTest::SetUp();
    // Two frames share the 40-pixel-high picture 600, which gives the FrameHeight of 20 checked
    // below. Placement 99 further down has no record in this pack.
    folder.Write("Data/Wem.MMG", mappack::EncodePack({{"31.wem", Record(600, 2, 100, 255, 3, 0, 2)},
                                                      {"32.wem", Record(601, 1, 0, 128, 5, 0)}}));
    WemPack = std::make_unique<TCY_WmgData>(folder.root(), "Data\\Wem.MMG");
    folder.Write("pic/Images001.BMG", pictures_test::MakeArchive({
                                          {"600.bmp", pictures_test::SolidBmp24(10, 40, {200, 0, 0})},
                                          {"601.bmp", pictures_test::SolidBmp24(6, 6, {0, 0, 200})},
                                      }));
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(800, 600, folder.root());
    Se_CachePicDB->RegisterArchive("pic\\Images001.BMG");
    mappack::MapSource m = SmallMap(400, 300, 20, 15);
    m.GroundObjects = {{31, 100, 50}, {32, 10, 20}, {99, 0, 0}};
    m.Colour = {8, 8, 8};
    WriteMaps({{5, m}});
  }
  void TearDown() override {
    WemPack.reset();
    Se_CachePicDB.reset();
    MapPackTest::TearDown();
  }
};

TEST_F(GroundObjMapTest, TheMapFillsItsSlotsFromTheAnimationRecords) {
  TMap map(folder.root());
  map.LoadMap(folder.root() + "data\\5.Map", false);
  ASSERT_EQ(map.GroundObjectCount(), 3);
  const TGroundObj* fire = map.GroundObject(1);
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->PickIndex, 1905);
  EXPECT_TRUE(fire->Visible);
  EXPECT_TRUE(fire->Loaded);
  EXPECT_EQ(fire->PictureName, "600");
  EXPECT_EQ(fire->FrameHeight, 20);
  EXPECT_EQ(fire->FrameWidth, 10);
  EXPECT_EQ(fire->SortDepth, 40);
  EXPECT_EQ(fire->Left, 100);
  EXPECT_EQ(fire->Pixels[0], PackBmpColor(200, 0, 0, 0x080808)) << "the map's colour is added";
  EXPECT_EQ(map.GroundObject(2)->DrawLayer, 5);
  EXPECT_FALSE(map.GroundObject(3)->Drawable()) << "an unknown animation stays without a picture";
  EXPECT_EQ(map.GroundObject(4), nullptr);
  EXPECT_EQ(map.GroundObject(0), nullptr);

  // Releasing the pictures keeps the slots; Clear is what empties them. The slot array is then
  // read directly, because the accessor has no object 1 left to return.
  map.ReleaseGroundObjectPictures();
  EXPECT_FALSE(map.GroundObject(1)->Loaded);
  map.Clear();
  EXPECT_EQ(map.GroundObjectCount(), 0);
  EXPECT_FALSE(map.GroundObjectSlots[1].Visible);
}

}  // namespace
}  // namespace map_test
