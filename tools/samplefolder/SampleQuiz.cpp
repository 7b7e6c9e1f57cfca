// The quiz event's pictures and rules text:
//   Btn2_1..4 (38 x 38, three state rows)   the answer buttons
//   StandBtn_1..4 (40 x 40, three frames)   the answer signs over the players' heads
//   KongMing1 (90 x 130, four frames)       the host standing beside the question
//   KongMing2 (90 x 130, three frames)      the host asking a new question
//   LRight, LWrong (220 x 90, four frames)  the result pictures
//   LHitParade (93 x 26), LHitParade_1 (40 x 26), three frames each   the top ten's row flash
//   txt\Pantology.txt                        the rules
// The frames of the quiz window ("Panel23", "panel13-2", "panel12-2") and the top ten ("TOP10")
// are shared with other windows and written with them.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "platform/AnsiText.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kWhite{255, 250, 235};

// The host: a robed figure with a feather fan, raised by Raise pixels.
void Host(Canvas& c, int top, int raise) {
  const Rgb robe{70, 90, 140}, skin{240, 205, 170}, hat{40, 40, 50};
  c.Fill(25, top + 60, 40, 68, robe);
  c.Fill(20, top + 120, 50, 8, Lift(robe, -30));
  c.Fill(33, top + 30, 24, 28, skin);
  c.Fill(29, top + 18, 32, 12, hat);
  c.Fill(40, top + 8, 10, 10, hat);
  c.Fill(38, top + 42, 4, 3, {40, 30, 30});
  c.Fill(48, top + 42, 4, 3, {40, 30, 30});
  c.Fill(62, top + 62 - raise, 6, 30, {120, 80, 40});
  c.Fill(58, top + 44 - raise, 22, 22, {245, 245, 240});
  c.Frame(58, top + 44 - raise, 22, 22, {180, 180, 170});
}

}  // namespace

KV9_SAMPLE_WRITER(Quiz) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const std::u32string digits = U"1234";
  for (int n = 1; n <= 4; ++n) {
    const std::u32string digit(1, digits[size_t(n - 1)]);
    Canvas button(38, 38 * 3, kKey);
    const Rgb rows[3] = {{60, 110, 170}, {90, 150, 210}, {40, 60, 90}};
    for (int row = 0; row < 3; ++row) {
      button.Fill(1, 38 * row + 1, 36, 36, rows[row]);
      button.Frame(0, 38 * row, 38, 38, kGold);
      l.Centred(button, 0, 38 * row, 38, 38, 24, digit, kWhite);
    }
    button.Save(skin / ("Btn2_" + std::to_string(n) + ".bmp"));
    Canvas sign(40, 120, kKey);
    for (int f = 0; f < 3; ++f) {
      const int r = 12 + 3 * f;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          if ((x - 20) * (x - 20) + (y - 20) * (y - 20) <= r * r) sign.Set(x, 40 * f + y, {250, 200, 60});
      l.Centred(sign, 0, 40 * f, 40, 40, 20, digit, {120, 40, 20});
    }
    sign.Save(skin / ("StandBtn_" + std::to_string(n) + ".bmp"));
  }
  Canvas idle(90, 130 * 4, kKey);
  for (int f = 0; f < 4; ++f) Host(idle, 130 * f, f % 2 == 0 ? 0 : 6);
  idle.Save(skin / "KongMing1.bmp");
  Canvas ask(90, 130 * 3, kKey);
  for (int f = 0; f < 3; ++f) Host(ask, 130 * f, 12 + 8 * f);
  ask.Save(skin / "KongMing2.bmp");
  for (bool right : {true, false}) {
    Canvas result(220, 90 * 4, kKey);
    const Rgb colour = right ? Rgb{60, 200, 90} : Rgb{220, 60, 50};
    for (int f = 0; f < 4; ++f) {
      result.Fill(4, 90 * f + 10, 212, 70, Lift(colour, -90));
      result.Frame(4, 90 * f + 10, 212, 70, Lift(colour, 10 * f));
      l.Centred(result, 4, 90 * f + 10, 212, 70, 36, right ? U"答對了！" : U"答錯了！", Lift(colour, 60));
    }
    result.Save(skin / (right ? "LRight.bmp" : "LWrong.bmp"));
  }
  for (int w : {93, 40}) {
    Canvas flash(w, 26 * 3, kKey);
    for (int f = 0; f < 3; ++f) {
      flash.Fill(0, 26 * f, w, 26, Lift({200, 160, 60}, 25 * f));
      flash.Frame(0, 26 * f, w, 26, kWhite);
    }
    flash.Save(skin / (w == 93 ? "LHitParade.bmp" : "LHitParade_1.bmp"));
  }

  const fs::path txt = root / "txt";
  fs::create_directories(txt);
  std::string text;
  for (const char* line : {"一、每題有15秒作答時間，點選1到4其中一個答案。", "二、答對的玩家可獲得積分。",
                           "三、積分最高的前十名會列在排行榜上。", "四、活動結束時依積分發放經驗值與武點。"})
    text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(txt / "Pantology.txt", std::ios::binary | std::ios::trunc) << text;
}
