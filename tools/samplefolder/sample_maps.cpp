// The sample folder's maps:
//   1001  a 640 x 480 village, narrower than an 800-pixel screen, so it is drawn centred;
//   1002  a 3200 x 2560 field larger than 1024 x 768: border walls, a walled yard with a gate,
//         a plateau of second-level ground, a corridor, a long wall with one gap, and pillars;
//   1003  a 1280 x 960 grove behind the village, walled, with clumps of rock: the end of the
//         scene links' chain 1002 -> 1001 -> 1003;
//   2000  the same field as a world map (a number of whole thousands: clouds drift over it);
//   47103 the same field as the army war's battlefield, with trees along its top, camp fires along
//         its bottom (ground objects 1..30) and the five posts at ground objects 31..35;
//   1205  the same field as 許昌's main scene, where the city-war panel shows.
// Each map's ground picture is drawn from its own grid, so what is walkable can be seen.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include "sample_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "MapPackWriter.h"
#include "platform/AnsiText.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 20;

// Where posts 1..5 stand on the battlefield, in the order of its ground objects 31..35 (posts 1, 2,
// 4, 5, 3).
constexpr std::pair<int, int> kBattlePosts[] = {
    {800, 300}, {1200, 1000}, {1600, 1150}, {2000, 400}, {300, 1100}};

struct Grid {
  Grid(int c, int r) : columns(c), rows(r), cells(size_t(c) * r, 0) {}
  uint8_t& at(int column, int row) { return cells[size_t(column - 1) * rows + (row - 1)]; }
  uint8_t get(int column, int row) const {
    if (column < 1 || row < 1 || column > columns || row > rows) return 1;
    return cells[size_t(column - 1) * rows + (row - 1)];
  }
  void Fill(int c0, int r0, int c1, int r1, uint8_t v) {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) at(c, r) = v;
  }
  int columns, rows;
  std::vector<uint8_t> cells;
};

struct Image {
  Image(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3, 0) {}
  void Set(int x, int y, int r, int g, int b) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    p[0] = uint8_t(std::clamp(r, 0, 255));
    p[1] = uint8_t(std::clamp(g, 0, 255));
    p[2] = uint8_t(std::clamp(b, 0, 255));
  }
  int width, height;
  std::vector<uint8_t> rgb;
};

std::vector<uint8_t> EncodeJpeg(const Image& image) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = JDIMENSION(image.width);
  c.image_height = JDIMENSION(image.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&image.rgb[size_t(c.next_scanline) * image.width * 3]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> out(mem, mem + size);
  std::free(mem);
  return out;
}

// A cheap repeatable texture value 0..31.
int Noise(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 31);
}

// The ground picture of a grid: grass, stone walls with brick joints, sandy second-level ground,
// and a small marker every ten cells so that view origins can be told apart.
Image GroundPicture(const Grid& grid, int width, int height) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int column = x / kCell + 1, row = y / kCell + 1;
      const int n = Noise(x, y);
      const int wave = int(12 * std::sin(x / 37.0) * std::cos(y / 53.0));
      switch (grid.get(column, row)) {
        case 1: {
          const bool joint = y % 10 == 0 || (x + (y / 10 % 2) * 10) % 20 == 0;
          const int v = joint ? 60 : 110 + n;
          img.Set(x, y, v, v - 5, v - 15);
          break;
        }
        case 2:
          img.Set(x, y, 196 + n / 2 + wave, 170 + n / 2 + wave, 110 + n / 3);
          break;
        default:
          img.Set(x, y, 50 + n / 2 + wave, 120 + n + wave, 45 + n / 3);
      }
      const bool marker = column % 10 == 0 && row % 10 == 0 && x % kCell >= 6 && x % kCell < 14 &&
                          y % kCell >= 6 && y % kCell < 14;
      if (marker) img.Set(x, y, 240, 240, 240);
    }
  }
  return img;
}

// A small house: a red roof over a pale wall with a door.
Image HousePicture() {
  Image img(192, 128);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int n = Noise(x + 7, y);
      if (y < 56) {
        img.Set(x, y, 150 + n, 40 + (y % 8 == 0 ? 0 : 20), 30);
      } else if (x >= 80 && x < 112 && y >= 80) {
        img.Set(x, y, 70, 45, 25);
      } else {
        img.Set(x, y, 220 - n, 210 - n, 180 - n);
      }
    }
  }
  return img;
}

mappack::MapSource Village(Grid& grid) {
  grid.Fill(1, 1, grid.columns, 1, 1);
  grid.Fill(1, grid.rows, grid.columns, grid.rows, 1);
  grid.Fill(1, 1, 1, grid.rows, 1);
  grid.Fill(grid.columns, 1, grid.columns, grid.rows, 1);
  grid.Fill(12, 6, 21, 11, 1);  // the house
  grid.at(16, 11) = 0;          // its door
  mappack::MapSource m;
  m.Width = 640;
  m.Height = 480;
  m.Layers = {{1001, 0, 0}, {1003, 224, 104}};
  m.Columns = uint16_t(grid.columns);
  m.Rows = uint16_t(grid.rows);
  m.Cells = grid.cells;
  m.Areas = {{16, 16, 1, 4}};
  m.Name = platform::Utf8ToAnsi("小村");
  m.Colour = {0, 0, 0};
  m.Stamp = 1;
  return m;
}

mappack::MapSource Field(Grid& grid) {
  const int C = grid.columns, R = grid.rows;
  grid.Fill(1, 1, C, 2, 1);
  grid.Fill(1, R - 1, C, R, 1);
  grid.Fill(1, 1, 2, R, 1);
  grid.Fill(C - 1, 1, C, R, 1);
  // A walled yard with a gate on its south side.
  grid.Fill(20, 20, 50, 20, 1);
  grid.Fill(20, 40, 50, 40, 1);
  grid.Fill(20, 20, 20, 40, 1);
  grid.Fill(50, 20, 50, 40, 1);
  grid.Fill(34, 40, 36, 40, 0);
  // A plateau of second-level ground.
  grid.Fill(70, 15, 110, 45, 2);
  // A corridor three cells wide between two walls.
  grid.Fill(30, 78, 130, 78, 1);
  grid.Fill(30, 82, 130, 82, 1);
  // A long wall with one gap.
  grid.Fill(140, 20, 140, 110, 1);
  grid.Fill(140, 60, 140, 62, 0);
  // The two houses of the upper layers stand on blocked cells.
  grid.Fill(101, 21, 110, 26, 1);
  grid.Fill(71, 61, 80, 66, 1);
  // Pillars.
  for (int c = 60; c <= 120; c += 15)
    for (int r = 95; r <= 115; r += 10) grid.Fill(c, r, c + 1, r + 1, 1);
  mappack::MapSource m;
  m.Width = 3200;
  m.Height = 2560;
  m.Layers = {{1002, 0, 0}, {1003, 1400, 1200}, {1003, 2000, 400}};
  m.Columns = uint16_t(C);
  m.Rows = uint16_t(R);
  m.Cells = grid.cells;
  m.Areas = {{90, 30, 2, 15}, {80, 80, 3, 5}};
  // A camp fire and a tree in the yard (SampleGroundObjects.cpp).
  m.GroundObjects = {{9001, 540, 640}, {9002, 740, 430}};
  m.Satellite = 1;
  m.Name = platform::Utf8ToAnsi("原野");
  m.Colour = {8, 6, 0};
  m.Stamp = 1;
  return m;
}

// The army war's battlefield: the field with thirty trees and camp fires, then the posts 1..5 at
// ground objects 31, 32, 35, 33 and 34 (SampleGroundObjects.cpp), standing where the test server's
// post list (41/52) puts them.
mappack::MapSource Battlefield(const mappack::MapSource& field) {
  mappack::MapSource m = field;
  m.GroundObjects.clear();
  for (int i = 0; i < 15; ++i) m.GroundObjects.push_back({9002, uint16_t(100 + i * 210), 40});
  for (int i = 0; i < 15; ++i) m.GroundObjects.push_back({9001, uint16_t(200 + i * 200), 2420});
  for (const auto& [x, y] : kBattlePosts)
    m.GroundObjects.push_back({6000, uint16_t(x - 32), uint16_t(y - 96)});
  m.Name = platform::Utf8ToAnsi("戰場");
  return m;
}

mappack::MapSource Grove(Grid& grid) {
  const int C = grid.columns, R = grid.rows;
  grid.Fill(1, 1, C, 1, 1);
  grid.Fill(1, R, C, R, 1);
  grid.Fill(1, 1, 1, R, 1);
  grid.Fill(C, 1, C, R, 1);
  for (int c = 14; c <= 56; c += 14)
    for (int r = 8; r <= 40; r += 16) grid.Fill(c, r, c + 2, r + 1, 1);
  mappack::MapSource m;
  m.Width = 1280;
  m.Height = 960;
  m.Layers = {{1004, 0, 0}};
  m.Columns = uint16_t(C);
  m.Rows = uint16_t(R);
  m.Cells = grid.cells;
  m.Name = platform::Utf8ToAnsi("竹林");
  m.Colour = {0, 4, 0};
  m.Stamp = 1;
  return m;
}

// The cut-scenes' background: a dusk sky over two rows of hills, larger than the screen so that
// the camera can pan.
Image BackdropPicture() {
  Image img(1400, 900);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int near = 620 + int(60 * std::sin(x / 97.0) + 25 * std::sin(x / 31.0));
      const int far = 480 + int(70 * std::sin(x / 151.0 + 1.3));
      const int n = Noise(x, y) / 4;
      if (y > near)
        img.Set(x, y, 30 + n, 60 + (y - near) / 6 + n, 35 + n);
      else if (y > far)
        img.Set(x, y, 70 + n, 80 + n, 120 + n);
      else
        img.Set(x, y, 40 + y / 4, 50 + y / 6, 110 + y / 8);
    }
  }
  return img;
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

void WriteSampleMaps(const fs::path& root) {
  Grid villageGrid(32, 24), fieldGrid(160, 128), groveGrid(64, 48);
  const mappack::MapSource village = Village(villageGrid);
  const mappack::MapSource field = Field(fieldGrid);
  const mappack::MapSource grove = Grove(groveGrid);
  const mappack::MapSource battlefield = Battlefield(field);
  // The world map of the minimap's territory view: the field under another name.
  mappack::MapSource world = field;
  world.Name = platform::Utf8ToAnsi("中原");
  Write(root / "Data" / "Ground.MMG", mappack::EncodePack({{"1001.Map", mappack::EncodeMap(village)},
                                                           {"1002.Map", mappack::EncodeMap(field)},
                                                           {"1003.Map", mappack::EncodeMap(grove)},
                                                           {"2000.Map", mappack::EncodeMap(field)},
                                                           {"47103.Map", mappack::EncodeMap(battlefield)},
                                                           {"1205.Map", mappack::EncodeMap(field)},
                                                           {"11000.Map", mappack::EncodeMap(world)}}));
  // Pictures are whole 64-pixel tiles; the village picture reaches a little below its map.
  Write(root / "pic" / "Map001.Jmg",
        mappack::EncodePictureArchive({{"1001.jpg", EncodeJpeg(GroundPicture(villageGrid, 640, 512))},
                                       {"1002.jpg", EncodeJpeg(GroundPicture(fieldGrid, 3200, 2560))},
                                       {"1003.jpg", EncodeJpeg(HousePicture())},
                                       {"1004.jpg", EncodeJpeg(GroundPicture(groveGrid, 1280, 960))},
                                       {"Opening.jpg", EncodeJpeg(BackdropPicture())}}));
  std::cout << "Data/Ground.MMG: maps 1001, 1002, 1003, 1205, 2000, 11000 and 47103; pic/Map001.Jmg: their pictures\n";
}
