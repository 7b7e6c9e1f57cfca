// The scene effects' pictures: in Light\BC910.bcm the fireworks of 23/120 (bases 14054..14058,
// bursts 14059..14063, one colour each) and the title light 14065, and in menu\skins\default\ the
// weather sprites with their frames stacked from top to bottom: "icon_leaves" (5), "icon_Snow1", "icon_Snow2" (4),
// "icon_Rains1", "icon_Rains2" (6), "icon_Star1" (11) and "Bribe5" (2).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleRegistry.h"
#include "support/LightPackWriter.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kKey = 0x00FF00;  // pure green: transparent

// A ring of sparks of radius r in a square frame: index 1 the sparks, 2 their bright cores.
light_pack::Frame Burst(uint8_t index, int size, int r) {
  light_pack::Frame f;
  f.Index = index;
  f.Width = f.Height = uint32_t(size);
  f.OffsetX = f.OffsetY = -size / 2;
  f.Delay = 90;
  f.Pixels.assign(size_t(size) * size, 0);
  const double c = size / 2.0;
  for (int k = 0; k < 16; ++k) {
    const double a = k * M_PI / 8;
    for (int t = -2; t <= 2; ++t) {
      const int x = int(c + std::cos(a) * (r + t)), y = int(c + std::sin(a) * (r + t));
      if (x < 0 || y < 0 || x >= size || y >= size) continue;
      f.Pixels[size_t(y) * size + size_t(x)] = t == 0 ? 2 : 1;
    }
  }
  return f;
}

// A rising glow: a short streak with a bright head.
light_pack::Frame Streak(uint8_t index) {
  light_pack::Frame f;
  f.Index = index;
  f.Width = 8;
  f.Height = 40;
  f.OffsetX = -4;
  f.OffsetY = -40;
  f.Delay = 80;
  f.Pixels.assign(8 * 40, 0);
  const int head = 36 - index * 5;
  for (int y = std::max(0, head); y < std::min(40, head + 14); ++y)
    for (int x = 2; x < 6; ++x) f.Pixels[size_t(y) * 8 + size_t(x)] = y < head + 4 ? 2 : 1;
  return f;
}

void WriteFireworks(const fs::path& root) {
  const uint16_t colours[5][2] = {
      {0xF800, 0xFFE0}, {0x07E0, 0xFFFF}, {0x041F, 0xBDFF}, {0xFC00, 0xFFF0}, {0xF81F, 0xFDFF}};
  std::vector<light_pack::Picture> pictures;
  for (int k = 0; k < 5; ++k) {
    light_pack::Picture base;
    base.Number = uint16_t(14054 + k);
    base.Palette[1] = colours[k][0];
    base.Palette[2] = colours[k][1];
    for (uint8_t i = 1; i <= 6; ++i) base.Frames.push_back(Streak(i));
    pictures.push_back(base);
    light_pack::Picture burst;
    burst.Number = uint16_t(14059 + k);
    burst.Palette[1] = colours[k][0];
    burst.Palette[2] = colours[k][1];
    for (uint8_t i = 1; i <= 8; ++i) burst.Frames.push_back(Burst(i, 96, 6 + i * 5));
    pictures.push_back(burst);
  }
  // The title light (also the celebration's second picture): a golden ring widening over 24 frames.
  light_pack::Picture title;
  title.Number = 14065;
  title.Palette[1] = 0xFD20;
  title.Palette[2] = 0xFFF0;
  for (uint8_t i = 0; i < 24; ++i) title.Frames.push_back(Burst(i, 240, 30 + i * 4));
  pictures.push_back(title);
  const std::vector<uint8_t> pack = light_pack::Write(pictures, 46001.0);
  fs::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC910.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
}

// Frames of w x h stacked from top to bottom; Draw paints frame i on the canvas at (0, top).
template <typename DrawFn>
void WriteStrip(const fs::path& path, int w, int h, int frames, DrawFn Draw) {
  SampleCanvas c(w, h * frames, kKey);
  for (int i = 0; i < frames; ++i) Draw(c, i, i * h);
  c.Write(path);
}

void WriteWeather(const fs::path& skin) {
  WriteStrip(skin / "icon_leaves.bmp", 16, 16, 5, [](SampleCanvas& c, int i, int top) {
    const double a = i * M_PI / 5;
    for (int t = -6; t <= 6; ++t) {
      const int x = 8 + int(std::cos(a) * t), y = top + 8 + int(std::sin(a) * t);
      const int half = 3 - std::abs(t) / 2;
      for (int d = -half; d <= half; ++d) c.Set(x - int(std::sin(a) * d), y + int(std::cos(a) * d), 0xC07020);
    }
  });
  for (const char* name : {"icon_Snow1", "icon_Snow2"}) {
    const int r = name[9] == '1' ? 3 : 5;
    WriteStrip(skin / (std::string(name) + ".bmp"), 12, 12, 4,
               [r](SampleCanvas& c, int i, int top) { c.Disc(6, top + 6, r - (i % 2), 0xF8F8FF); });
  }
  for (const char* name : {"icon_Rains1", "icon_Rains2"}) {
    const int len = name[10] == '1' ? 14 : 9;
    WriteStrip(skin / (std::string(name) + ".bmp"), 8, 20, 6, [len](SampleCanvas& c, int i, int top) {
      if (i < 4) {
        c.Line(5, top + 1, 5 - len / 5, top + len, 1, 0xB0C8F0);
      } else {
        // The splash frames.
        c.Rect(1, top + 17, 7, top + 18, 0xB0C8F0);
        c.Set(i == 4 ? 2 : 0, top + 15, 0xB0C8F0);
        c.Set(i == 4 ? 5 : 7, top + 15, 0xB0C8F0);
      }
    });
  }
  WriteStrip(skin / "icon_Star1.bmp", 12, 12, 11, [](SampleCanvas& c, int i, int top) {
    const int r = 1 + (i < 6 ? i : 10 - i) / 2;
    c.Rect(6 - r, top + 5, 6 + r + 1, top + 7, 0xFFF8C0);
    c.Rect(5, top + 6 - r, 7, top + 6 + r + 1, 0xFFF8C0);
  });
  WriteStrip(skin / "Bribe5.bmp", 20, 14, 2, [](SampleCanvas& c, int i, int top) {
    c.Rect(1, top + 3, 19, top + 11, i == 0 ? 0xD0A030 : 0xF0C040);
    c.Frame(1, top + 3, 19, top + 11, 0x806010);
  });
}

}  // namespace

KV9_SAMPLE_WRITER(Effects) {
  WriteFireworks(root);
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  WriteWeather(skin);
}
