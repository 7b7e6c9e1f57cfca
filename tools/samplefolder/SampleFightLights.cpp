// The fight's built-in light strips in menu\skins\default\, 48 x 48 frames stacked top to bottom:
// the plain attack's spark "L10000" (4 frames, drawn keyed) and slash "L10040" (9), inspect's
// "L10079" (22), item use's "L10082" (20), "L10028" (24) and "L10033" (25), drawn additively and
// fading. Every strip stands on the key colour, which both ways of drawing skip: "L10028" is also
// the light that aura 14 draws keyed behind a figure, where a black ground would be a black box.
#include <cmath>
#include <string>

#include "SampleCanvas.h"
#include "SampleRegistry.h"

namespace {

constexpr int kSize = 48;
constexpr uint32_t kKey = 0x00FF00;

uint32_t Scale(uint32_t Colour, double T) {
  const auto c = [&](int shift) { return uint32_t(std::lround(((Colour >> shift) & 0xFF) * T)) << shift; };
  return c(16) | c(8) | c(0);
}

// A ring that grows and fades over the frames; a keyed strip draws it at full strength.
void WriteBurst(const std::filesystem::path& Folder, const std::string& Name, int Frames, uint32_t Colour,
                bool Keyed) {
  SampleCanvas c(kSize, kSize * Frames, kKey);
  for (int f = 0; f < Frames; ++f) {
    const double t = (f + 1.0) / Frames;
    const double radius = 4 + 18 * t, fade = Keyed ? 1.0 : 1.0 - 0.7 * t;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double d = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
        const double edge = std::abs(d - radius);
        if (edge < 3) c.Set(x, f * kSize + y, Scale(Colour, fade * (1 - edge / 4)));
        if (d < 3 + 2 * (1 - t)) c.Set(x, f * kSize + y, Scale(0xFFFFF0, fade));
      }
  }
  c.Write(Folder / (Name + ".bmp"));
}

}  // namespace

KV9_SAMPLE_WRITER(FightLights) {
  const std::filesystem::path base = root / "menu" / "skins" / "default";
  WriteBurst(base, "L10000", 4, 0xFFD040, true);
  WriteBurst(base, "L10040", 9, 0xFF6020, false);
  WriteBurst(base, "L10079", 22, 0x60C0FF, false);
  WriteBurst(base, "L10082", 20, 0x80FF80, false);
  WriteBurst(base, "L10028", 24, 0x40FFA0, false);
  WriteBurst(base, "L10033", 25, 0xC0FF60, false);
}
