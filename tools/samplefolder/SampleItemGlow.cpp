// The item icons' glows: combined pictures 15101, 15102 and 15103 in Light\BC926.bcm, six frames
// each of a soft square halo around a 32 x 32 icon that brightens and fades, green for an upgrade
// of +1..+4, blue for +5..+8 and gold for +9, +10 or a top-grade refining pearl.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "SampleRegistry.h"
#include "support/LightPackWriter.h"

namespace {

constexpr int kSize = 44;

// A square ring two pixels wide just outside the icon cell, its inner edge (index 2) brighter.
light_pack::Frame Halo(uint8_t index, int grow) {
  light_pack::Frame f;
  f.Index = index;
  f.Width = f.Height = uint32_t(kSize);
  f.OffsetX = f.OffsetY = -kSize / 2;
  f.Delay = 120;
  f.Pixels.assign(size_t(kSize) * kSize, 0);
  const int inner = 16 + grow, c = kSize / 2;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int d = std::max(std::abs(x - c), std::abs(y - c));
      if (d == inner) f.Pixels[size_t(y) * kSize + size_t(x)] = 2;
      if (d == inner + 1) f.Pixels[size_t(y) * kSize + size_t(x)] = 1;
    }
  return f;
}

}  // namespace

KV9_SAMPLE_WRITER(ItemGlow) {
  const uint16_t colours[3][2] = {{0x07E0, 0xAFF5}, {0x041F, 0xAEFF}, {0xFD20, 0xFFF0}};
  std::vector<light_pack::Picture> glows;
  for (uint16_t level = 0; level < 3; ++level) {
    light_pack::Picture glow;
    glow.Number = uint16_t(15101 + level);
    glow.Palette[1] = colours[level][0];
    glow.Palette[2] = colours[level][1];
    for (uint8_t i = 1; i <= 6; ++i) glow.Frames.push_back(Halo(i, i <= 3 ? i - 1 : 6 - i));
    glows.push_back(glow);
  }
  const std::vector<uint8_t> pack = light_pack::Write(glows, 46002.0);
  std::filesystem::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC926.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
}
