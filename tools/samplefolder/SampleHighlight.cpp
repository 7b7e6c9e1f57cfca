// The attention highlight of the system bar's, the chat input bar's and the equipment window's
// buttons: combined picture 13013 in Light\BC925.bcm, eight frames of a pulsing golden ring centred
// on its point; 13014, the same ring in cyan, marks the equipment window's general tab.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "SampleRegistry.h"
#include "support/LightPackWriter.h"

namespace {

constexpr int kSize = 52;

// A ring of radius r and width 2 (index 1) with a brighter inner edge (index 2).
light_pack::Frame Ring(uint8_t index, double r) {
  light_pack::Frame f;
  f.Index = index;
  f.Width = f.Height = uint32_t(kSize);
  f.OffsetX = f.OffsetY = -kSize / 2;
  f.Delay = 80;
  f.Pixels.assign(size_t(kSize) * kSize, 0);
  const double c = (kSize - 1) / 2.0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x - c, y - c);
      if (d >= r - 1.0 && d < r) f.Pixels[size_t(y) * kSize + size_t(x)] = 2;
      if (d >= r && d < r + 1.5) f.Pixels[size_t(y) * kSize + size_t(x)] = 1;
    }
  return f;
}

}  // namespace

KV9_SAMPLE_WRITER(Highlight) {
  light_pack::Picture ring;
  ring.Number = 13013;
  ring.Palette[1] = 0xFD20;  // gold
  ring.Palette[2] = 0xFFF0;  // pale yellow
  for (uint8_t i = 1; i <= 8; ++i) ring.Frames.push_back(Ring(i, 18 + 3 * std::sin((i - 1) * M_PI / 4)));
  light_pack::Picture tab = ring;
  tab.Number = 13014;
  tab.Palette[1] = 0x07FF;  // cyan
  tab.Palette[2] = 0xBFFF;  // pale cyan
  const std::vector<uint8_t> pack = light_pack::Write({ring, tab}, 46002.0);
  std::filesystem::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC925.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
}
