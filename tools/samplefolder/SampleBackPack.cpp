// The bag window's pictures: "form_backpack" (255 x 550: the five positions at y 60, the bag grid
// from y 106 and the carried grid from y 329, 5 x 5 cells of 36 px from x 41), "Title_Pack",
// "ItemLocked", "PackPick", "PackUnUsable" (32 x 32 overlays) and the arrows "Arrow_D4", "Arrow_U4"
// (24 x 24, three state rows).
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kCell{110, 90, 60};

Canvas BackPackForm() {
  Canvas c(255, 550, {150, 120, 70});
  c.Fill(3, 3, 249, 544, {36, 32, 44});
  c.Fill(3, 3, 249, 40, {60, 48, 32});
  for (int n = 0; n < 5; ++n) c.Frame(40 + 36 * n, 59, 34, 34, {200, 170, 110});
  for (int n = 0; n < 25; ++n) {
    c.Frame(40 + 36 * (n % 5), 105 + 36 * (n / 5), 34, 34, kCell);
    c.Frame(40 + 36 * (n % 5), 328 + 36 * (n / 5), 34, 34, kCell);
  }
  return c;
}

Canvas Title(SampleLabel& l) {
  Canvas c(40, 22, kKey);
  l.Centred(c, 0, 0, 40, 22, 16, U"行囊", {255, 225, 140});
  return c;
}

Canvas Cross() {
  Canvas c(32, 32, kKey);
  for (int i = 3; i < 29; ++i) {
    c.Fill(i, i, 2, 2, {180, 40, 40});
    c.Fill(31 - i - 1, i, 2, 2, {180, 40, 40});
  }
  return c;
}

Canvas Lock() {
  Canvas c(32, 32, kKey);
  c.Fill(9, 15, 14, 11, {200, 170, 60});
  c.Frame(11, 7, 10, 10, {200, 170, 60});
  c.Fill(15, 18, 2, 5, {60, 40, 20});
  return c;
}

Canvas Pick() {
  Canvas c(32, 32, kKey);
  c.Frame(0, 0, 32, 32, {255, 245, 81});
  c.Frame(1, 1, 30, 30, {255, 245, 81});
  return c;
}

Canvas Arrow(bool up) {
  Canvas c(24, 72, kKey);
  for (int s = 0; s < 3; ++s) {
    const Rgb colour = s == 1 ? Rgb{248, 224, 160} : Rgb{216, 184, 112};
    for (int i = 0; i < 9; ++i) {
      const int y = up ? 7 + i : 16 - i, half = 1 + i;
      c.Fill(12 - half, s * 24 + y, 2 * half, 1, colour);
    }
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(BackPack) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  BackPackForm().Save(skin / "form_backpack.bmp");
  Title(l).Save(skin / "Title_Pack.bmp");
  Lock().Save(skin / "ItemLocked.bmp");
  Pick().Save(skin / "PackPick.bmp");
  Cross().Save(skin / "PackUnUsable.bmp");
  Arrow(false).Save(skin / "Arrow_D4.bmp");
  Arrow(true).Save(skin / "Arrow_U4.bmp");
}
