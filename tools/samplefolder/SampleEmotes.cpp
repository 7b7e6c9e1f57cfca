// Emote pictures 10083 + code for the timed actions' emotes 114 and 115 (a sweat drop and a note),
// 116 (a fish) and the server's emote 118 (a red drop), five frames each that pulse, in one light
// pack.
#include "SampleEmotes.h"

#include <fstream>

#include "support/LightPackWriter.h"

namespace {

constexpr uint32_t kSize = 24;

// A filled disc of colour index 1 with a darker ring, its radius growing with the frame.
light_pack::Frame Disc(uint8_t index, int shape) {
  light_pack::Frame f;
  f.Index = index;
  f.Width = f.Height = kSize;
  f.OffsetX = -int32_t(kSize / 2);
  f.OffsetY = -int32_t(kSize);
  f.Delay = 120;
  f.Pixels.assign(kSize * kSize, 0);
  const int r = 7 + index;
  for (int y = 0; y < int(kSize); ++y) {
    for (int x = 0; x < int(kSize); ++x) {
      const int dx = x - 12, dy = y - 12;
      int d = dx * dx + dy * dy;
      if (shape == 1) d = dx * dx + (dy + 4) * (dy + 4) * 2;  // a drop, narrow at the top
      if (shape == 2) d = dx * dx / 2 + dy * dy * 3;          // a fish, long and low
      if (d <= r * r) f.Pixels[size_t(y) * kSize + size_t(x)] = d >= (r - 2) * (r - 2) ? 2 : 1;
    }
  }
  return f;
}

}  // namespace

void WriteSampleEmotes(const std::filesystem::path& root) {
  const struct {
    uint16_t code;
    uint16_t fill, ring;  // 5-6-5
    int shape;
  } emotes[] = {
      {114, 0x5DDF, 0x1A7F, 1}, {115, 0xFFE0, 0xC400, 0}, {116, 0x7FF0, 0x0410, 2}, {118, 0xF800, 0x8000, 1}};
  std::vector<light_pack::Picture> pictures;
  for (const auto& e : emotes) {
    light_pack::Picture p;
    p.Number = uint16_t(10083 + e.code);
    p.Palette[1] = e.fill;
    p.Palette[2] = e.ring;
    for (uint8_t i = 0; i < 5; ++i) p.Frames.push_back(Disc(i, e.shape));
    pictures.push_back(p);
  }
  const std::vector<uint8_t> pack = light_pack::Write(pictures, 46000.0);
  std::filesystem::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC900.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
}
