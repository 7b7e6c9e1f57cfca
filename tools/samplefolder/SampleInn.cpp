// The inn window's pictures: "form_INN_FNpc" (549 x 470) with its two columns of four cells
// (231 x 78, inn places at x 29, team generals at x 293, rows at 79 i + 23), the tabs
// "TabINN1" .. "TabINN3" (52 x 29, three state rows) and the veil "PanelShadeINN" (231 x 78, every
// other pixel keyed) over places beyond the usable ones. Arrows, close buttons and the bind icon
// come from other writers.
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kWood{150, 120, 70};
constexpr Rgb kDeep{40, 34, 46};
constexpr Rgb kCell{58, 50, 62};
constexpr Rgb kEdge{110, 90, 60};

void Cell(Canvas& c, int x, int y) {
  c.Fill(x, y, 231, 78, kCell);
  c.Frame(x, y, 231, 78, kEdge);
  c.Frame(x + 4, y + 22, 52, 52, Lift(kEdge, -30));  // the portrait or figure well
}

}  // namespace

KV9_SAMPLE_WRITER(Inn) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas form(549, 470, kWood);
  form.Fill(3, 3, 543, 464, kDeep);
  form.Fill(3, 3, 543, 30, {64, 50, 34});
  l.Centred(form, 0, 4, 549, 26, 16, U"客棧", {255, 225, 140});
  form.Fill(29, 66, 231, 2, kEdge);
  l.Centred(form, 29, 76, 231, 18, 12, U"客棧武將", kGold);
  l.Centred(form, 293, 56, 231, 18, 12, U"隨身武將", kGold);
  for (int i = 1; i <= 4; ++i) {
    Cell(form, 29, 79 * i + 23);
    Cell(form, 293, 79 * i + 23);
  }
  form.Save(skin / "form_INN_FNpc.bmp");
  const char32_t* names[3] = {U"客棧一", U"客棧二", U"客棧三"};
  for (int n = 0; n < 3; ++n) {
    Canvas tab(52, 29 * 3, kKey);
    for (int row = 0; row < 3; ++row) {
      tab.Fill(1, row * 29 + 1, 50, 27, Lift({90, 70, 50}, row == 1 ? 30 : row == 2 ? 60 : 0));
      tab.Frame(0, row * 29, 52, 29, kGold);
      l.Centred(tab, 0, row * 29, 52, 29, 12, names[n], kInk);
    }
    tab.Save(skin / ("TabINN" + std::to_string(n + 1) + ".bmp"));
  }
  Canvas shade(231, 78, kKey);
  for (int y = 0; y < 78; ++y)
    for (int x = (y & 1); x < 231; x += 2) shade.Set(x, y, {16, 16, 20});
  shade.Save(skin / "PanelShadeINN.bmp");
}
