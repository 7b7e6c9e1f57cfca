// The escort agency's pictures: "Form_Register" (243 x 550: the list or store panel at (19, 62),
// 208 x 209, the carried grid of 5 x 5 cells of 36 px from (35, 303), the money box at (62, 492)),
// its tabs "Btn_Register" and "Btn_GetItem" (52 x 29, three state rows) and the store panel
// "Panel_ThingGrid" (208 x 209, 5 x 5 cells from (16, 16)). The arrows, "Btn_Clear",
// "btn_MailSend", "Editor" and the close buttons come from the other writers.
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kCell{110, 90, 60};

Canvas RegisterForm(SampleLabel& l) {
  Canvas c(243, 550, {150, 120, 70});
  c.Fill(3, 3, 237, 544, {36, 32, 44});
  c.Fill(3, 3, 237, 30, {60, 48, 32});
  l.Centred(c, 0, 4, 243, 28, 16, U"鏢局", {255, 225, 140});
  l.Draw(c, 22, 76, 14, U"收件人", kInk);
  l.Draw(c, 22, 194, 14, U"運費", kInk);
  for (int n = 0; n < 25; ++n) c.Frame(34 + 36 * (n % 5), 302 + 36 * (n / 5), 35, 35, kCell);
  l.Draw(c, 22, 492, 14, U"金錢", kInk);
  c.Frame(60, 490, 109, 22, kCell);
  return c;
}

Canvas ThingGrid() {
  Canvas c(208, 209, {28, 26, 34});
  for (int n = 0; n < 25; ++n) c.Frame(15 + 36 * (n % 5), 15 + 36 * (n / 5), 35, 35, kCell);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Register) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  RegisterForm(l).Save(skin / "Form_Register.bmp");
  ThingGrid().Save(skin / "Panel_ThingGrid.bmp");
  StateButton(l, 52, 29, {80, 62, 44}, U"託鏢").Save(skin / "Btn_Register.bmp");
  StateButton(l, 52, 29, {80, 62, 44}, U"領取").Save(skin / "Btn_GetItem.bmp");
}
