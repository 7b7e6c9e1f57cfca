#include "pictures/CacheFixture.h"
#include "render/BmpReader.h"

using namespace pictures_test;

namespace {

using PictureDrawing = CacheTest;

// A picture whose column c has blue c + 1 (so every column differs and none is the key).
Bytes Columns(int w, int h) {
  std::vector<Rgb> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back({0, 0, uint8_t((x + 1) * 8 % 256)});
  return MakeBmp24(w, h, px);
}

TEST_F(PictureDrawing, GreenIsTheKeyBlackIsNearBlack) {
  Put(kDefault, "K.bmp", MakeBmp24(2, 1, {{0, 255, 0}, {0, 0, 0}}));
  const int k = cache->FindPicture("K");
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  cache->Draw(k, 0, 0, true);
  cache->Draw(k, 0, 1, false);
  EXPECT_EQ(At(0, 0), 0x1234);
  EXPECT_EQ(At(1, 0), 0x0001);
  EXPECT_EQ(At(0, 1), 0x0000);
  EXPECT_EQ(At(1, 1), 0x0001);
}

TEST_F(PictureDrawing, DrawPartClipsItsSourceToThePicture) {
  Put(kDefault, "C.bmp", Columns(4, 4));
  const int c = cache->FindPicture("C");
  cache->DrawPart(c, 10, 10, {-3, -2, 40, 40});
  EXPECT_EQ(At(10, 10), 0x0001);  // picture column 0 at (10, 10)
  EXPECT_EQ(At(13, 13), 0x0004);
  EXPECT_EQ(At(14, 10), 0);
  EXPECT_EQ(At(9, 10), 0);
  cache->DrawPart(c, 0, 0, {2, 1, 3, 2});
  EXPECT_EQ(At(0, 0), 0x0003);
  EXPECT_EQ(At(1, 0), 0);
  cache->DrawPart(c, 0, 20, {5, 0, 9, 4});  // wholly outside the picture
  EXPECT_EQ(At(0, 20), 0);
}

TEST_F(PictureDrawing, MirroredPartShowsTheRightEdgeReversed) {
  Put(kDefault, "W.bmp", Columns(40, 10));
  const int w = cache->FindPicture("W");
  cache->DrawPartMasked(w, 0, 0, {0, 0, 10, 10}, nullptr, true);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x, 5), PackBmpColor(0, 0, uint8_t((40 - x) * 8 % 256), 0)) << x;
  EXPECT_EQ(At(10, 5), 0);

  std::fill(screenPixels.begin(), screenPixels.end(), 0);
  cache->DrawPartAdditive(w, 0, 0, {0, 0, 10, 10}, 32, true);
  EXPECT_EQ(At(0, 0), PackBmpColor(0, 0, 40 * 8 % 256, 0));
}

TEST_F(PictureDrawing, StretchDrawNeedsTheWholeDestinationOnScreen) {
  Put(kDefault, "S.bmp", SolidBmp24(4, 4, {255, 255, 255}));
  const int s = cache->FindPicture("S");
  cache->StretchDraw(s, {-1, 0, kW - 1, kH}, {0, 0, 4, 4}, nullptr, 255);
  EXPECT_EQ(std::count(screenPixels.begin(), screenPixels.end(), 0xFFFF), 0);
  cache->StretchDraw(s, {0, 0, kW, kH + 1}, {0, 0, 4, 4}, nullptr, 255);
  EXPECT_EQ(std::count(screenPixels.begin(), screenPixels.end(), 0xFFFF), 0);
  cache->StretchDraw(s, {0, 0, kW, kH}, {0, 0, 4, 4}, nullptr, 255);
  EXPECT_EQ(std::count(screenPixels.begin(), screenPixels.end(), 0xFFFF), kW * kH);

  std::fill(screenPixels.begin(), screenPixels.end(), 0);
  cache->StretchDraw(s, {2, 2, 10, 6}, {0, 0, 4, 4}, nullptr, 128);  // blended through the scratch image
  EXPECT_EQ(At(2, 2), 0x7BEF);
  EXPECT_EQ(At(9, 5), 0x7BEF);
  EXPECT_EQ(At(10, 5), 0);
  cache->StretchDraw(s, {0, 0, 8, 8}, {0, 0, 5, 4}, nullptr, 255);  // source outside the picture
  EXPECT_EQ(At(0, 0), 0);

  std::fill(screenPixels.begin(), screenPixels.end(), 0);
  cache->StretchDrawKeyed(s, {0, 0, 8, 8});
  EXPECT_EQ(At(7, 7), 0xFFFF);
  cache->StretchDrawKeyed(s, {kW - 4, 0, kW + 4, 8});  // would run past the target: nothing
  EXPECT_EQ(At(kW - 1, 0), 0);
}

TEST_F(PictureDrawing, StretchedAlphaMapScalesWithTheLevel) {
  Put(kDefault, "L00001.bmp", SolidBmp24(2, 2, {255, 255, 255}));
  Put(kDefault, "L00001a.bmp", SolidBmp24(2, 2, {255, 0, 0}));  // alpha 31
  const int l = cache->FindPicture("L00001");
  cache->StretchDraw(l, {0, 0, 4, 4}, {0, 0, 2, 2}, nullptr, 255);
  EXPECT_EQ(At(3, 3), 0xFFFF);
  // Level 128 halves the alpha (31 -> 15): red 31 * 15 * 17 >> 9 = 15.
  cache->StretchDraw(l, {10, 0, 14, 4}, {0, 0, 2, 2}, nullptr, 128);
  EXPECT_EQ(At(10, 0) >> 11, 15);
  // The unscaled alpha-map draw at another level scales the map the same way.
  cache->DrawPartAdditive(l, 20, 0, {0, 0, 2, 2}, 128);
  EXPECT_EQ(At(20, 0) >> 11, 15);
}

TEST_F(PictureDrawing, HitTestStaysInsideThePicture) {
  Put(kDefault, "H.bmp",
      MakeBmp24(3, 2, {{9, 9, 9}, {0, 255, 0}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}}));
  const int h = cache->FindPicture("H");
  const struct {
    int x, y;
    bool opaque;
  } cases[] = {{0, 0, true},  {1, 0, false},  {2, 1, true},  {3, 0, false},
               {0, 2, false}, {0, -1, false}, {-1, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(cache->IsPictureOpaqueAt(h, c.x, c.y, 0), c.opaque) << c.x << "," << c.y;
  EXPECT_FALSE(cache->IsPictureOpaqueAt(h, 0, 0, PackBmpColor(9, 9, 9, 0)));
}

TEST_F(PictureDrawing, OpaqueColumnScansOfAGlyphStrip) {
  // Two bands of 10 x 2: the first has opaque columns 2..5, the second is empty.
  std::vector<Rgb> px(10 * 4, Rgb{0, 255, 0});
  for (int x = 2; x <= 5; ++x) px[size_t(x) + (x == 3 ? 10 : 0)] = {200, 200, 200};
  Put(kDefault, "Glyphs.bmp", MakeBmp24(10, 4, px));
  const int g = cache->FindPicture("Glyphs");
  EXPECT_EQ(cache->FirstOpaqueColumn(g, {0, 0, 10, 2}), 2);
  EXPECT_EQ(cache->LastOpaqueColumn(g, {0, 0, 10, 2}), 5);  // column 10 lies outside: not read
  EXPECT_EQ(cache->FirstOpaqueColumn(g, {3, 1, 9, 2}), 3);
  EXPECT_EQ(cache->FirstOpaqueColumn(g, {0, 2, 10, 4}), 0);
  EXPECT_EQ(cache->LastOpaqueColumn(g, {0, 2, 10, 4}), 10);
  EXPECT_EQ(cache->FirstOpaqueColumn(g, {4, -5, 4, 50}), 4);
}

TEST_F(PictureDrawing, ExplicitTargetsUseTheirOwnSizeAndPitch) {
  Put(kDefault, "B.bmp", SolidBmp24(8, 8, {255, 255, 255}));
  const int b = cache->FindPicture("B");
  std::vector<uint16_t> small(3 * 2, 0);  // exactly 3 x 2: a wider pitch would run past it
  rSurface16 icon{3, 2, 12, 6, small.data(), 6};
  cache->DrawTo(b, -2, 0, &icon);
  EXPECT_EQ(small, (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
  std::fill(small.begin(), small.end(), 0);
  cache->DrawPartMasked(b, 2, 1, {0, 0, 8, 8}, &icon);
  EXPECT_EQ(small, (std::vector<uint16_t>{0, 0, 0, 0, 0, 0xFFFF}));
  std::fill(small.begin(), small.end(), 0);
  cache->StretchDraw(b, {0, 0, 3, 2}, {0, 0, 8, 8}, &icon, 255);
  EXPECT_EQ(std::count(small.begin(), small.end(), 0xFFFF), 6);
  EXPECT_EQ(std::count(screenPixels.begin(), screenPixels.end(), 0), kW * kH);
}

TEST_F(PictureDrawing, TargetSwitchingMovesEveryDraw) {
  Put(kDefault, "B.bmp", SolidBmp24(2, 2, {255, 255, 255}));
  const int b = cache->FindPicture("B");
  std::vector<uint16_t> side(5 * 5, 0);
  rSurface16 sideSurface{5, 5, 50, 10, side.data(), 25};
  cache->SetTargetDraw(&sideSurface);
  cache->SetTargetBuffer(side.data());
  cache->Draw(b, 4, 4);
  cache->DrawHalfBlend(b, 0, 0);
  cache->DrawAdditive(b, 2, 0, 32);
  cache->DrawPartHalfBlend(b, 0, 3, {0, 0, 1, 1});
  cache->DrawPartAt(b, {3, 3, 9, 9}, {1, 1, 2, 2});
  EXPECT_EQ(side[24], 0xFFFF);
  EXPECT_EQ(side[0], 0x7BEF);
  EXPECT_EQ(side[2], 0xFFFF);
  EXPECT_EQ(side[15], 0x7BEF);
  EXPECT_EQ(side[18], 0xFFFF);
  EXPECT_EQ(side[19], 0);
  cache->SetTargetDraw(&screen);
  cache->SetTargetBuffer(screenPixels.data());
  cache->Draw(b, 0, 0);
  EXPECT_EQ(At(0, 0), 0xFFFF);
  cache->SetTargetBuffer(nullptr);
  cache->Draw(b, 0, 0);  // no target: nothing
}

}  // namespace

namespace {

// A keyed draw of a picture without key pixels copies it plainly; what it found holds per key colour
// and is looked for again when the pixels are replaced.
TEST_F(PictureDrawing, KeyedDrawOfAPictureWithoutKeyPixelsKeepsEveryPixelRight) {
  Put(kDefault, "O.bmp", Columns(4, 2));
  const int o = cache->FindPicture("O");
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  cache->Draw(o, 0, 0, true);
  EXPECT_EQ(At(0, 0), 0x0001);
  EXPECT_EQ(At(3, 1), 0x0004);
  // Column 1 holds the key colour now: the keyed draw leaves it.
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  SetKeyColor(0x0002);
  cache->Draw(o, 0, 0, true);
  SetKeyColor(0);
  EXPECT_EQ(At(1, 0), 0x1234);
  EXPECT_EQ(At(2, 0), 0x0003);
  // The same picture read again with a key pixel in it.
  cache->ConvertBmp(o, MakeBmp24(2, 1, {{0, 255, 0}, {0, 0, 8}}));
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  cache->Draw(o, 0, 0, true);
  EXPECT_EQ(At(0, 0), 0x1234);
  EXPECT_EQ(At(1, 0), 0x0001);
}

}  // namespace

namespace {

// Filling with a tile in whole rows shows what drawing the tile piece by piece shows, on the target
// and cut at its edges; a picture with key pixels is left to the pieces.
TEST_F(PictureDrawing, TiledFillMatchesTheTilesDrawnOneByOne) {
  std::vector<Rgb> px;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 11; ++x) px.push_back({uint8_t(x * 20), uint8_t(y * 25), uint8_t(8 + x * y)});
  Put(kDefault, "T.bmp", MakeBmp24(11, 9, px));
  const int t = cache->FindPicture("T");
  const TRect tile{2, 1, 7, 5};
  for (const TRect dest : {TRect{3, 4, 30, 21}, TRect{-6, -3, 12, 9}, TRect{50, 40, 80, 60},
                           TRect{4, 2, 7, 5}, TRect{-2, 0, 1, 3}, TRect{1, 1, 31, 6}}) {
    std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
    ASSERT_TRUE(cache->DrawTiled(t, dest, tile));
    const std::vector<uint16_t> tiled = screenPixels;
    std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
    for (int32_t y = dest.Top; y < dest.Bottom; y += 4)
      for (int32_t x = dest.Left; x < dest.Right; x += 5)
        cache->DrawPart(t, x, y,
                        TRect{2, 1, 2 + std::min(5, dest.Right - x), 1 + std::min(4, dest.Bottom - y)});
    EXPECT_EQ(tiled, screenPixels) << dest.Left << "," << dest.Top;
  }
  EXPECT_FALSE(cache->DrawTiled(t, TRect{0, 0, 10, 10}, TRect{8, 0, 12, 4}));  // past the picture's edge
  Put(kDefault, "K.bmp", MakeBmp24(2, 1, {{0, 255, 0}, {0, 0, 0}}));
  EXPECT_FALSE(cache->DrawTiled(cache->FindPicture("K"), TRect{0, 0, 10, 10}, TRect{0, 0, 2, 1}));
}

}  // namespace

namespace {

// A frame two pixels wide around a key middle that holds one mixed blob, as window frames are.
Bytes HollowFrame(uint8_t shade, bool filled = false) {
  constexpr int w = 12, h = 10;
  std::vector<Rgb> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      const bool blob = (x == 5 || x == 7) && y >= 4 && y <= 6;
      if (border || blob || filled) {
        px.push_back({uint8_t(x * 20 + shade), uint8_t(y * 24), uint8_t(40 + x + y)});
      } else {
        px.push_back({0, 255, 0});
      }
    }
  return MakeBmp24(w, h, px);
}

// A keyed part draws only its non-key pixels whether the part is all key, solid, hollow or mixed,
// wherever it lands: inside, cut at each edge of the target, or wholly off it. The reference is the
// part written pixel by pixel.
TEST_F(PictureDrawing, KeyedPartsDrawTheirNonKeyPixelsOnly) {
  Put(kDefault, "F.bmp", HollowFrame(0));
  const int f = cache->FindPicture("F");
  std::vector<uint16_t> picture(12 * 10);
  {
    // The picture's own pixels, read back by drawing it unkeyed on a clear screen.
    std::fill(screenPixels.begin(), screenPixels.end(), 0);
    cache->Draw(f, 0, 0, false);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) picture[size_t(y) * 12 + x] = At(x, y);
  }
  const TRect parts[] = {{0, 0, 12, 10}, {2, 2, 10, 8}, {3, 2, 5, 4}, {2, 0, 10, 2}, {0, 2, 2, 8},
                         {4, 3, 9, 8},   {5, 4, 6, 7},  {0, 0, 2, 2}, {1, 1, 4, 3},  {6, 3, 7, 8}};
  const struct {
    int32_t X, Y;
  } places[] = {{10, 10}, {-3, 5}, {kW - 4, 7}, {20, -2}, {30, kH - 3}, {-20, 5}, {kW, 0}};
  for (int pass = 0; pass < 2; ++pass) {  // the second pass draws from what the first found
    for (const TRect& part : parts) {
      for (const auto at : places) {
        std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
        cache->DrawPart(f, at.X, at.Y, part);
        std::vector<uint16_t> want(screenPixels.size(), 0x1234);
        for (int y = part.Top; y < part.Bottom; ++y)
          for (int x = part.Left; x < part.Right; ++x) {
            const int dx = at.X + x - part.Left, dy = at.Y + y - part.Top;
            const uint16_t p = picture[size_t(y) * 12 + x];
            if (p != KeyColor && dx >= 0 && dy >= 0 && dx < kW && dy < kH) want[size_t(dy) * kW + dx] = p;
          }
        ASSERT_EQ(want, screenPixels) << pass << ": part " << part.Left << "," << part.Top << ","
                                      << part.Right << "," << part.Bottom << " at " << at.X << "," << at.Y;
      }
    }
  }
  // An all-key tile fills nothing, as its pieces would.
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  EXPECT_TRUE(cache->DrawTiled(f, TRect{0, 0, 40, 30}, TRect{2, 2, 5, 4}));
  EXPECT_EQ(screenPixels, std::vector<uint16_t>(screenPixels.size(), 0x1234));
  EXPECT_FALSE(cache->DrawTiled(f, TRect{0, 0, 40, 30}, TRect{4, 3, 9, 8}));  // mixed: left to the pieces

  // Under another key (text draws switch it) the middle's pixels are drawn, and back under the
  // first key they are not.
  for (const uint16_t key : {uint16_t(0xFFFF), uint16_t(0)}) {
    const uint16_t before = KeyColor;
    SetKeyColor(key);
    std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
    cache->DrawPart(f, 0, 0, TRect{2, 2, 5, 4});
    SetKeyColor(before);
    EXPECT_EQ(At(0, 0), key == 0 ? 0x1234 : 0) << key;
  }

  // New pixels under the same name are looked at again: the middle, all key before, is drawn now.
  Put(kDefault, "F.bmp", HollowFrame(40, true));
  cache->ReloadBmp(kDefault, "F", 0);
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  cache->DrawPart(f, 0, 0, TRect{0, 0, 12, 10});
  cache->DrawPart(f, 20, 0, TRect{2, 2, 10, 8});
  const std::vector<uint16_t> reloaded = screenPixels;
  std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
  cache->Draw(f, 0, 0, false);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x)
      if (At(x, y) != KeyColor) { EXPECT_EQ(reloaded[size_t(y) * kW + x], At(x, y)) << x << "," << y; }
  EXPECT_NE(reloaded[0], picture[0]);
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 10; ++x) EXPECT_EQ(reloaded[size_t(y - 2) * kW + 18 + x], At(x, y)) << x << "," << y;
}

}  // namespace
