// The four-number lottery's pictures in menu\skins\default\: the window "form_LottoFour" (800 x 550),
// its title "Title_LottoFour", the digit buttons "btn_0".."btn_9" (28 x 28, three rows), the button
// "Btn_AutoSelct", the digit marker "Icon_Select" (six 28 x 28 cells), the balls "Ball" (ten 32 x 32
// cells, digit n in cell n), the posters "Icon_poster1" and "Icon_poster2", the labels
// "Icon_SelectBet", "Icon_SelectNum", "Icon_BetPure" and "Icon_BetMark"; and the rules txt\LFRule.txt.
// The kind boxes are the dialogs' "Btn_Check" and "Btn_UnCheck", the machine the draw machine's.
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "platform/AnsiText.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};

void Disc(Canvas& c, double Cx, double Cy, double R, Rgb Colour) {
  for (int y = int(Cy - R) - 1; y <= int(Cy + R) + 1; ++y)
    for (int x = int(Cx - R) - 1; x <= int(Cx + R) + 1; ++x)
      if (std::hypot(x + 0.5 - Cx, y + 0.5 - Cy) <= R) c.Set(x, y, Colour);
}

Canvas Label(SampleLabel& l, int W, int H, Rgb Base, const std::u32string& Text) {
  Canvas c(W, H, Base);
  c.Frame(0, 0, W, H, kGold);
  l.Centred(c, 0, 0, W, H, 14, Text, kInk);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(LottoFour) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas form(800, 550, {30, 36, 70});
  form.Frame(0, 0, 800, 550, kGold);
  form.Frame(3, 3, 794, 544, Lift(kGold, -70));
  form.Fill(600, 70, 180, 420, {22, 26, 52});
  form.Frame(600, 70, 180, 420, Lift(kGold, -50));
  form.Fill(320, 140, 150, 330, {22, 26, 52});
  form.Save(skin / "form_LottoFour.bmp");
  Canvas title(120, 36, kKey);
  l.Centred(title, 0, 0, 120, 36, 26, U"四星彩", kGold);
  title.Save(skin / "Title_LottoFour.bmp");
  for (int d = 0; d <= 9; ++d) {
    const std::u32string digit(1, char32_t(U'0' + d));
    StateButton(l, 28, 28, {60, 80, 150}, digit).Save(skin / ("btn_" + std::to_string(d) + ".bmp"));
  }
  StateButton(l, 75, 25, {60, 120, 90}, U"電腦選號").Save(skin / "Btn_AutoSelct.bmp");
  Canvas marker(28, 28 * 6, kKey);
  for (int f = 0; f < 6; ++f) {
    const Rgb ring{255, uint8_t(120 + 20 * f), 40};
    marker.Frame(0, f * 28, 28, 28, ring);
    marker.Frame(1, f * 28 + 1, 26, 26, ring);
  }
  marker.Save(skin / "Icon_Select.bmp");
  Canvas balls(32, 32 * 10, kKey);
  for (int d = 0; d <= 9; ++d) {
    Disc(balls, 16, d * 32 + 16, 15, {230, 60, 50});
    Disc(balls, 16, d * 32 + 16, 10, {250, 245, 235});
    l.Centred(balls, 0, d * 32, 32, 32, 16, std::u32string(1, char32_t(U'0' + d)), Rgb{30, 30, 40});
  }
  balls.Save(skin / "Ball.bmp");
  for (int p = 1; p <= 2; ++p) {
    Canvas poster(240, 60, p == 1 ? Rgb{150, 40, 40} : Rgb{40, 90, 150});
    poster.Frame(0, 0, 240, 60, kGold);
    l.Centred(poster, 0, 0, 240, 60, 24, p == 1 ? U"四星彩 天天開獎" : U"正彩 組彩 任你選", kGold);
    poster.Save(skin / ("Icon_poster" + std::to_string(p) + ".bmp"));
  }
  Label(l, 60, 20, {90, 60, 30}, U"選擇玩法").Save(skin / "Icon_SelectBet.bmp");
  Label(l, 110, 20, {90, 60, 30}, U"選擇號碼").Save(skin / "Icon_SelectNum.bmp");
  Label(l, 44, 18, {150, 40, 40}, U"正彩").Save(skin / "Icon_BetPure.bmp");
  Label(l, 44, 18, {40, 90, 150}, U"組彩").Save(skin / "Icon_BetMark.bmp");
  fs::create_directories(root / "txt");
  std::string text;
  for (const char* line :
       {"每注霜幣100金，每期最多40注。", "正彩：四個號碼依序全中。", "組彩：四個號碼不論順序全中。",
        "四個號碼相同只能下正彩。", "開獎後請於下期開獎前兌獎。"})
    text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(root / "txt" / "LFRule.txt", std::ios::binary) << text;
  std::cout << "four-number lottery: window, digits, balls, posters and rules\n";
}
