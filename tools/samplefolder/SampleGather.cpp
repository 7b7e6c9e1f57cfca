// The gathering window "Form_Gather" (270 x 238) with its two tool boxes and the bar's track, its
// small form "Form_Gather_Min" (270 x 35), the bar "IconBar2" (174 x 17) and the start button
// "Btn_Start_B" (72 x 25, three state rows); the kill-count window "Form_FNpcExtExp" (383 x 406)
// with its bars "icon_rail4" and "icon_EXP4".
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
constexpr Rgb kBody{46, 40, 56};
constexpr Rgb kDeep{24, 26, 34};

Canvas Frame(int W, int H) {
  Canvas c(W, H, {120, 96, 60});
  c.Fill(4, 4, W - 8, H - 8, kBody);
  c.Frame(6, 6, W - 12, H - 12, kGold);
  return c;
}

void Box(Canvas& C, int X, int Y, int W, int H) {
  C.Fill(X, Y, W, H, kDeep);
  C.Frame(X, Y, W, H, {90, 80, 60});
}

void Plain(const fs::path& Path, int W, int H, Rgb Colour) {
  Canvas c(W, H, Colour);
  c.Save(Path);
}

}  // namespace

KV9_SAMPLE_WRITER(Gather) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);

  Canvas gather = Frame(270, 238);
  l.Centred(gather, 0, 8, 270, 22, 16, U"採集", kLabel);
  for (int n = 0; n < 2; ++n) {
    l.Draw(gather, 40, 46 + 43 * n, 14, n == 0 ? U"工具一" : U"工具二", kLabel);
    Box(gather, 123, 36 + 43 * n, 36, 36);
  }
  l.Draw(gather, 48, 144, 14, U"採集進度", kLabel);
  Box(gather, 46, 163, 178, 21);
  gather.Save(skin / "Form_Gather.bmp");

  Canvas small = Frame(270, 35);
  l.Draw(small, 16, 9, 14, U"採集中", kLabel);
  small.Save(skin / "Form_Gather_Min.bmp");
  Plain(skin / "IconBar2.bmp", 174, 17, {70, 170, 60});
  StateButton(l, 72, 25, {60, 120, 70}, U"開始").Save(skin / "Btn_Start_B.bmp");

  Canvas kills = Frame(383, 406);
  l.Centred(kills, 0, 16, 383, 22, 16, U"武將養成", kLabel);
  Box(kills, 89, 65, 54, 54);
  l.Draw(kills, 147, 100, 14, U"等級", kLabel);
  l.Draw(kills, 60, 130, 14, U"經驗", kLabel);
  l.Draw(kills, 27, 184, 14, U"隊伍殺敵數", kLabel);
  Box(kills, 222, 201, 84, 22);
  l.Draw(kills, 29, 238, 14, U"儲備殺敵數", kLabel);
  Box(kills, 27, 255, 186, 22);
  Box(kills, 222, 255, 84, 22);
  Box(kills, 26, 304, 335, 52);
  kills.Save(skin / "Form_FNpcExtExp.bmp");
  Plain(skin / "icon_rail4.bmp", 182, 12, {30, 30, 40});
  Plain(skin / "icon_EXP4.bmp", 178, 8, {208, 176, 32});
}
