// The level-up pictures in Light\BC920.bcm: 11037 a golden ring that widens (a new profession),
// 11038 golden chevrons rising over the head and 11039 a pale beam behind them (a new level).
// Sixteen frames each, so the marks stay long enough to be seen.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "SampleRegistry.h"
#include "support/LightPackWriter.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFrames = 16;
constexpr int kSize = 64;

light_pack::Frame Blank(uint8_t index) {
  light_pack::Frame f;
  f.Index = index;
  f.Width = f.Height = kSize;
  f.OffsetX = f.OffsetY = -kSize / 2;
  f.Delay = 150;
  f.Pixels.assign(size_t(kSize) * kSize, 0);
  return f;
}

void Put(light_pack::Frame& f, int x, int y, uint8_t colour) {
  if (x >= 0 && y >= 0 && x < kSize && y < kSize) f.Pixels[size_t(y) * kSize + size_t(x)] = colour;
}

// A ring of radius growing with the frame, two pixels wide with a bright inner edge.
light_pack::Frame Ring(uint8_t index) {
  light_pack::Frame f = Blank(index);
  const double r = 6 + index * 1.6;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x - kSize / 2.0, y - kSize / 2.0);
      if (std::abs(d - r) < 1.0)
        Put(f, x, y, 2);
      else if (std::abs(d - r - 1.5) < 1.0)
        Put(f, x, y, 1);
    }
  return f;
}

// Three chevrons that climb a pixel and a half a frame.
light_pack::Frame Chevrons(uint8_t index) {
  light_pack::Frame f = Blank(index);
  for (int k = 0; k < 3; ++k) {
    const int top = 44 - k * 14 - int(index * 1.5) % 14;
    for (int t = 0; t < 12; ++t)
      for (int w = 0; w < 3; ++w) {
        Put(f, 32 - t, top + t / 2 + w, w == 0 ? 2 : 1);
        Put(f, 32 + t, top + t / 2 + w, w == 0 ? 2 : 1);
      }
  }
  return f;
}

// A vertical beam that brightens, then fades at its edges.
light_pack::Frame Beam(uint8_t index) {
  light_pack::Frame f = Blank(index);
  const int half = 3 + (index < 8 ? index / 2 : (kFrames - index) / 2);
  for (int y = 4; y < kSize; ++y)
    for (int x = 32 - half; x <= 32 + half; ++x) Put(f, x, y, std::abs(x - 32) < half / 2 + 1 ? 2 : 1);
  return f;
}

light_pack::Picture Picture(uint16_t number, uint16_t dark, uint16_t bright,
                            light_pack::Frame (*frame)(uint8_t)) {
  light_pack::Picture p;
  p.Number = number;
  p.Palette[1] = dark;
  p.Palette[2] = bright;
  for (uint8_t i = 0; i < kFrames; ++i) p.Frames.push_back(frame(i));
  return p;
}

}  // namespace

KV9_SAMPLE_WRITER(LevelMarks) {
  const std::vector<light_pack::Picture> pictures = {Picture(11037, 0xC400, 0xFFE0, Ring),
                                                     Picture(11038, 0xC400, 0xFFE8, Chevrons),
                                                     Picture(11039, 0x8410, 0xE73C, Beam)};
  const std::vector<uint8_t> pack = light_pack::Write(pictures, 46002.0);
  fs::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC920.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
}
