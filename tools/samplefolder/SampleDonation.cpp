// The army donation window: the frame "form_Donate" (495 x 338, the title and the column heads),
// the carried grid "icon_ItemGrids" (drawn at the window's (263, 51); its cells hold the icons at
// (279 + 36 c, 68 + 36 r)) and the resource panel's head "icon_Resource" (at (42, 52), above the
// six rows from y 79). The rows "panel17", the resource icons, "Icon_MoneyLabel", "Editor",
// "btn_ok_B" and "Btn_cancel" are the other writers'.
#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kDark{36, 32, 44};
constexpr Rgb kCell{110, 90, 60};

Canvas DonateForm(SampleLabel& l) {
  Canvas c(495, 338, {150, 120, 70});
  c.Fill(3, 3, 489, 332, kDark);
  c.Fill(3, 3, 489, 34, {60, 48, 32});
  l.Centred(c, 0, 6, 495, 28, 16, U"軍團捐獻", {255, 225, 140});
  l.Draw(c, 279, 46, 14, U"身上物品 (點選捐出)", kLabel);
  c.Frame(34, 46, 222, 211, kCell);
  c.Fill(263, 258, 210, 2, kGold);
  return c;
}

Canvas ItemGrids() {
  Canvas c(200, 200, kKey);
  for (int n = 0; n < 25; ++n) c.Frame(15 + 36 * (n % 5), 16 + 36 * (n / 5), 34, 34, kCell);
  return c;
}

Canvas ResourceHead(SampleLabel& l) {
  Canvas c(200, 24, kKey);
  l.Draw(c, 0, 2, 14, U"軍團資源      捐獻後", kLabel);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Donation) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  DonateForm(l).Save(skin / "form_Donate.bmp");
  ItemGrids().Save(skin / "icon_ItemGrids.bmp");
  ResourceHead(l).Save(skin / "icon_Resource.bmp");
}
