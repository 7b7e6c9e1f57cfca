// The timed puzzle events' pictures and rules texts:
//   form_puzzle (800 x 550)        the sliding and rotating puzzles' window: the board well at
//                                  (208, 95), the preview box at (45, 73), the score and top-ten
//                                  panels; btn_PuzReset (72 x 25, three state rows)
//   Puzzle101..110, Puzzle201..210  the stage pictures (384 x 384): a colour field cut by a grid
//                                  of numbered cells, so every tile shows where it belongs
//   puzzle_Bonus1..3               the bonus pictures (384 x 384)
//   Panel_Rotate_L, Panel_Rotate_S  the hub highlight, six frames of a ring for n 3 (260 px) and
//                                  n 4 (196 px), on the colour key
//   TOP10, Panel24                 the top-ten panel (170 x 356) and the cube's score panel
//   Form_MagicTrain (800 x 550)    the cube-face window; icon_Magic1..5 (58 x 58) and their
//                                  side cells icon_Magic1_S..5_S (28 x 28); Arrow_L7, Arrow_R7
//                                  (19 x 31) and Arrow_U7, Arrow_D7 (31 x 19), three state rows
//   form_BadoMash (800 x 550)      the food-matching board; btn_BadoMash (222 x 92),
//                                  btn_BadoCase (102 x 82), btn_BadoFood (102 x 92), three rows
//                                  each; icon_BadoMash01..03, icon_BadoCase01..03,
//                                  icon_BadoFood01..03, icon_BadoCaseSel; Panel_BadoMash1..3;
//                                  icon_BadoMashLine01..14 (dotted hint lines); btn_GameStart,
//                                  btn_GameEnd; panel_Top5 (146 x 246)
//   Number_LB, Number_LR           the digit strips of picture numbers kinds 3 and 4 (the puzzles'
//                                  clocks and scores, stretched onto 20 px cells): ten cells of
//                                  30 px in dots of 5 px; kind 2's "Number_sb" is the table games
//   txt\Puzzle.txt, Rotate.txt, MagicTrain.txt, BadoMashRule.txt  the rules
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleDotDigits.h"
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
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kBody{40, 46, 62};
constexpr Rgb kDeep{20, 24, 34};

void WriteLines(const fs::path& path, const std::vector<const char*>& lines) {
  std::string text;
  for (const char* line : lines) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

Canvas Window(SampleLabel& l, int W, int H, const std::u32string& title) {
  Canvas c(W, H, {120, 96, 60});
  c.Fill(4, 4, W - 8, H - 8, kBody);
  c.Frame(6, 6, W - 12, H - 12, kGold);
  l.Draw(c, 24, 12, 20, title, kLabel);  // the clock takes the middle of the top edge
  return c;
}

void Well(Canvas& c, int X, int Y, int W, int H) {
  c.Fill(X, Y, W, H, kDeep);
  c.Frame(X - 1, Y - 1, W + 2, H + 2, {110, 96, 70});
}

// A stage picture: a hue field with a cell grid whose cells carry their numbers in reading
// order, for the 3 x 3 cut the samples deal.
Canvas StagePicture(SampleLabel& l, int Number, const std::u32string& Caption) {
  Canvas c(384, 384, {0, 0, 0});
  const int hue = Number * 37 % 360;
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 384; ++x) {
      const double t = (x + y) / 768.0;
      const int r = int(90 + 120 * t + 40 * ((hue / 120) == 0)), g = int(70 + 100 * (1 - t) + 40 * ((hue / 120) == 1)),
                b = int(80 + 90 * t + 60 * ((hue / 120) == 2));
      c.Set(x, y, {uint8_t(std::min(r, 250)), uint8_t(std::min(g, 250)), uint8_t(std::min(b, 250))});
    }
  for (int k = 0; k < 9; ++k) {
    const int x = k % 3 * 128, y = k / 3 * 128;
    c.Frame(x, y, 128, 128, {250, 240, 210});
    c.Frame(x + 1, y + 1, 126, 126, {60, 50, 40});
    l.Centred(c, x, y + 24, 128, 80, 48, std::u32string(1, char32_t(U'1' + k)), {255, 250, 235});
  }
  l.Centred(c, 0, 340, 384, 40, 16, Caption, {255, 250, 235});
  return c;
}

// Six frames of a ring A px wide, one under the other, its colour pulsing.
Canvas HubFrames(int A) {
  Canvas c(A, A * 6, kKey);
  for (int f = 0; f < 6; ++f) {
    const Rgb ring = Lift({250, 210, 60}, f < 3 ? f * 15 : (6 - f) * 15);
    for (int t = 0; t < 4; ++t) c.Frame(t, f * A + t, A - 2 * t, A - 2 * t, ring);
  }
  return c;
}

// A triangle arrow button of three state rows pointing toward Dir (0 left, 1 right, 2 up, 3 down).
Canvas ArrowButton(int W, int H, int Dir) {
  Canvas c(W, H * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const Rgb colour = row == 0 ? Rgb{220, 190, 110} : row == 1 ? Rgb{255, 230, 150} : Rgb{170, 140, 80};
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int along = Dir <= 1 ? x : y, across = Dir <= 1 ? y : x, len = Dir <= 1 ? W : H,
                  span = Dir <= 1 ? H : W;
        const int tip = (Dir == 0 || Dir == 2) ? along : len - 1 - along;  // distance from the tip
        if (std::abs(2 * across - (span - 1)) <= tip * span / len) c.Set(x, row * H + y, colour);
      }
  }
  return c;
}

Canvas Cell(int Size, Rgb Colour) {
  Canvas c(Size, Size, Colour);
  c.Frame(0, 0, Size, Size, Lift(Colour, -60));
  c.Frame(2, 2, Size - 4, Size - 4, Lift(Colour, 50));
  return c;
}

// A picture of W x H with its two-digit number in a corner: a dotted line from corner to corner.
Canvas HintLine(int Number) {
  const int w = 90, h = 60;
  Canvas c(w, h, kKey);
  const bool falling = Number % 2 == 1;
  for (int i = 0; i < w; i += 3) {
    const int y = falling ? i * (h - 4) / w : (h - 4) - i * (h - 4) / w;
    c.Fill(i, y, 3, 3, {250, 230, 120});
  }
  return c;
}

// Ten digit cells of Step px, digit d from x = Step·d, on the colour key.
Canvas DigitStrip(int Step, int Height, Rgb Colour) {
  Canvas c(Step * 10, Height, kKey);
  DrawDotDigits([&](int x, int y) { c.Set(x, y, Colour); }, Step, Step, Height);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Puzzles) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);

  // The sliding and rotating puzzles.
  Canvas puzzle = Window(l, 800, 550, U"霜垣滑滑樂");
  Well(puzzle, 208, 95, 384, 384);
  Well(puzzle, 45, 73, 128, 128);
  l.Draw(puzzle, 60, 52, 14, U"完成圖", kLabel);
  Well(puzzle, 610, 70, 150, 40);
  l.Draw(puzzle, 618, 52, 14, U"得分", kLabel);
  Well(puzzle, 606, 190, 170, 290);
  puzzle.Save(skin / "form_puzzle.bmp");
  StateButton(l, 72, 25, {150, 80, 60}, U"重新排列").Save(skin / "btn_PuzReset.bmp");
  for (int k = 1; k <= 10; ++k) {
    StagePicture(l, 100 + k, U"第 " + std::u32string(1, char32_t(U'0' + k % 10)) + U" 圖").Save(
        skin / ("Puzzle" + std::to_string(100 + k) + ".bmp"));
    StagePicture(l, 200 + k, U"旋轉 " + std::u32string(1, char32_t(U'0' + k % 10))).Save(
        skin / ("Puzzle" + std::to_string(200 + k) + ".bmp"));
  }
  for (int k = 1; k <= 3; ++k)
    StagePicture(l, 50 * k, U"獎勵關卡").Save(skin / ("puzzle_Bonus" + std::to_string(k) + ".bmp"));
  HubFrames(260).Save(skin / "Panel_Rotate_L.bmp");
  HubFrames(196).Save(skin / "Panel_Rotate_S.bmp");
  // The top-ten panel: the title over ten rows, a name and a score cell each (row r at 49 + 27 r).
  Canvas top10(170, 356, {40, 32, 26});
  top10.Frame(0, 0, 170, 356, kGold);
  l.Centred(top10, 0, 8, 170, 34, 20, U"排行榜 TOP10", kGold);
  for (int r = 1; r <= 10; ++r) {
    top10.Fill(26, 49 + 27 * r, 96, 23, {24, 20, 16});
    top10.Fill(123, 49 + 27 * r, 42, 23, {24, 20, 16});
  }
  top10.Save(skin / "TOP10.bmp");

  // The cube-face puzzle.
  Canvas cube = Window(l, 800, 550, U"霜垣拼拼看");
  Well(cube, 455, 199, 186, 186);
  Well(cube, 100, 200, 190, 240);
  cube.Save(skin / "Form_MagicTrain.bmp");
  Canvas panel24(110, 50, {60, 50, 40});
  panel24.Frame(0, 0, 110, 50, kGold);
  l.Draw(panel24, 8, 4, 12, U"得分", kLabel);
  panel24.Save(skin / "Panel24.bmp");
  const Rgb colours[6] = {{}, {220, 60, 60}, {60, 170, 80}, {70, 110, 220}, {240, 200, 60}, {200, 90, 210}};
  for (int n = 1; n <= 5; ++n) {
    Cell(58, colours[n]).Save(skin / ("icon_Magic" + std::to_string(n) + ".bmp"));
    Cell(28, colours[n]).Save(skin / ("icon_Magic" + std::to_string(n) + "_S.bmp"));
  }
  ArrowButton(19, 31, 0).Save(skin / "Arrow_L7.bmp");
  ArrowButton(19, 31, 1).Save(skin / "Arrow_R7.bmp");
  ArrowButton(31, 19, 2).Save(skin / "Arrow_U7.bmp");
  ArrowButton(31, 19, 3).Save(skin / "Arrow_D7.bmp");

  // The food-matching game.
  Canvas food = Window(l, 800, 550, U"配製巴豆妖飼料");
  food.Save(skin / "form_BadoMash.bmp");
  const struct {
    const char* Name;
    int W, H;
    Rgb Colour;
  } buttons[] = {{"btn_BadoMash", 222, 92, {90, 70, 50}}, {"btn_BadoCase", 102, 82, {60, 80, 100}},
                 {"btn_BadoFood", 102, 92, {70, 100, 60}}};
  for (const auto& b : buttons) StateButton(l, b.W, b.H, b.Colour, U"").Save(skin / (std::string(b.Name) + ".bmp"));
  const std::u32string monsters[3] = {U"紅", U"綠", U"藍"};
  for (int n = 1; n <= 3; ++n) {
    Canvas m(56, 60, kKey);
    m.Fill(6, 10, 44, 46, colours[n]);
    m.Fill(16, 22, 6, 6, {255, 255, 255});
    m.Fill(34, 22, 6, 6, {255, 255, 255});
    l.Centred(m, 0, 34, 56, 20, 14, monsters[n - 1], {255, 250, 235});
    m.Save(skin / ("icon_BadoMash0" + std::to_string(n) + ".bmp"));
    Canvas jar(40 + 6 * n, 44 + 4 * n, kKey);
    jar.Fill(4, 8, 32 + 6 * n, 34 + 4 * n, {180, 200, 220});
    jar.Frame(4, 8, 32 + 6 * n, 34 + 4 * n, {90, 110, 130});
    jar.Save(skin / ("icon_BadoCase0" + std::to_string(n) + ".bmp"));
    Canvas bowl(48, 40, kKey);
    bowl.Fill(4, 14, 40, 22, colours[n + 2]);
    bowl.Frame(4, 14, 40, 22, Lift(colours[n + 2], -70));
    bowl.Save(skin / ("icon_BadoFood0" + std::to_string(n) + ".bmp"));
    // Each backdrop holds its column: the monsters, the cases, the foods (the last stops short of
    // the top-10 panel at x 646).
    const int sizes[3][2] = {{250, 400}, {150, 365}, {118, 350}};
    Canvas back(sizes[n - 1][0], sizes[n - 1][1], Lift(kBody, 12));
    back.Frame(0, 0, back.w, back.h, {110, 96, 70});
    back.Save(skin / ("Panel_BadoMash" + std::to_string(n) + ".bmp"));
  }
  Canvas sel(108, 88, kKey);
  for (int t = 0; t < 3; ++t) sel.Frame(t, t, 108 - 2 * t, 88 - 2 * t, {255, 220, 60});
  sel.Save(skin / "icon_BadoCaseSel.bmp");
  for (int n = 1; n <= 14; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "icon_BadoMashLine%02d.bmp", n);
    HintLine(n).Save(skin / name);
  }
  StateButton(l, 72, 25, {60, 120, 70}, U"開始").Save(skin / "btn_GameStart.bmp");
  StateButton(l, 72, 25, {130, 70, 60}, U"結束").Save(skin / "btn_GameEnd.bmp");
  Canvas top5(146, 246, Lift(kBody, -6));
  top5.Frame(0, 0, 146, 246, kGold);
  top5.Save(skin / "panel_Top5.bmp");

  DigitStrip(30, 37, {120, 190, 255}).Save(skin / "Number_LB.bmp");
  DigitStrip(30, 37, {255, 120, 90}).Save(skin / "Number_LR.bmp");

  const fs::path txt = root / "txt";
  fs::create_directories(txt);
  WriteLines(txt / "Puzzle.txt", {"一、每關有60秒，點擊空格旁的圖塊使其滑入空格。", "二、方向鍵也可移動圖塊。",
                                  "%C2三、拼回完整圖案即完成本關。%E"});
  WriteLines(txt / "Rotate.txt", {"一、左鍵逆時針、右鍵順時針旋轉滑鼠下的四格。", "二、拼回完整圖案即完成本關。"});
  WriteLines(txt / "MagicTrain.txt", {"一、以箭頭移動一整列或一整行。", "二、在步數內讓正面九格同色。"});
  WriteLines(txt / "BadoMashRule.txt", {"一、選取箱子後點食材裝入。", "二、點其他箱子可倒入，點巴豆妖可餵食。",
                                        "三、滿足每隻巴豆妖的需求即完成。"});
}
