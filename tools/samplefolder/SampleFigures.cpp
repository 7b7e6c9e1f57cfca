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
constexpr int kHeadAction = 76;  // what the head portraits draw
constexpr int kLieAction = 26;   // a fallen fighter, rows 26 and 27 (the two facings)
constexpr uint8_t kHair = 32, kSkin = 48, kEyes = 64, kFace = 80;

fa::Figure MakeFigure(int32_t id, int w, int h, const SampleShape& shape, int tint = 0) {
  fa::Figure f;
  f.Id = id;
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  // The ranges the dye digits shift: cloth 16..31 (tinted per figure), hair 32..47, skin 48..63,
  // eyes 64..70 and cheeks and lips 80..95, the colours the creation window's parts step.
  for (int i = 16; i < 32; ++i)
    fa::SetColour(f.Colours, i, uint8_t((60 + i * 4 + tint * 90) % 256),
                  uint8_t((40 + i * 2 + tint * 50) % 256), uint8_t((150 + tint * 70) % 256));
  for (int i = 0; i < 16; ++i) {
    fa::SetColour(f.Colours, kHair + i, uint8_t(60 + i * 3), uint8_t(38 + i * 2), uint8_t(20 + i));
    fa::SetColour(f.Colours, kSkin + i, uint8_t(200 + i * 2), uint8_t(150 + i * 2), uint8_t(120 + i * 2));
    fa::SetColour(f.Colours, kFace + i, uint8_t(205 + i), uint8_t(95 + i * 2), uint8_t(100 + i * 2));
  }
  for (int i = 0; i < 7; ++i)
    fa::SetColour(f.Colours, kEyes + i, uint8_t(30 + i * 6), uint8_t(50 + i * 6), uint8_t(110 + i * 6));
  fa::SetColour(f.Colours, 240, 16, 16, 16);
  f.Actions = SampleActions(w, h, shape);
  return f;
}

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// A body of head, trunk and legs; the legs swing between the two frames.
// The head in the skin range, lighter toward the top.
uint8_t Head(int y) {
  return uint8_t(kSkin + 15 - y * 15 / 17);
}

uint8_t Body(int x, int y, int frame) {
  if (InEllipse(x, y, 16, 9, 7, 8)) return Head(y);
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

// A 24-bit picture; pure green is the picture cache's transparent key.
void WriteBmp24(const std::filesystem::path& path, int w, int h,
                const std::function<uint32_t(int, int)>& rgb) {
  const uint32_t row = (uint32_t(w) * 3 + 3) & ~3u;
  std::vector<uint8_t> b(54 + size_t(row) * size_t(h), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = rgb(x, y);
      uint8_t* p = &b[54 + size_t(h - 1 - y) * row + size_t(x) * 3];
      p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
    }
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

constexpr uint32_t kKey = 0x00FF00;

// The registry's shared pictures: the round shadow, the horse-shadow strip (two 128 x 64 cells per
// direction) and the HP bar with its rail.
void WriteFigurePictures(const std::filesystem::path& root) {
  const auto skin = root / "menu" / "skins2" / "default";
  WriteBmp24(skin / "Shadow.bmp", 30, 16,
             [](int x, int y) { return InEllipse(x, y, 14.5, 7.5, 14, 7) ? 0x101010u : kKey; });
  WriteBmp24(root / "pic" / "Horse_Shadow.bmp", 128, 64 * 16,
             [](int x, int y) { return InEllipse(x, y % 64, 64, 40, 50, 14) ? 0x101010u : kKey; });
  // As tall as the bar, which is drawn over it from the same corner.
  WriteBmp24(skin / "icon_rail2.bmp", 56, 8,
             [](int x, int y) { return x == 0 || y == 0 || x == 55 || y == 7 ? 0x202020u : 0x503030u; });
  WriteBmp24(skin / "icon_HP2.bmp", 52, 8, [](int, int y) { return y < 3 ? 0xFF6060u : 0xD02020u; });
}

// A second body: a robed figure with a wide skirt.
uint8_t Robe(int x, int y, int frame) {
  if (InEllipse(x, y, 16, 9, 7, 8)) return Head(y);
  const int spread = (y - 17) / 3 + (frame == 0 ? 0 : 1);
  if (y >= 17 && y < 46 && x >= 9 - spread / 2 && x < 23 + spread / 2)
    return uint8_t(16 + (y - 17) * 15 / 29);
  return 0;
}

// The standing frame laid on its side, head to the left (to the right when Mirrored), its lowest
// row where the standing figure's feet are.
fa::Frame LyingFrame(int w, int h, const SampleShape& shape, int k, bool Mirrored) {
  fa::Frame frame = fa::SolidFrame(h, w, 0);
  frame.CanvasHeight = uint16_t(h + 32);
  frame.OffsetY = int16_t(h - w);
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < h; ++x)
      frame.Indices[size_t(y) * size_t(h) + size_t(x)] = shape(y, Mirrored ? h - 1 - x : x, k);
  return frame;
}

}  // namespace

std::vector<std::vector<fa::Frame>> SampleActions(int w, int h, const SampleShape& shape) {
  std::vector<std::vector<fa::Frame>> actions;
  for (int a = 0; a < kActions; ++a) {
    std::vector<fa::Frame> frames;
    if (a == kLieAction || a == kLieAction + 1) {
      for (int k = 0; k < 2; ++k) frames.push_back(LyingFrame(w, h, shape, k, a == kLieAction + 1));
      actions.push_back(std::move(frames));
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      fa::Frame frame = fa::SolidFrame(w, h, 0);
      if (a == kHeadAction) frame.OffsetY = 18;  // down into the portrait's box
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          uint8_t& at = frame.Indices[size_t(y) * size_t(w) + size_t(x)];
          if (a != kHeadAction) {
            at = shape(x, y, k);
            continue;
          }
          // The top 18 rows (the head) twice as large, standing on the frame's bottom.
          const int sx = w / 2 + (x - w / 2) / 2, sy = (y - (h - 36)) / 2;
          at = sy >= 0 && sy < 18 ? shape(sx, sy, k) : uint8_t{0};
        }
      frames.push_back(std::move(frame));
    }
    actions.push_back(std::move(frames));
  }
  return actions;
}

void WriteSampleFigures(const std::filesystem::path& root) {
  const std::string folder = root.string();
  // Bodies 1000..1005 of the one-piece set in four tints and two shapes, and the figure that stands
  // in on second-level ground.
  std::vector<fa::Figure> onePiece;
  for (int i = 0; i < 6; ++i) onePiece.push_back(MakeFigure(1000 + i, 32, 48, i % 2 ? Robe : Body, i));
  onePiece.push_back(MakeFigure(1353, 32, 48, Body, 5));
  fa::WriteArchive(folder, "001", onePiece);
  for (int set = 2; set <= 3; ++set) {
    const std::string family = "00" + std::to_string(set);
    const int32_t base = set * 1000;
    std::vector<fa::Figure> bodies;
    for (int i = 0; i < 3; ++i) bodies.push_back(MakeFigure(base + i, 32, 48, i == 1 ? Robe : Body, i + set));
    fa::WriteArchive(folder, family, bodies);
    std::vector<fa::Figure> faces, hair;
    for (int i = 0; i < 12; ++i)
      faces.push_back(MakeFigure(base + 500 + i, 32, 48, [i](int x, int y, int) -> uint8_t {
        if ((y == 8 || y == 9) && (x == 13 || x == 19)) return uint8_t(kEyes + 2 + (y - 8) * 3);
        if (y == 11 && (x == 11 || x == 12 || x == 20 || x == 21)) return kFace + 6;  // cheeks
        if (y == 13 && x >= 14 && x <= 18 && i % 2 == 0) return kFace + 2;            // lips
        return 0;
      }));
    for (int i = 0; i < 8; ++i)
      hair.push_back(MakeFigure(base + 800 + i, 32, 48, [i](int x, int y, int) -> uint8_t {
        return InEllipse(x, y, 16, 4 + i % 3, 8, 5) && y <= 6 + i % 3 ? uint8_t(kHair + 4 + (x + y) % 8) : 0;
      }));
    fa::WriteArchive(folder, family + "f", faces);
    fa::WriteArchive(folder, family + "h", hair);
  }
  WriteFigurePictures(root);
  WritePalettePicture(root / "menu" / "skins2" / "default" / "EffRGB1.bmp", 0);
  WritePalettePicture(root / "menu" / "skins2" / "default" / "EffRGB2.bmp", 3);
}
