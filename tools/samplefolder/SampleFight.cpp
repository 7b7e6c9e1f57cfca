#include "SampleFight.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "SampleCanvas.h"
#include "support/JpegFixtures.h"

namespace {

constexpr uint32_t kKey = 0x00FF00;

// A slanted stone floor on packed earth, the places' diamonds along the grid of an 800-px screen
// (the picture is drawn from (-112, -84) there) and a dark band of trees at the top.
uint32_t FieldColour(int x, int y, uint32_t earth) {
  if (y < 120) return ((x / 24 + y / 30) % 3 == 0) ? 0x1E3A1E : 0x284A26;
  const double u = (x - 512) * 0.8877 + (y - 430) * 0.4605;
  const double w = (x - 512) * 0.8971 - (y - 430) * 0.4418;
  const bool seam = std::fmod(std::fabs(u), 75.0) < 2.0 || std::fmod(std::fabs(w), 75.0) < 2.0;
  const bool stone = std::fabs(u) < 340 && std::fabs(w) < 230;
  const uint32_t r = (earth >> 16) & 0xFF, g = (earth >> 8) & 0xFF, b = earth & 0xFF;
  const int shade = (x * 7 + y * 13) % 9 - 4;
  const auto c = [&](uint32_t v) { return uint32_t(std::clamp(int(v) + shade * 2, 0, 255)); };
  if (stone) return seam ? 0x5A5048 : (c(r + 30) << 16 | c(g + 28) << 8 | c(b + 24));
  return c(r) << 16 | c(g) << 8 | c(b);
}

void WriteField(const std::filesystem::path& path, uint32_t earth) {
  SampleCanvas field(1024, 768, 0);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) field.Set(x, y, FieldColour(x, y, earth));
  field.Write(path);
}

// Frames stacked top to bottom, each drawn by Draw(canvas, frame, top).
template <typename Draw>
void WriteFrames(const std::filesystem::path& path, int w, int h, int frames, Draw&& draw) {
  SampleCanvas c(w, h * frames, kKey);
  for (int f = 0; f < frames; ++f) draw(c, f, f * h);
  c.Write(path);
}

}  // namespace

void WriteSampleFight(const std::filesystem::path& root) {
  const auto skin = root / "menu" / "skins2" / "default";
  std::filesystem::create_directories(skin);
  WriteField(skin / "FField101.bmp", 0x6B5A3A);
  WriteField(skin / "FField109.bmp", 0x4A6B3A);
  // Fireflies drifting over the field, seven frames.
  WriteFrames(skin / "FFieldL101.bmp", 64, 64, 7, [](SampleCanvas& c, int f, int top) {
    for (int i = 0; i < 5; ++i) c.Disc(8 + i * 12, top + 10 + (i * 17 + f * 6) % 44, 2, 0xE8F070);
  });
  // The acting indicator: an arrow bobbing over eleven frames.
  WriteFrames(skin / "icon_indicator.bmp", 24, 24, 11, [](SampleCanvas& c, int f, int top) {
    const int lift = std::abs(5 - f);
    for (int y = 0; y < 10; ++y)
      c.Rect(12 - (10 - y), top + 4 + y + lift, 12 + (10 - y), top + 5 + y + lift, 0xFFD040);
  });
  // The thinking marks: three dots filling over four frames.
  WriteFrames(skin / "E124.bmp", 30, 12, 4, [](SampleCanvas& c, int f, int top) {
    for (int i = 0; i < 3; ++i) c.Disc(5 + i * 10, top + 6, 3, i < f ? 0xFFFFFF : 0x808080);
  });
  // Field 111: a JPEG of the program folder's "pic\".
  const auto jpeg = pictures_test::MakeJpeg(1024, 768, 3, [](int x, int y, int k) {
    const uint32_t c = FieldColour(x, y, 0x3A4A6B);
    return int((c >> (16 - 8 * k)) & 0xFF);
  });
  std::filesystem::create_directories(root / "pic");
  std::ofstream(root / "pic" / "FField111.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  std::cout
      << "fight: fields 101, 109 (menu/skins2/default), 111 (pic/FField111.jpg), the indicator and marks\n";
}
