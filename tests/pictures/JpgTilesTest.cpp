/*
 * Checks how a picture cache cuts JPEG pictures into 64 x 64 tiles, decodes them on demand, ages
 * them and frees them. Open loads bytes under a name and returns the index that the tile calls
 * take; DrawJpg then decodes the tiles in view and writes them into the big buffer, which the
 * tests read back. UseScreen has to run before a draw whose result matters, since it sets both the
 * screen size that decides visibility and the target memory. Indices are positions in a list, so
 * releasing a picture shifts the ones after it.
 */
#include "pictures/CacheFixture.h"
#include "support/JpegFixtures.h"
#include "render/IJL_JpgToBmp.h"

using namespace pictures_test;

namespace {

// A JPEG whose first scan uses an undefined Huffman table: the header reads, decoding fails.
Bytes UndecodableJpeg(int w, int h) {
  Bytes b = GradientJpeg(w, h);
  // The bound keeps the write at i + 6 inside the vector, and adding to i instead of subtracting
  // from size() avoids wraparound on a very short input.
  for (size_t i = 0; i + 6 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xDA) {
      // After the two marker bytes come a two-byte length, the component count and the component
      // id, which puts the table selector at offset 6. Its high half picks the DC table, its low
      // half the AC table.
      b[i + 6] = 0x33;  // first component: DC and AC table 3
      break;
    }
  }
  return b;
}

class JpgTiles : public CacheTest {
 protected:
  // A screen of W x H with a target of the same size.
  void UseScreen(int w, int h) {
    cache->SetScreenSize(w, h);
    // Resizing may move the memory, so the surface and the cache get their pointers only
    // afterwards. The zero fill lets the tests recognise pixels that were never drawn.
    big.assign(size_t(w) * h, 0);
    bigSurface = {w, h, w * h * 2, w * 2, big.data(), w * h};
    cache->SetTargetDraw(&bigSurface);
    cache->SetTargetBuffer(big.data());
  }
  // Returns -1 when the name is not held after loading. A name already held keeps its first
  // picture, so reusing one for new content needs FreeAllJpgs first.
  int Open(const std::string& name, const Bytes& jpeg) {
    cache->LoadJpgFromStream(jpeg, name);
    return cache->FindJpg(name);
  }
  std::vector<uint16_t> big;
  rSurface16 bigSurface;
};

TEST_F(JpgTiles, WholeTilesOnly) {
  // Partial tiles are dropped: 1000 / 64 gives 15 columns and a reported width of 960, and a
  // picture 63 wide has no column at all although it still has 3 rows.
  const struct {
    int w, h, columns, rows;
  } cases[] = {{1000, 700, 15, 10}, {64, 64, 1, 1}, {63, 200, 0, 3}, {128, 65, 2, 1}};
  for (const auto& c : cases) {
    const int index = Open(std::to_string(c.w) + "x" + std::to_string(c.h), SolidJpeg(c.w, c.h, 50, 60, 70));
    ASSERT_GE(index, 0);
    EXPECT_EQ(cache->JpgColumns(index), c.columns) << c.w;
    EXPECT_EQ(cache->JpgRows(index), c.rows) << c.h;
    EXPECT_EQ(cache->JpgWidth(index), c.columns * 64) << c.w;
    EXPECT_EQ(cache->JpgHeight(index), c.rows * 64) << c.h;
  }
  for (auto query : {&TSe_CachePicDB::JpgColumns, &TSe_CachePicDB::JpgRows, &TSe_CachePicDB::JpgWidth,
                     &TSe_CachePicDB::JpgHeight})
    EXPECT_EQ((cache.get()->*query)(-1), 0);
}

TEST_F(JpgTiles, OnlyTilesInViewAreDecoded) {
  UseScreen(1024, 768);
  const int index = Open("map", GradientJpeg(1200, 200));  // 18 x 3 tiles
  cache->DrawJpg(index, 100, 0, 0);
  EXPECT_TRUE(cache->IsJpgTileDecoded(index, 0, 0));    // -100 div 64 = -1, raised to 0
  EXPECT_TRUE(cache->IsJpgTileDecoded(index, 14, 2));   // origin 996: on screen
  EXPECT_FALSE(cache->IsJpgTileDecoded(index, 15, 0));  // origin 1060: in the window, off screen
  // Columns 0 to 14 times 3 rows.
  EXPECT_EQ(cache->TotalDecodedTiles(), 45);

  // Without this the tiles decoded by the first draw would still be there, and the check on tile
  // (0, 0) below would fail.
  cache->FreeAllJpgs();
  const int again = Open("map", GradientJpeg(1200, 200));
  cache->DrawJpg(again, -100, 0, 0);
  EXPECT_FALSE(cache->IsJpgTileDecoded(again, 0, 0));  // first column 1: tile 0 not even looked at
  EXPECT_TRUE(cache->IsJpgTileDecoded(again, 1, 0));   // origin -36
  EXPECT_TRUE(cache->IsJpgTileDecoded(again, 17, 0));  // origin 988
  cache->DrawJpg(-1, 0, 0, 0);
}

TEST_F(JpgTiles, DrawnTilesMatchTheDecodedPicture) {
  // Screens with bands of several whole tiles and clipped edges on every side.
  const struct {
    // Picture sizes are multiples of 64, so the tiles cover the whole picture and no dropped edge
    // strip disturbs the comparison.
    int screenW, screenH, picW, picH, x, y;
  } cases[] = {{1024, 768, 1280, 960, -37, -11}, {640, 480, 704, 512, 3, -50}, {200, 150, 320, 256, -30, 20}};
  for (const auto& c : cases) {
    UseScreen(c.screenW, c.screenH);
    cache->FreeAllJpgs();
    const Bytes jpeg = GradientJpeg(c.picW, c.picH);
    const int index = Open("bg", jpeg);
    cache->DrawJpg(index, c.x, c.y, 0);
    // A second decoder reads the picture in one piece as the reference, so any seam or shift
    // between tiles shows up as a differing pixel.
    TIJL_JpgToBmp whole;
    ASSERT_TRUE(whole.OpenStream(jpeg));
    std::vector<uint16_t> expected(size_t(c.picW) * c.picH);
    ASSERT_TRUE(whole.DecodeRect(expected.data(), {0, 0, c.picW, c.picH}, nullptr, 0));
    for (int y = 0; y < c.screenH; ++y) {
      for (int x = 0; x < c.screenW; ++x) {
        const int px = x - c.x, py = y - c.y;
        const bool inside = px >= 0 && py >= 0 && px < c.picW && py < c.picH;
        const uint16_t want = inside ? expected[size_t(py) * c.picW + px] : 0;
        ASSERT_EQ(big[size_t(y) * c.screenW + x], want) << c.screenW << ": " << x << "," << y;
      }
    }
  }
  const Bytes jpeg = GradientJpeg(320, 256);
  const int index = cache->FindJpg("bg");
  TIJL_JpgToBmp whole;
  ASSERT_TRUE(whole.OpenStream(jpeg));
  std::vector<uint16_t> expected(320 * 256);
  ASSERT_TRUE(whole.DecodeRect(expected.data(), {0, 0, 320, 256}, nullptr, 0));
  // A tile keeps the offset it was decoded with.
  const uint16_t* tile = cache->GetJpgTile(index, 1, 0, false, 0x202020);
  // The last draw left this tile at (34, 20), on screen, decoded with offset 0; asking again with
  // another offset returns the kept pixels.
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile[0], expected[64]);
  EXPECT_EQ(cache->GetJpgTile(index, 4, 3, false, 0), nullptr);  // origin (226, 212): off screen
  // With true the tile is decoded now even though it is off screen, so this time the offset does
  // reach the pixels.
  const uint16_t* fresh = cache->GetJpgTile(index, 4, 3, true, 0x202020);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh[0], expected[size_t(192) * 320 + 256]);
  EXPECT_EQ(cache->GetJpgTile(index, 5, 0, true, 0), nullptr);
  EXPECT_EQ(cache->GetJpgTile(-1, 0, 0, true, 0), nullptr);
}

TEST_F(JpgTiles, OffScreenTilesAgeOnlyBeyond512) {
  UseScreen(128, 128);
  const int map = Open("map", SolidJpeg(192, 192, 80, 80, 80));  // window columns and rows 0..2
  ASSERT_NE(cache->GetJpgTile(map, 2, 0, true, 0), nullptr);     // in the window, off screen
  cache->DrawJpg(map, 0, 0, 0);                                  // 4 visible tiles decoded
  for (int i = 0; i < 20; ++i) cache->DrawJpg(map, 0, 0, 0);
  EXPECT_TRUE(cache->IsJpgTileDecoded(map, 2, 0));
  EXPECT_EQ(cache->TotalDecodedTiles(), 5);

  // Fill up to exactly 512 decoded tiles: still nothing freed.
  const Bytes small = SolidJpeg(64, 64, 10, 10, 10);
  // Each new name adds one picture with one tile: 5 + 507 = 512.
  for (int i = 0; i < 507; ++i) cache->GetJpgTile(Open("t" + std::to_string(i), small), 0, 0, true, 0);
  EXPECT_EQ(cache->TotalDecodedTiles(), 512);
  cache->DrawJpg(map, 0, 0, 0);
  EXPECT_TRUE(cache->IsJpgTileDecoded(map, 2, 0));

  // Beyond 512 an off-screen tile whose counter went below zero is freed; a tile that was on
  // screen for many frames survives as many off-screen frames.
  cache->GetJpgTile(Open("one more", small), 0, 0, true, 0);
  cache->DrawJpg(map, 0, 0, 0);
  EXPECT_FALSE(cache->IsJpgTileDecoded(map, 2, 0));
  EXPECT_EQ(cache->TotalDecodedTiles(), 512);
  const int map2 = Open("map2", SolidJpeg(192, 192, 80, 80, 80));
  // Three frames on screen raise the counter of column 2 to 3; three frames off screen bring it
  // down to 0, and the fourth takes it to -1, which frees the tile.
  for (int frame = 0; frame < 3; ++frame) cache->DrawJpg(map2, -64, 0, 0);  // column 2 on screen
  for (int frame = 0; frame < 3; ++frame) {
    cache->DrawJpg(map2, 0, 0, 0);  // column 2 at x = 128: in the window, off screen
    EXPECT_TRUE(cache->IsJpgTileDecoded(map2, 2, 0)) << frame;
  }
  cache->DrawJpg(map2, 0, 0, 0);
  EXPECT_FALSE(cache->IsJpgTileDecoded(map2, 2, 0));
}

TEST_F(JpgTiles, OpeningReleasingAndFreeing) {
  const Bytes jpeg = SolidJpeg(64, 64, 10, 200, 10);
  Put("pic\\", "FField101.jpg", jpeg);
  cache->LoadJpgFile("pic\\", "FField101");
  // Loading from a file does not look for a name already held, so this takes slot 1. The stream
  // load of "a" below does look, ignoring case, and adds nothing, which is why "B" lands in slot
  // 3.
  cache->LoadJpgFile("pic\\", "FField101");
  EXPECT_EQ(cache->FindJpg("ffield101"), 0);
  cache->LoadJpgFromStream(jpeg, "A");
  cache->LoadJpgFromStream(jpeg, "a");
  EXPECT_EQ(cache->FindJpg("A"), 2);
  cache->LoadJpgFromStream(SolidJpeg(128, 64, 1, 2, 3), "B");
  EXPECT_EQ(cache->FindJpg("B"), 3);
  const auto lines = Memo1.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("loading time", 0), 0u);
  EXPECT_EQ(lines[2].rfind("loading jpg:", 0), 0u);
  EXPECT_EQ(lines[2].substr(lines[2].size() - 3), " ms");

  cache->GetJpgTile(2, 0, 0, true, 0);
  cache->GetJpgTile(3, 1, 0, true, 0);
  EXPECT_EQ(cache->TotalDecodedTiles(), 2);
  // Closing the gap moves "B" from 3 to 2 together with its decoded tile, so an index kept from
  // before a release may point at another picture.
  cache->ReleaseJpg(2);
  EXPECT_EQ(cache->FindJpg("B"), 2);
  EXPECT_EQ(cache->JpgWidth(2), 128);
  EXPECT_TRUE(cache->IsJpgTileDecoded(2, 1, 0));
  EXPECT_EQ(cache->TotalDecodedTiles(), 1);
  cache->ReleaseJpg(7);
  cache->FreeAllJpgs();
  EXPECT_EQ(cache->FindJpg("B"), -1);
  EXPECT_EQ(cache->TotalDecodedTiles(), 0);

  Memo1.Clear();
  cache->LoadJpgFile("pic\\", "missing");
  EXPECT_EQ(Memo1.Lines(),
            std::vector<std::string>{"pic\\\xC0\xC9\xAE\xD7 \xA4\xA3\xA6\x73\xA6\x62"});  // "檔案 不存在"
  EXPECT_EQ(cache->FindJpg("missing"), -1);
}

TEST_F(JpgTiles, UnreadablePicturesDrawNothing) {
  UseScreen(128, 128);
  const int gray = Open("gray", MakeJpeg(128, 128, 1, [](int, int, int) { return 90; }));
  EXPECT_EQ(cache->JpgWidth(gray), 0);
  cache->DrawJpg(gray, 0, 0, 0);

  // A tile whose decode fails is reported once, stays undecoded, and draws nothing.
  const int bad = Open("bad", UndecodableJpeg(128, 128));
  ASSERT_EQ(cache->JpgColumns(bad), 2);
  Memo1.Clear();
  for (int frame = 0; frame < 3; ++frame) cache->DrawJpg(bad, 0, 0, 0);
  // Four tiles in view over three frames could give twelve reports; only the first one is written.
  EXPECT_EQ(Memo1.Count(), 1u);
  EXPECT_FALSE(cache->IsJpgTileDecoded(bad, 0, 0));
  EXPECT_EQ(cache->TotalDecodedTiles(), 0);
  EXPECT_EQ(std::count(big.begin(), big.end(), 0), 128 * 128);
}

TEST_F(JpgTiles, ArchiveLookupOpensJpegPictures) {
  folder.Write("Data/m.JMg", MakeArchive({{"1001.jpg", SolidJpeg(128, 64, 9, 9, 9)},
                                          {"1002.bmp", SolidBmp24(2, 2, {1, 1, 1})}}));
  cache->RegisterArchive("Data\\m.JMg");
  cache->LoadFromArchive("1001", 1);
  cache->LoadFromArchive("1001", 1);
  EXPECT_EQ(cache->FindJpg("1001"), 0);
  EXPECT_EQ(cache->JpgColumns(0), 2);
  EXPECT_EQ(cache->FindPicture("1002"), -1);
  // A lookup in this kind of archive adds ".jpg" to the name, so the entry "1002.bmp" is not
  // reached.
  cache->LoadFromArchive("1002", 1);
  EXPECT_EQ(cache->FindJpg("1002"), -1);
}

}  // namespace
