// The fight list "Form_FightList" (280 x 230) with its two side bands, its fighter buttons
// "Btn_Red", "Btn_LightRed", "Btn_LightBlue", "Btn_Blue" (36 x 16, three state rows, no label: the
// fighter's name is the hint) and the arrows "Arrow_DownRed", "Arrow_UpBlue" drawn between the sides.
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kKey{0, 255, 0};

Canvas Arrow(bool Down, Rgb Colour) {
  Canvas c(44, 24, kKey);
  for (int row = 0; row < 20; ++row) {
    const int half = Down ? 20 - row : row + 1;
    c.Fill(22 - half, 2 + row, 2 * half, 1, Colour);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(FightList) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas form(280, 230, {120, 96, 60});
  form.Fill(4, 4, 272, 222, {40, 36, 48});
  form.Frame(6, 6, 268, 218, kGold);
  l.Centred(form, 0, 12, 280, 22, 16, U"戰鬥名單", kLabel);
  form.Fill(36, 48, 208, 48, {90, 40, 40});
  form.Fill(36, 156, 208, 48, {40, 60, 100});
  form.Save(skin / "Form_FightList.bmp");

  const struct {
    const char* Name;
    Rgb Colour;
  } buttons[] = {{"Btn_Red", {190, 50, 50}},
                 {"Btn_LightRed", {230, 120, 110}},
                 {"Btn_LightBlue", {110, 160, 230}},
                 {"Btn_Blue", {50, 80, 190}}};
  for (const auto& b : buttons)
    StateButton(l, 36, 16, b.Colour, U"").Save(skin / (std::string(b.Name) + ".bmp"));
  Arrow(true, {200, 60, 60}).Save(skin / "Arrow_DownRed.bmp");
  Arrow(false, {70, 110, 220}).Save(skin / "Arrow_UpBlue.bmp");
}
