// The quiz event's pictures and rules text:
//   Btn2_1..4 (38 x 38, three state rows)   the answer buttons
//   StandBtn_1..4 (40 x 40, three frames)   the answer signs over the players' heads
//   KongMing1 (90 x 130, four frames)       the host standing beside the question
//   KongMing2 (90 x 130, three frames)      the host asking a new question
//   LRight, LWrong (220 x 90, four frames)  the result pictures
//   LHitParade (93 x 26), LHitParade_1 (40 x 26), three frames each   the top ten's row flash
//   txt\Pantology.txt                        the rules
// and the sudoku window's:
//   Form_SudoKu (800 x 545) with its 9 x 9 board; NumPad (122 x 139); btn_C_s, btn_X_s (15 x 15),
//   btn_ReLevel (72 x 25), btn_SudoFirst, btn_SudoPrev, btn_SudoNext, btn_SudoLast (46 x 25),
//   btn_Value, btn_Guess (38 x 38), all with three state rows; icon_TimerPanel, icon_Hard,
//   icon_Hour, icon_Min, icon_Sec; txt\Sudoku.txt the help
// The frames of the quiz window ("Panel23", "panel13-2", "panel12-2") and the top ten ("TOP10")
// are shared with other windows and written with them.
#include <cstdint>
#include <cstdlib>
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

// A w x h button of three state rows (normal, hover, pressed) with a centred label.
Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, h * row + 1, w - 2, h - 2, row == 1 ? Lift(base, 40) : row == 2 ? Lift(base, -40) : base);
    c.Frame(0, h * row, w, h, kGold);
    l.Centred(c, 0, h * row, w, h, size, label, kWhite);
  }
  return c;
}

void WriteText(const fs::path& path, std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void Sudoku(SampleLabel& l, const fs::path& skin) {
  Canvas form(800, 545, {50, 40, 30});
  form.Fill(4, 4, 792, 537, {70, 58, 44});
  form.Frame(6, 6, 788, 533, kGold);
  l.Draw(form, 24, 14, 20, U"數獨 SuDoKu", kGold);
  form.Fill(46, 125, 170, 340, {40, 34, 28});
  form.Frame(46, 125, 170, 340, kGold);
  // The board behind the cells (cell c at 251 + 36 c + 2 (c div 3)), its box lines thicker.
  form.Fill(247, 116, 334, 334, {30, 26, 22});
  for (int k = 0; k <= 9; ++k) {
    const int at = 36 * k + 2 * (k / 3) - (k % 3 == 0 ? 2 : 0);
    const int thick = k % 3 == 0 ? 3 : 1;
    form.Fill(249 + at, 118, thick, 330, k % 3 == 0 ? kGold : Rgb{110, 95, 70});
    form.Fill(249, 118 + at, 330, thick, k % 3 == 0 ? kGold : Rgb{110, 95, 70});
  }
  l.Draw(form, 625, 230, 14, U"時間", kWhite);
  form.Save(skin / "Form_SudoKu.bmp");
  Canvas pad(122, 139, {40, 34, 28});
  pad.Frame(0, 0, 122, 139, kGold);
  pad.Save(skin / "NumPad.bmp");
  Button(l, 15, 15, {120, 80, 40}, U"C", 11).Save(skin / "btn_C_s.bmp");
  Button(l, 15, 15, {140, 50, 40}, U"×", 11).Save(skin / "btn_X_s.bmp");
  Button(l, 72, 25, {60, 90, 130}, U"換題", 16).Save(skin / "btn_ReLevel.bmp");
  const std::pair<const char*, const char32_t*> history[] = {
      {"btn_SudoFirst", U"|<"}, {"btn_SudoPrev", U"<"}, {"btn_SudoNext", U">"}, {"btn_SudoLast", U">|"}};
  for (const auto& [name, label] : history)
    Button(l, 46, 25, {90, 70, 45}, label, 14).Save(skin / (std::string(name) + ".bmp"));
  Button(l, 38, 38, {60, 110, 70}, U"解", 20).Save(skin / "btn_Value.bmp");
  Button(l, 38, 38, {110, 90, 50}, U"記", 20).Save(skin / "btn_Guess.bmp");
  Canvas timer(170, 50, {30, 26, 22});
  timer.Frame(0, 0, 170, 50, kGold);
  timer.Save(skin / "icon_TimerPanel.bmp");
  Canvas hard(40, 30, kKey);
  l.Centred(hard, 0, 0, 40, 30, 16, U"難", kGold);
  hard.Save(skin / "icon_Hard.bmp");
  const std::pair<const char*, const char32_t*> units[] = {
      {"icon_Hour", U"時"}, {"icon_Min", U"分"}, {"icon_Sec", U"秒"}};
  for (const auto& [name, label] : units) {
    Canvas unit(16, 16, kKey);
    l.Centred(unit, 0, 0, 16, 16, 14, label, kWhite);
    unit.Save(skin / (std::string(name) + ".bmp"));
  }
}

}  // namespace

KV9_SAMPLE_WRITER(Quiz) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const std::u32string digits = U"1234";
  for (int n = 1; n <= 4; ++n) {
    const std::u32string digit(1, digits[size_t(n - 1)]);
    Button(l, 38, 38, {60, 110, 170}, digit, 24).Save(skin / ("Btn2_" + std::to_string(n) + ".bmp"));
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
    // A bright slanted band sweeps across the row and leaves the rest clear, so the row's text
    // stays readable under the flash.
    for (int f = 0; f < 3; ++f) {
      const int band = (w + 26) * (f + 1) / 4 - 13;
      for (int y = 0; y < 26; ++y)
        for (int dx = 0; dx < 8; ++dx) {
          const int x = band + dx + (13 - y) / 2;
          if (x >= 0 && x < w) flash.Set(x, 26 * f + y, Lift({200, 160, 60}, 40 - 8 * std::abs(dx - 4)));
        }
      flash.Frame(0, 26 * f, w, 26, Lift({200, 160, 60}, 25 * f));
    }
    flash.Save(skin / (w == 93 ? "LHitParade.bmp" : "LHitParade_1.bmp"));
  }

  const fs::path txt = root / "txt";
  fs::create_directories(txt);
  WriteText(txt / "Pantology.txt",
            {"一、每題有15秒作答時間，點選1到4其中一個答案。", "二、答對的玩家可獲得積分。",
             "三、積分最高的前十名會列在排行榜上。", "四、活動結束時依積分發放經驗值與武點。"});
  Sudoku(l, skin);
  WriteText(txt / "Sudoku.txt", {"按開始後計時。", "左鍵點格子填入數字，", "右鍵點格子寫筆記。",
                                 "同行、同列、同宮", "不可有重複的數字。"});
}
