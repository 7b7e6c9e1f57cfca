#include "SampleFigures.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/FigureArchiveWriter.h"

namespace fa = figure_archive;

namespace {

constexpr int kActions = 79;

// Index of a pixel of a W x H frame: 0 outside the shape.
using Shape = std::function<uint8_t(int x, int y, int frame)>;

fa::Figure MakeFigure(int32_t id, int w, int h, const Shape& shape) {
  fa::Figure f;
  f.Id = id;
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  // Skin, the dyed cloth range 16..31, hair and an outline.
  for (int i = 16; i < 32; ++i)
    fa::SetColour(f.Colours, i, uint8_t(60 + i * 4), uint8_t(40 + i * 2), uint8_t(150));
  fa::SetColour(f.Colours, 1, 240, 200, 170);
  fa::SetColour(f.Colours, 2, 40, 30, 20);
  fa::SetColour(f.Colours, 3, 90, 60, 30);
  fa::SetColour(f.Colours, 240, 16, 16, 16);
  for (int a = 0; a < kActions; ++a) {
    std::vector<fa::Frame> frames;
    for (int k = 0; k < 2; ++k) {
      fa::Frame frame = fa::SolidFrame(w, h, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame.Indices[size_t(y) * size_t(w) + size_t(x)] = shape(x, y, k);
      frames.push_back(std::move(frame));
    }
    f.Actions.push_back(std::move(frames));
  }
  return f;
}

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// A body of head, trunk and legs; the legs swing between the two frames.
uint8_t Body(int x, int y, int frame) {
  if (InEllipse(x, y, 16, 9, 7, 8)) return 1;
  if (y >= 17 && y < 40 && x >= 8 && x < 24) return uint8_t(16 + (y - 17) * 15 / 23);
  const int swing = frame == 0 ? 0 : 2;
  if (y >= 40 && ((x >= 10 - swing && x < 15 - swing) || (x >= 17 + swing && x < 22 + swing))) return 240;
  return 0;
}

void WritePalettePicture(const std::filesystem::path& path, int shift) {
  std::vector<uint8_t> b(54 + 1024 + 4, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54 + 1024);
  put32(14, 40);
  put32(18, 1);
  put32(22, 1);
  b[26] = 1;
  b[28] = 8;
  put32(46, 256);
  for (int i = 0; i < 256; ++i) {
    const double hue = (i % 16) / 16.0 * 6.283 + shift;
    b[54 + i * 4] = uint8_t(128 + 127 * std::sin(hue));
    b[55 + i * 4] = uint8_t(128 + 127 * std::sin(hue + 2.1));
    b[56 + i * 4] = uint8_t(128 + 127 * std::sin(hue + 4.2));
  }
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace

void WriteSampleFigures(const std::filesystem::path& root) {
  const std::string folder = root.string();
  fa::WriteArchive(folder, "001",
                   std::vector<fa::Figure>{MakeFigure(1000, 32, 48, Body), MakeFigure(1001, 32, 48, Body)});
  for (int set = 2; set <= 3; ++set) {
    const std::string family = "00" + std::to_string(set);
    const int32_t base = set * 1000;
    fa::WriteArchive(folder, family, std::vector<fa::Figure>{MakeFigure(base, 32, 48, Body)});
    std::vector<fa::Figure> faces, hair;
    for (int i = 0; i < 12; ++i)
      faces.push_back(MakeFigure(base + 500 + i, 32, 48, [i](int x, int y, int) -> uint8_t {
        if ((y == 8 || y == 9) && (x == 13 || x == 19)) return 2;
        if (y == 13 && x >= 14 && x <= 18 && i % 2 == 0) return 2;
        return 0;
      }));
    for (int i = 0; i < 8; ++i)
      hair.push_back(MakeFigure(base + 800 + i, 32, 48, [i](int x, int y, int) -> uint8_t {
        return InEllipse(x, y, 16, 4 + i % 3, 8, 5) && y <= 6 + i % 3 ? 3 : 0;
      }));
    fa::WriteArchive(folder, family + "f", faces);
    fa::WriteArchive(folder, family + "h", hair);
  }
  WritePalettePicture(root / "menu" / "skins2" / "default" / "EffRGB1.bmp", 0);
  WritePalettePicture(root / "menu" / "skins2" / "default" / "EffRGB2.bmp", 3);
}
