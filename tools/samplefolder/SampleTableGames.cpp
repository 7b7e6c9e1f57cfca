// The table games' pictures. Their backdrops are JPEGs of 1024 x 768 (whole 64-pixel tiles; the
// games lay out on the top-left 800 x 600) in pic\Map090.Jmg: the dice
// table "BiDaXiao", the three-dice table "ShiBaDo", the lottery "LOGround01", the draw machine
// "LOGround02" and the demo scene "51007". In menu\skins\default\: the cup "BiDaXiao_Crust", the
// big and small areas "BiDaXiao_Da" (248 x 188) and "BiDaXiao_Xiao" (250 x 188, three state rows),
// the plates' icons "icon_price1".."4" (the plate "Panel16" is the achievements'), the tumbling die "L10251"
// (20 frames of 40 x 40) and its faces "L10252" (six of 74 x 59), the balls "Ball01".."Ball042" (normal,
// hovered and picked cells of 40 x 40), the digits "LNum0".."9", the title words "LWord01".."03", the ticket
// and prize tables "LTable01" and "LTable02", the drum "machine" (five frames of 462 x 228), the flying ball
// "Lottosball", the stake dialog "Form_ThrowMoney", the rules icon "icon_HELP", the scroll bar "rail_H4" and
// "bar_H4", the digit strips "Number_sb", "Number_MR2" and "Number_MB2", the letter strips "Word_LR",
// "Word_SR" (gold) and "Word_LD", "Word_SD" (grey), and the buttons "btn_readme", "Btn_TDice1", "Btn_ClearN",
// "Btn_Sel", "Btn_Makebet", "Btn_LHelp" and "Btn_Lexit".
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "MapPackWriter.h"
#include "SampleCanvas.h"
#include "SampleDotDigits.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "support/JpegFixtures.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kInk{255, 250, 235};

std::vector<uint8_t> Jpeg(const Canvas& c) {
  return pictures_test::MakeJpeg(c.w, c.h, 3, [&c](int x, int y, int k) {
    const Rgb p = c.px[size_t(y) * c.w + x];
    return int(k == 0 ? p.r : k == 1 ? p.g : p.b);
  });
}

// A felt table: a vignette toward the rim, a gold rail and a title.
Canvas Table(SampleLabel& l, Rgb Felt, const std::u32string& Title) {
  Canvas c(1024, 768, Lift(Felt, -50));
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const double d = std::hypot((x - 400) / 400.0, (y - 300) / 300.0);
      c.Set(x, y, Lift(Felt, int(-40 * d)));
    }
  c.Frame(12, 12, 776, 576, kGold);
  c.Frame(16, 16, 768, 568, Lift(kGold, -60));
  l.Centred(c, 0, 24, 800, 40, 28, Title, kLabel);
  return c;
}

void Disc(Canvas& c, double Cx, double Cy, double R, Rgb Colour) {
  for (int y = int(Cy - R) - 1; y <= int(Cy + R) + 1; ++y)
    for (int x = int(Cx - R) - 1; x <= int(Cx + R) + 1; ++x)
      if (std::hypot(x + 0.5 - Cx, y + 0.5 - Cy) <= R) c.Set(x, y, Colour);
}

// The pips of a die face v in a square of Size at (X, Y).
void Pips(Canvas& c, int X, int Y, int Size, int V, Rgb Colour) {
  static const int kAt[7][6][2] = {{},
                                   {{2, 2}},
                                   {{1, 1}, {3, 3}},
                                   {{1, 1}, {2, 2}, {3, 3}},
                                   {{1, 1}, {3, 1}, {1, 3}, {3, 3}},
                                   {{1, 1}, {3, 1}, {2, 2}, {1, 3}, {3, 3}},
                                   {{1, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}}};
  for (int p = 0; p < V; ++p)
    Disc(c, X + Size * kAt[V][p][0] / 4.0, Y + Size * kAt[V][p][1] / 4.0, Size / 10.0, Colour);
}

void Die(Canvas& c, int X, int Y, int Size, int V, double Turn) {
  // A tumbling die leans: its square shrinks on one side.
  const int lean = int(Size * 0.25 * std::abs(std::sin(Turn)));
  c.Fill(X + lean / 2, Y, Size - lean, Size, {245, 240, 228});
  c.Frame(X + lean / 2, Y, Size - lean, Size, {120, 110, 100});
  if (V > 0) Pips(c, X + lean / 2, Y, Size - lean, V, V == 1 || V == 4 ? Rgb{200, 30, 30} : Rgb{30, 30, 40});
}

void WriteButtons(SampleLabel& l, const fs::path& Skin) {
  struct B {
    const char* Name;
    int W, H;
    Rgb Base;
    const char32_t* Label;
  } buttons[] = {
      {"btn_readme", 70, 25, {60, 90, 150}, U"說明"},     {"Btn_TDice1", 42, 36, {170, 60, 40}, U"擲"},
      {"Btn_ClearN", 90, 30, {60, 90, 150}, U"清除號碼"}, {"Btn_Sel", 90, 30, {60, 120, 90}, U"電腦選號"},
      {"Btn_Makebet", 90, 30, {170, 90, 40}, U"下注"},    {"Btn_LHelp", 90, 30, {60, 90, 150}, U"說明"},
      {"Btn_Lexit", 90, 30, {120, 60, 60}, U"離開"}};
  for (const B& b : buttons)
    StateButton(l, b.W, b.H, b.Base, b.Label).Save(Skin / (std::string(b.Name) + ".bmp"));
}

// The big or small area: three rows (normal, hover, pressed), each a framed band with the word and
// its sums over an open middle, where the chips laid on the table show through.
void WriteArea(SampleLabel& l, const fs::path& Path, int W, const std::u32string& Word,
               const std::u32string& Sums, Rgb Base) {
  Canvas c(W, 188 * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const Rgb shade = Lift(Base, row == 1 ? 30 : row == 2 ? -20 : 0);
    const int top = row * 188;
    for (int ring = 0; ring < 6; ++ring)
      c.Frame(4 + ring, top + 4 + ring, W - 8 - 2 * ring, 180 - 2 * ring, shade);
    c.Frame(4, top + 4, W - 8, 180, kGold);
    c.Fill(10, top + 10, W - 20, 52, shade);
    l.Centred(c, 0, top + 10, W, 52, 44, Word, kLabel);
    c.Fill(10, top + 150, W - 20, 28, shade);
    l.Centred(c, 0, top + 150, W, 28, 18, Sums, kInk);
  }
  c.Save(Path);
}

void WriteDice(const fs::path& Skin) {
  Canvas tumble(40, 40 * 20, kKey);
  for (int f = 0; f < 20; ++f) Die(tumble, 6, f * 40 + 6, 28, f % 6 + 1, f * 0.7);
  tumble.Save(Skin / "L10251.bmp");
  Canvas faces(74, 59 * 6, kKey);
  for (int v = 1; v <= 6; ++v) Die(faces, 13, (v - 1) * 59 + 4, 48, v, 0);
  faces.Save(Skin / "L10252.bmp");
  Canvas cup(126, 150, kKey);
  for (int y = 0; y < 150; ++y) {
    const int half = 34 + y * 29 / 150;
    for (int x = 63 - half; x < 63 + half; ++x)
      cup.Set(x, y, Lift({150, 40, 30}, int(40 - std::abs(x - 63) * 1.2)));
  }
  Disc(cup, 63, 8, 14, kGold);
  cup.Fill(0, 138, 126, 12, Lift(kGold, -40));
  cup.Save(Skin / "BiDaXiao_Crust.bmp");
}

void WritePlates(const fs::path& Skin) {
  const Rgb colours[5] = {{}, {220, 180, 60}, {200, 90, 60}, {90, 160, 220}, {230, 210, 120}};
  for (int i = 1; i <= 4; ++i) {
    Canvas icon(18, 18, kKey);
    Disc(icon, 9, 9, 8, colours[i]);
    Disc(icon, 9, 9, 4, Lift(colours[i], -60));
    icon.Save(Skin / ("icon_price" + std::to_string(i) + ".bmp"));
  }
  Canvas form(200, 90, {120, 96, 60});
  form.Fill(4, 4, 192, 82, {46, 40, 56});
  form.Frame(6, 6, 188, 78, kGold);
  form.Save(Skin / "Form_ThrowMoney.bmp");
  Canvas help(40, 40, kKey);
  Disc(help, 20, 20, 17, {60, 110, 190});
  help.Save(Skin / "icon_HELP.bmp");
  Canvas rail(9, 101, {40, 36, 48});
  rail.Frame(0, 0, 9, 101, {90, 80, 60});
  rail.Save(Skin / "rail_H4.bmp");
  Canvas thumb(9, 303, kGold);
  for (int row = 0; row < 3; ++row) thumb.Frame(0, row * 101, 9, 101, Lift(kGold, -70));
  thumb.Save(Skin / "bar_H4.bmp");
}

Rgb BallColour(int N) {
  static const Rgb kColours[5] = {
      {220, 60, 50}, {240, 170, 40}, {60, 160, 80}, {60, 110, 210}, {160, 80, 190}};
  return kColours[(N - 1) / 10];
}

void WriteLotto(SampleLabel& l, const fs::path& Skin) {
  for (int n = 1; n <= 42; ++n) {
    Canvas ball(40, 120, kKey);
    for (int cell = 0; cell < 3; ++cell) {
      const Rgb base = cell == 2 ? Rgb{250, 240, 120} : Lift(BallColour(n), cell == 1 ? 50 : 0);
      Disc(ball, 20, cell * 40 + 20, 18, base);
      Disc(ball, 20, cell * 40 + 20, 11, kInk);
      l.Centred(ball, 0, cell * 40 + 10, 40, 20, 14,
                std::u32string(U"") + char32_t(U'0' + n / 10) + char32_t(U'0' + n % 10), Rgb{30, 30, 40});
    }
    ball.Save(Skin / ("Ball0" + std::to_string(n) + ".bmp"));
  }
  for (int d = 0; d <= 9; ++d) {
    Canvas digit(26, 38, kKey);
    l.Centred(digit, 0, 0, 26, 38, 34, std::u32string(1, char32_t(U'0' + d)), Rgb{255, 220, 80});
    digit.Save(Skin / ("LNum" + std::to_string(d) + ".bmp"));
  }
  const char32_t* words[3] = {U"樂透彩", U"選五個號碼", U"祝你中大獎"};
  for (int w = 1; w <= 3; ++w) {
    Canvas word(240, 44, kKey);
    l.Centred(word, 0, 0, 240, 44, 32, words[w - 1], w == 1 ? kLabel : Rgb{255, 150, 90});
    word.Save(Skin / ("LWord0" + std::to_string(w) + ".bmp"));
  }
  Canvas tickets(220, 470, {30, 34, 60});
  tickets.Frame(0, 0, 220, 470, kGold);
  l.Centred(tickets, 0, 2, 220, 20, 14, U"本期彩券", kLabel);
  for (int k = 1; k <= 20; ++k) tickets.Fill(10, 20 + 20 * k, 200, 1, {60, 64, 90});
  tickets.Save(Skin / "LTable01.bmp");
  Canvas prizes(300, 150, {30, 34, 60});
  prizes.Frame(0, 0, 300, 150, kGold);
  const char32_t* classes[6] = {U"總獎金", U"頭獎", U"貳獎", U"參獎", U"肆獎", U"普獎"};
  // The sum's row stands at y 402 on the screen, class i's at 425 + 20 i; the table lies at (250, 400).
  for (int i = 0; i <= 5; ++i) l.Draw(prizes, 8, i == 0 ? 1 : 24 + 20 * i, 14, classes[i], kLabel);
  prizes.Save(Skin / "LTable02.bmp");
  Canvas drum(462, 228 * 5, kKey);
  for (int f = 0; f < 5; ++f) {
    Disc(drum, 231, f * 228 + 114, 108, {120, 150, 190});
    Disc(drum, 231, f * 228 + 114, 100, {40, 50, 90});
    for (int b = 0; b < 12; ++b) {
      const double a = (b * 30 + f * 14) * 3.14159265 / 180;
      Disc(drum, 231 + 70 * std::cos(a), f * 228 + 114 + 70 * std::sin(a), 12, BallColour(b * 3 % 42 + 1));
    }
  }
  drum.Save(Skin / "machine.bmp");
  Canvas ball(24, 24, kKey);
  Disc(ball, 12, 12, 11, {250, 240, 120});
  ball.Save(Skin / "Lottosball.bmp");
}

// Digits 0..9 in cells Step apart, W x H each.
void WriteDigits(SampleLabel& l, const fs::path& Path, int Step, int W, int H, Rgb Colour) {
  Canvas c(Step * 10, H, kKey);
  for (int d = 0; d <= 9; ++d)
    l.Centred(c, Step * d, 0, W, H, H, std::u32string(1, char32_t(U'0' + d)), Colour);
  c.Save(Path);
}

// Digits the draw machine also stretches onto narrower cells, in dots of 2 px or more.
void WriteDotDigits(const fs::path& Path, int Step, int W, int H, Rgb Colour) {
  Canvas c(Step * 10, H, kKey);
  DrawDotDigits([&](int x, int y) { c.Set(x, y, Colour); }, Step, W, H);
  c.Save(Path);
}

// Letters A..Z (or a..z) in cells of W x 34 stacked top to bottom.
void WriteLetters(SampleLabel& l, const fs::path& Path, int W, char32_t First, Rgb Colour) {
  Canvas c(W, 34 * 26, kKey);
  for (int k = 0; k < 26; ++k)
    l.Centred(c, 0, 34 * k, W, 34, 30, std::u32string(1, char32_t(First + k)), Colour);
  c.Save(Path);
}

}  // namespace

KV9_SAMPLE_WRITER(TableGames) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  WriteButtons(l, skin);
  WriteArea(l, skin / "BiDaXiao_Da.bmp", 248, U"大", U"11 ~ 18", {150, 50, 40});
  WriteArea(l, skin / "BiDaXiao_Xiao.bmp", 250, U"小", U"3 ~ 10", {40, 80, 150});
  WriteDice(skin);
  WritePlates(skin);
  WriteLotto(l, skin);
  WriteDotDigits(skin / "Number_sb.bmp", 16, 16, 17, {120, 200, 255});
  WriteDigits(l, skin / "Number_MR2.bmp", 11, 10, 12, {255, 90, 80});
  WriteDigits(l, skin / "Number_MB2.bmp", 11, 10, 12, {230, 230, 240});
  WriteLetters(l, skin / "Word_LR.bmp", 33, U'A', {255, 215, 90});
  WriteLetters(l, skin / "Word_SR.bmp", 29, U'a', {255, 215, 90});
  WriteLetters(l, skin / "Word_LD.bmp", 33, U'A', {170, 170, 180});
  WriteLetters(l, skin / "Word_SD.bmp", 29, U'a', {170, 170, 180});

  Canvas dice = Table(l, {30, 110, 60}, U"賭大小");
  Disc(dice, 400, 215, 90, {20, 80, 44});
  dice.Fill(100, 376, 228, 88, {24, 84, 48});  // the felt in the big and small areas' openings
  dice.Fill(470, 376, 230, 88, {24, 84, 48});
  Canvas three = Table(l, {110, 40, 36}, U"擲骰子");
  Disc(three, 415, 290, 90, {80, 28, 26});
  Canvas lotto = Table(l, {28, 40, 96}, U"");
  lotto.Fill(112, 172, 416, 216, {18, 24, 60});
  lotto.Frame(112, 172, 416, 216, kGold);
  Canvas machine = Table(l, {48, 30, 90}, U"");
  machine.Fill(236, 42, 320, 56, {24, 18, 56});
  machine.Frame(236, 42, 320, 56, kGold);
  Canvas demo(1024, 768, {90, 140, 80});
  for (int y = 0; y < 260; ++y) demo.Fill(0, y, 1024, 1, Lift({120, 170, 220}, y / 4));
  fs::create_directories(root / "pic");
  const std::vector<uint8_t> archive = mappack::EncodePictureArchive({{"BiDaXiao.jpg", Jpeg(dice)},
                                                                      {"ShiBaDo.jpg", Jpeg(three)},
                                                                      {"LOGround01.jpg", Jpeg(lotto)},
                                                                      {"LOGround02.jpg", Jpeg(machine)},
                                                                      {"51007.jpg", Jpeg(demo)}});
  std::ofstream(root / "pic" / "Map090.Jmg", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  std::cout << "table games: backdrops (pic/Map090.Jmg), dice, balls, drum and buttons\n";
}
