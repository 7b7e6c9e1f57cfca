#include "SampleLooks.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "SampleCanvas.h"
#include "SampleFigures.h"
#include "support/FigureArchiveWriter.h"

namespace fs = std::filesystem;
namespace fa = figure_archive;

namespace {

constexpr uint32_t kKey = 0x00FF00;  // pure green: transparent

uint32_t Rgb(double r, double g, double b) {
  const auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0)); };
  return c(r) << 16 | c(g) << 8 | c(b);
}

// One hue per aura, around the colour wheel.
void AuraColour(int index, double& r, double& g, double& b) {
  const double h = index * 0.41;
  r = 150 + 105 * std::cos(h);
  g = 150 + 105 * std::cos(h - 2.1);
  b = 150 + 105 * std::cos(h + 2.1);
}

constexpr int kFrames = 12;
constexpr int kFightLightNumber = 10028;

// Figures draw their auras 46 px below their feet, so the ring's centre sits 46 px above the
// bottom of its frame.
constexpr int kFeet = 46;

// The ring under the feet: 64 x 92 per frame, a bright arc running round it.
void WriteRing(const fs::path& folder, int number, int index) {
  constexpr int w = 64, h = 2 * kFeet;
  SampleCanvas c(w, h * kFrames, kKey);
  double r, g, b;
  AuraColour(index, r, g, b);
  for (int f = 0; f < kFrames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x + 0.5 - w / 2.0) / 30.0, dy = (y + 0.5 - (h - kFeet)) / 12.0;
        const double d = std::hypot(dx, dy);
        if (d > 1.0 || d < 0.62) continue;
        const double angle = std::atan2(dy, dx) + f * (2 * M_PI / kFrames);
        const double light = 0.55 + 0.45 * std::cos(angle);
        c.Set(x, f * h + y, Rgb(r * light, g * light, b * light));
      }
  c.Write(folder / ("L" + std::to_string(number) + ".bmp"));
}

// Sparks rising in front of the figure from its feet: 48 x 140 per frame.
void WriteSparks(const fs::path& folder, int number, int index) {
  constexpr int w = 48, h = 140;
  SampleCanvas c(w, h * kFrames, kKey);
  double r, g, b;
  AuraColour(index, r, g, b);
  for (int f = 0; f < kFrames; ++f)
    for (int s = 0; s < 5; ++s) {
      const int x = 6 + (s * 37 + index * 5) % (w - 12);
      const int y = h - kFeet - 4 - ((f * 7 + s * 17) % (h - kFeet - 12));
      c.Disc(x, f * h + y, 2, Rgb(std::min(255.0, r + 60), std::min(255.0, g + 60), std::min(255.0, b + 60)));
    }
  c.Write(folder / ("L" + std::to_string(number) + ".bmp"));
}

// The rocket: a bright head with a fading tail, 12 x 40 per frame.
void WriteRocket(const fs::path& folder) {
  constexpr int w = 12, h = 40, frames = 6;
  SampleCanvas c(w, h * frames, kKey);
  for (int f = 0; f < frames; ++f) {
    for (int y = 8; y < h; ++y) {
      const double fade = 1.0 - (y - 8) / double(h - 8);
      if ((y + f) % 3 == 0) c.Set(w / 2, f * h + y, Rgb(255, 200 * fade + 40, 60 * fade));
    }
    c.Disc(w / 2, f * h + 5, 3, Rgb(255, 250, 200));
  }
  c.Write(folder / "L10248.bmp");
}

// The palette ranges the dye digits shift: helms 16..31 (group 1), armour and robes 96..143
// (groups 2 and 3), spears 192..223 (groups 4 and 5).
void SetRange(fa::Figure& f, int first, int r, int g, int b) {
  for (int i = 0; i < 16; ++i)
    fa::SetColour(f.Colours, first + i, uint8_t(std::min(255, r + 4 * i)), uint8_t(std::min(255, g + 4 * i)),
                  uint8_t(std::min(255, b + 4 * i)));
}

// A worn item in the 32 x 48 frame of the bodies: 0 outside its shape.
using ItemShape = uint8_t (*)(int x, int y, int frame);

uint8_t Helm(int x, int y, int) {
  const double dx = (x - 16) / 8.5, dy = (y - 6) / 6.0;
  if (dx * dx + dy * dy <= 1.0 && y <= 7) return uint8_t(16 + std::min(15, y * 2));
  return y == 8 && x >= 7 && x <= 25 ? 31 : 0;
}

uint8_t Hat(int x, int y, int) {
  if (y >= 6 && y <= 7 && x >= 4 && x <= 28) return 20;
  if (y < 6 && x >= 11 && x <= 21 && y >= 0) return uint8_t(24 + y);
  return 0;
}

uint8_t Armour(int x, int y, int) {
  if (y < 17 || y > 33 || x < 7 || x > 24) return 0;
  if (y == 17 || y == 33 || x == 7 || x == 24) return 120;  // rim: group 3 high
  if ((x + y) % 6 == 0) return 135;                         // studs: group 3 middle
  return uint8_t(96 + (y - 17) * 15 / 16);                  // plate: group 2 low
}

uint8_t Robe(int x, int y, int frame) {
  if (y < 16 || y > 46) return 0;
  const int spread = (y - 16) / 3 + (frame == 0 ? 0 : 1);
  if (x < 8 - spread / 2 || x > 24 + spread / 2) return 0;
  if (x == 16) return 130;     // seam: group 3 middle
  if (y % 5 == 0) return 118;  // bands: group 3 high
  return uint8_t(96 + (y - 16) * 15 / 30);
}

uint8_t Spear(int x, int y, int frame) {
  const int sx = 27 + (frame == 0 ? 0 : 1);
  if (y >= 8 && y <= 46 && x == sx) return uint8_t(192 + (y - 8) * 15 / 38);
  if (y >= 1 && y < 8 && std::abs(x - sx) <= (y - 1) / 3) return uint8_t(208 + y);
  return 0;
}

fa::Figure MakeItemFigure(int32_t id, ItemShape shape) {
  fa::Figure f;
  f.Id = id;
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  SetRange(f, 16, 120, 120, 130);   // metal
  SetRange(f, 96, 110, 80, 50);     // leather and cloth
  SetRange(f, 112, 150, 130, 60);   // rims and bands
  SetRange(f, 128, 170, 170, 170);  // studs and seams
  SetRange(f, 192, 100, 70, 40);    // the shaft
  SetRange(f, 208, 170, 170, 180);  // the blade
  f.Actions = SampleActions(32, 48, shape);
  return f;
}

// Helms and the hat in "c", armour and the robe in "e", the spear in "w"; set 2 from 2100, set 3
// from 3100.
void WriteItemFigures(const fs::path& root) {
  for (int set = 2; set <= 3; ++set) {
    const std::string family = "00" + std::to_string(set);
    const int32_t base = set * 1000 + 100;
    fa::WriteArchive(root.string(), family + "c",
                     std::vector<fa::Figure>{MakeItemFigure(base, Helm), MakeItemFigure(base + 4, Hat)});
    fa::WriteArchive(
        root.string(), family + "e",
        std::vector<fa::Figure>{MakeItemFigure(base + 1, Armour), MakeItemFigure(base + 3, Robe)});
    fa::WriteArchive(root.string(), family + "w", std::vector<fa::Figure>{MakeItemFigure(base + 2, Spear)});
  }
}

}  // namespace

void WriteSampleLooks(const fs::path& root) {
  const fs::path base = root / "menu" / "skins" / "default";
  fs::create_directories(base);
  for (int index = 1; index <= 15; ++index) {
    const int behind = 10000 + 2 * index;
    // Aura 14's light behind is the fight's "L10028" strip, written with the fight's lights.
    if (behind != kFightLightNumber) WriteRing(base, behind, index);
    if (index >= 4) WriteSparks(base, behind + 1, index);
  }
  WriteRocket(base);
  WriteItemFigures(root);
}
