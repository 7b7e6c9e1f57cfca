// The sample folder's ground objects: Data\Wem.MMG with two animation records and their pictures
// in the bmp archive pic\Images090.BZp. Map 1002 places them in the walled yard:
//   9001  a camp fire of three frames, copied keyed and sorted among the figures;
//   9002  a tree whose black pixels are its shadow, sorted among the figures;
//   6000  an army-battle post of the battlefield 47103, a wooden tower under a banner; the post
//         list (41/52) swaps its picture for the holder's side: 54000306 side 1 (blue), 54000304
//         side 2 (red).
// Also the door light "DoorLight" of map 1002's door: 15 frames of a glow that swells and fades.
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "SampleRegistry.h"
#include "mappack/MapPackWriter.h"
#include "support/PictureFixtures.h"

namespace fs = std::filesystem;
using pictures_test::Bytes;
using pictures_test::Rgb;

namespace {

constexpr Rgb kKey{0, 255, 0};

Bytes Record(uint32_t picture, uint32_t sortCells, uint8_t frames, uint16_t delay, uint16_t w, uint16_t h,
             uint8_t level, uint8_t layer, uint8_t shadow) {
  Bytes r(22, 0);
  pictures_test::PutU32(r, 0, picture);
  pictures_test::PutU32(r, 8, sortCells);
  r[12] = frames;
  pictures_test::PutU16(r, 13, delay);
  pictures_test::PutU16(r, 15, w);
  pictures_test::PutU16(r, 17, h);
  r[19] = level;
  r[20] = layer;
  r[21] = shadow;
  return r;
}

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Three 48 x 48 frames one below the other: logs and a flame that sways.
Bytes CampFire() {
  constexpr int w = 48, h = 48;
  std::vector<Rgb> px(size_t(w) * h * 3, kKey);
  for (int f = 0; f < 3; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgb& p = px[size_t(f * h + y) * w + x];
        if (y >= 36 && y < 44 && std::abs((x - 24) - (y - 40) * 2) < 14) p = {90, 55, 25};
        const double sway = (f - 1) * 3.0;
        if (InEllipse(x, y, 24 + sway * (40 - y) / 30.0, 26, 9 - f, 14)) p = {250, uint8_t(140 + f * 20), 30};
        if (InEllipse(x, y, 24 + sway * (40 - y) / 30.0, 30, 4, 8)) p = {255, 240, 150};
      }
  return pictures_test::MakeBmp24(w, h * 3, px);
}

// A round crown on a trunk with a black shadow to its lower right.
Bytes Tree() {
  constexpr int w = 96, h = 120;
  std::vector<Rgb> px(size_t(w) * h, kKey);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb& p = px[size_t(y) * w + x];
      if (InEllipse(x, y, 58, 108, 34, 10)) p = {0, 0, 0};
      if (x >= 40 && x < 52 && y >= 60 && y < 110) p = {100, 70, 40};
      if (InEllipse(x, y, 46, 40, 36, 34)) p = {40, uint8_t(110 + (x + y) % 40), 40};
    }
  return pictures_test::MakeBmp24(w, h, px);
}

// A 64 x 100 wooden tower on a stone footing with a banner of the side's colour on its pole.
Bytes Post(Rgb banner) {
  constexpr int w = 64, h = 100;
  std::vector<Rgb> px(size_t(w) * h, kKey);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb& p = px[size_t(y) * w + x];
      if (y >= 88 && x >= 10 && x < 54) p = {120, 120, 116};
      if (y >= 40 && y < 88 && (std::abs(x - 18) < 3 || std::abs(x - 46) < 3)) p = {110, 72, 36};
      if (y >= 40 && y < 88 && std::abs((x - 32) - (y - 64)) < 2) p = {92, 60, 30};
      if (y >= 34 && y < 42 && x >= 12 && x < 52) p = {130, 86, 44};
      if (y >= 4 && y < 34 && std::abs(x - 32) < 2) p = {70, 50, 30};
      if (y >= 6 && y < 24 && x >= 34 && x < 58 - (y - 6) / 3) p = banner;
    }
  return pictures_test::MakeBmp24(w, h, px);
}

Bytes DoorLight() {
  constexpr int w = 80, h = 50, frames = 15;
  std::vector<Rgb> px(size_t(w) * h * frames, kKey);
  for (int f = 0; f < frames; ++f) {
    const double size = 0.6 + 0.4 * std::sin(f * 3.14159 / frames);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - 40) / (36.0 * size), dy = (y - 32) / (16.0 * size);
        const double d = dx * dx + dy * dy;
        if (d < 1.0)
          px[size_t(f * h + y) * w + x] = {uint8_t(255 * (1 - d)), uint8_t(220 * (1 - d)),
                                           uint8_t(90 * (1 - d) + 8)};
      }
  }
  return pictures_test::MakeBmp24(w, h * frames, px);
}

// The door arrow: ten frames of a yellow arrow bobbing down and up, Width x Height each.
Bytes Indicator(int w, int h) {
  constexpr int frames = 10;
  std::vector<Rgb> px(size_t(w) * h * frames, kKey);
  for (int f = 0; f < frames; ++f) {
    const int drop = (f < 5 ? f : 10 - f) * h / 17;
    for (int y = 0; y < h - h / 4; ++y)
      for (int x = 0; x < w; ++x) {
        const int fromTip = h - h / 4 - 1 - y, half = w / 2;
        const bool head = fromTip < half && std::abs(x - half) <= fromTip;
        const bool shaft = fromTip >= half && std::abs(x - half) <= w / 6;
        const int row = y + drop;
        if ((head || shaft) && row < h) px[size_t(f * h + row) * w + x] = {250, 210, 40};
      }
  }
  return pictures_test::MakeBmp24(w, h * frames, px);
}

Bytes Packed(const Bytes& data) {
  uLongf size = compressBound(uLong(data.size()));
  Bytes out(size);
  compress(out.data(), &size, data.data(), uLong(data.size()));
  out.resize(size);
  return out;
}

}  // namespace

KV9_SAMPLE_WRITER(GroundObjects) {
  const Bytes pack = mappack::EncodePack({{"9001.wem", Record(54100001, 2, 3, 150, 48, 48, 255, 3, 0)},
                                          {"9002.wem", Record(54100002, 5, 1, 0, 96, 120, 255, 3, 1)},
                                          {"6000.wem", Record(54000306, 5, 1, 0, 64, 100, 255, 3, 0)}});
  pictures_test::WriteFile(root / "Data" / "Wem.MMG", pack);
  pictures_test::WriteFile(root / "pic" / "Images090.BZp",
                           pictures_test::MakeArchive({{"54100001.bmp", Packed(CampFire())},
                                                       {"54100002.bmp", Packed(Tree())},
                                                       {"54000306.bmp", Packed(Post({40, 110, 230}))},
                                                       {"54000304.bmp", Packed(Post({220, 40, 40}))}}));
  pictures_test::WriteFile(root / "menu" / "skins2" / "default" / "DoorLight.bmp", DoorLight());
  pictures_test::WriteFile(root / "menu" / "skins2" / "default" / "icon_indicator.bmp", Indicator(20, 34));
  pictures_test::WriteFile(root / "menu" / "skins2" / "default" / "icon_indicator_s.bmp", Indicator(10, 17));
  std::cout << "Data/Wem.MMG, pic/Images090.BZp: the camp fire and the tree of map 1002, the posts of the "
               "battlefield 47103; its door light and the door arrows\n";
}
