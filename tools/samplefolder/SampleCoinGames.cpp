// The coin games' pictures, in menu\skins\default\. The slot machine: its frame "Form_Slot" (800 x
// 544, the ring of 20 prize cells and the prize column drawn in), the prize box "icon_SlotGetAward",
// the lantern "Panel_Lantern" (cell frames on the colour key), the bulbs "icon_Bulb" (five cells of
// 60 x 61) and the running light "icon_BulbRoll", the award burst "SlotGetAward" (seven frames),
// the glow "icon_SlotGetItem", the coin "icon_SlotCoin", its help "SlotHelp" (460 x 473) and its
// buttons "btn_SlotStart", "btn_PutIn", "btn_DoubleIn", "btn_Exchange" and "btn_BuyCoin" (115 x 26).
// The poke board: "Form_Poke" (787 x 542), the boxes "Red_PokeImage", "Green_PokeImage",
// "Blue_PokeImage", "Orange_PokeImage" (426 x 352, a diamond lid under the holes), the hole button
// "btn_Poke" (58 x 30) and the opened hole "PokeHole", the box-change sparks "Move1" and "Move2", the
// finger "icon_Finger", the help "Form_PokeHelp" and the buttons "btn_Finger", "btn_Double",
// "btn_system13" and the four arrows "btn_LeftUp" .. "btn_LeftDown" (26 x 20), and txt\Hole.txt. The
// experience slot: "Form_FNpcExpSlot" (787 x 542), the reel strip "FNpcExpSlotLight" (ten symbols of
// 64 x 64), the pull bar "FNpcExpSlotDrawBar" (five frames of 24 x 109), the pay-line frame
// "FNpcExpSlotFrame" (three frames), the symbols "Icon_FNpcExpSlot1".."10" and its help
// "FNpcExpSlotHelp". Shared buttons and frames ("Panel_MallPop", "ItemLocked", "btn_close_s" ...)
// come from the other writers.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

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
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kDeep{30, 26, 40};
constexpr Rgb kWine{96, 30, 40};

// A window: a dark body inside a gold double frame, a title centred in its top strip.
Canvas Window(SampleLabel& l, int w, int h, Rgb body, const std::u32string& title) {
  Canvas c(w, h, Lift(body, -30));
  c.Fill(4, 4, w - 8, h - 8, body);
  c.Frame(6, 6, w - 12, h - 12, kGold);
  c.Frame(9, 9, w - 18, h - 18, Lift(kGold, -70));
  l.Centred(c, 0, 12, w, 28, 20, title, kLabel);
  return c;
}

void Panel(Canvas& c, int x, int y, int w, int h) {
  c.Fill(x, y, w, h, kDeep);
  c.Frame(x, y, w, h, Lift(kGold, -60));
}

void Disc(Canvas& c, double cx, double cy, double r, Rgb colour) {
  for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) c.Set(x, y, colour);
}

void Ray(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i)
    c.Fill(x0 + (x1 - x0) * i / std::max(steps, 1), y0 + (y1 - y0) * i / std::max(steps, 1), 2, 2, colour);
}

// A 32 x 32 cell frame around an item place, on whatever lies below.
void Cell(Canvas& c, int x, int y) {
  c.Frame(x - 2, y - 2, 36, 36, kGold);
  c.Frame(x - 1, y - 1, 34, 34, Lift(kGold, -90));
}

// The ring's cell places, relative to the slot window (as the window lays them out).
std::vector<std::pair<int, int>> RingCells() {
  std::vector<std::pair<int, int>> cells;
  for (int s = 1; s <= 20; ++s) {
    if (s <= 6)
      cells.emplace_back(80 + 60 * (s - 1), 103);
    else if (s <= 11)
      cells.emplace_back(380, 103 + 59 * (s - 6));
    else if (s <= 16)
      cells.emplace_back(380 - 60 * (s - 11), 398);
    else
      cells.emplace_back(80, 398 - 59 * (s - 16));
  }
  return cells;
}

void HelpLines(SampleLabel& l, Canvas& c, const std::vector<std::u32string>& lines) {
  Panel(c, 18, 50, c.w - 36, 230);
  for (size_t i = 0; i < lines.size(); ++i) l.Draw(c, 34, 64 + 26 * int(i), 14, lines[i], kInk);
}

void WriteSlot(SampleLabel& l, const fs::path& skin) {
  Canvas form = Window(l, 800, 544, {58, 36, 52}, U"霜垣轉轉樂");
  form.Fill(60, 84, 390, 366, kWine);
  form.Frame(60, 84, 390, 366, kGold);
  for (const auto& [x, y] : RingCells()) Cell(form, x, y);
  Panel(form, 486, 130, 290, 340);
  for (int rank = 1; rank <= 6; ++rank) Cell(form, 497, 92 + 55 * rank);
  l.Draw(form, 470, 60, 16, U"歡樂幣", kLabel);
  Panel(form, 556, 55, 76, 26);
  l.Draw(form, 290, 66, 16, U"押注", kLabel);
  Panel(form, 332, 52, 30, 30);
  l.Draw(form, 452, 507, 16, U"官銀", kLabel);
  Panel(form, 496, 503, 102, 26);
  form.Save(skin / "Form_Slot.bmp");

  Canvas box(304, 302, kKey);
  box.Fill(40, 40, 224, 222, {120, 40, 44});
  box.Frame(40, 40, 224, 222, kGold);
  l.Centred(box, 40, 60, 224, 30, 20, U"獎品", kLabel);
  Cell(box, 230 - 94, 300 - 115);
  box.Save(skin / "icon_SlotGetAward.bmp");

  // It ends above the buttons under the ring.
  Canvas lantern(380, 362, kKey);
  lantern.Frame(0, 0, 380, 362, kGold);
  lantern.Frame(2, 2, 376, 358, Lift(kGold, -60));
  lantern.Save(skin / "Panel_Lantern.bmp");

  // Bulbs round a 32 x 32 hole: cell c lights every c-th bulb; cell 4 is all gold.
  Canvas bulbs(60, 305, kKey);
  for (int cell = 1; cell <= 5; ++cell) {
    const int top = (cell - 1) * 61;
    for (int i = 0; i < 12; ++i) {
      const double a = i * 3.14159265 / 6;
      const bool lit = cell == 4 || i % cell == 0;
      Disc(bulbs, 30 + 26 * std::cos(a), top + 31 + 26 * std::sin(a), 3,
           lit ? Rgb{255, 230, 120} : Rgb{120, 90, 60});
    }
  }
  bulbs.Save(skin / "icon_Bulb.bmp");
  Canvas roll(60, 61, kKey);
  for (int r = 0; r < 3; ++r) roll.Frame(11 + r, 12 + r, 38 - 2 * r, 38 - 2 * r, {255, 40, 30});
  roll.Save(skin / "icon_BulbRoll.bmp");

  // The award burst: rays growing over seven frames of 120 x 120.
  Canvas burst(120, 840, kKey);
  for (int f = 0; f < 7; ++f)
    for (int i = 0; i < 12; ++i) {
      const double a = i * 3.14159265 / 6, len = 12 + 7 * f;
      Ray(burst, 60, f * 120 + 60, int(60 + len * std::cos(a)), int(f * 120 + 60 + len * std::sin(a)),
          {255, 220, 90});
    }
  burst.Save(skin / "SlotGetAward.bmp");
  // A halo: rings round an empty middle, so the prize's icon shows through.
  Canvas glow(64, 64, kKey);
  for (int r = 31; r >= 25; --r) Disc(glow, 32, 32, r, {255, uint8_t(150 + 3 * r), 60});
  Disc(glow, 32, 32, 24, kKey);
  glow.Save(skin / "icon_SlotGetItem.bmp");
  Canvas coin(32, 32, kKey);
  Disc(coin, 16, 16, 14, {220, 170, 40});
  Disc(coin, 16, 16, 10, {250, 210, 90});
  l.Centred(coin, 0, 0, 32, 32, 14, U"幣", {120, 70, 20});
  coin.Save(skin / "icon_SlotCoin.bmp");

  const std::pair<const char*, const char32_t*> buttons[] = {
      {"btn_SlotStart", U"開始遊戲"}, {"btn_PutIn", U"投幣"},         {"btn_DoubleIn", U"雙倍加碼"},
      {"btn_Exchange", U"換盤"},      {"btn_BuyCoin", U"購買歡樂幣"}, {"btn_Finger", U"購買幸運指"},
      {"btn_Double", U"雙倍加碼"}};
  for (const auto& [name, label] : buttons)
    StateButton(l, 115, 26, {150, 60, 50}, label).Save(skin / (std::string(name) + ".bmp"));
  StateButton(l, 72, 25, {70, 80, 120}, U"獎品表").Save(skin / "btn_system13.bmp");

  Canvas help = Window(l, 460, 473, {50, 44, 70}, U"轉轉樂說明");
  HelpLines(l, help, {U"投入歡樂幣後按下開始，", U"紅燈停在哪一格就得到該格獎品。"});
  help.Save(skin / "SlotHelp.bmp");
}

void WritePoke(SampleLabel& l, const fs::path& skin, const fs::path& txt) {
  Canvas form = Window(l, 787, 542, {40, 52, 70}, U"戳戳樂");
  l.Draw(form, 330, 68, 16, U"盒", kLabel);
  Panel(form, 376, 64, 44, 24);
  l.Draw(form, 532, 59, 16, U"幸運指", kLabel);
  Panel(form, 584, 56, 44, 24);
  Panel(form, 486, 130, 290, 340);
  for (int rank = 1; rank <= 6; ++rank) Cell(form, 497, 93 + 55 * rank);
  l.Draw(form, 470, 507, 16, U"官銀", kLabel);
  Panel(form, 514, 503, 94, 24);
  form.Save(skin / "Form_Poke.bmp");

  // A paper box: a diamond of 25 hole places on a coloured lid.
  const std::pair<const char*, Rgb> boxes[] = {{"Red_PokeImage", {170, 50, 50}},
                                               {"Green_PokeImage", {50, 140, 70}},
                                               {"Blue_PokeImage", {50, 80, 170}},
                                               {"Orange_PokeImage", {210, 120, 40}}};
  for (const auto& [name, colour] : boxes) {
    Canvas lid(426, 352, Lift(colour, -60));
    for (int y = 0; y < 352; ++y)
      for (int x = 0; x < 426; ++x)
        if (std::abs(x - 213) * 176 + std::abs(y - 176) * 213 <= 213 * 176) lid.Set(x, y, colour);
    lid.Frame(0, 0, 426, 352, kGold);
    lid.Save(skin / (std::string(name) + ".bmp"));
  }
  Canvas hole(58, 90, kKey);
  for (int row = 0; row < 3; ++row) {
    const Rgb paper = row == 1 ? Rgb{255, 250, 220} : row == 2 ? Rgb{210, 200, 170} : Rgb{240, 232, 200};
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 58; ++x)
        if (std::abs(x - 29) * 15 + std::abs(y - 15) * 29 <= 29 * 15) hole.Set(x, row * 30 + y, paper);
  }
  hole.Save(skin / "btn_Poke.bmp");
  Canvas opened(30, 22, kKey);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 30; ++x)
      if (std::hypot((x - 15) / 15.0, (y - 11) / 11.0) <= 1) opened.Set(x, y, {20, 16, 24});
  opened.Save(skin / "PokeHole.bmp");
  for (int n = 1; n <= 2; ++n) {
    Canvas spark(40, 40, kKey);
    for (int i = 0; i < 8; ++i) {
      const double a = (i + 0.5 * n) * 3.14159265 / 4;
      Ray(spark, 20, 20, int(20 + (8 + 8 * n) * std::cos(a)), int(20 + (8 + 8 * n) * std::sin(a)),
          {255, 240, 150});
    }
    spark.Save(skin / ("Move" + std::to_string(n) + ".bmp"));
  }
  Canvas finger(32, 32, kKey);
  finger.Fill(12, 4, 8, 20, {250, 220, 180});
  finger.Fill(8, 16, 16, 12, {250, 220, 180});
  finger.Frame(12, 4, 8, 20, {160, 110, 80});
  finger.Save(skin / "icon_Finger.bmp");
  const std::pair<const char*, const char32_t*> arrows[] = {
      {"btn_LeftUp", U"↖"}, {"btn_RightUp", U"↗"}, {"btn_RightDown", U"↘"}, {"btn_LeftDown", U"↙"}};
  for (const auto& [name, label] : arrows)
    StateButton(l, 26, 20, {90, 90, 130}, label).Save(skin / (std::string(name) + ".bmp"));
  Canvas help = Window(l, 460, 473, {50, 44, 70}, U"戳戳樂說明");
  HelpLines(l, help, {U"選一個盒子，用幸運指戳開一格，", U"格子後面就是你的獎品。"});
  help.Save(skin / "Form_PokeHelp.bmp");
  std::ofstream(txt / "Hole.txt", std::ios::binary | std::ios::trunc) << platform::Utf8ToAnsi(
      "頭獎：霜垣神兵\r\n貳獎：玄鐵戰甲\r\n參獎：回春丹 X 10\r\n肆獎：幸運指 X 1\r\n");
}

void WriteExpSlot(SampleLabel& l, const fs::path& skin) {
  Canvas form = Window(l, 787, 542, {44, 40, 60}, U"經驗拉拉");
  Panel(form, 134, 184, 230, 214);
  form.Fill(136, 260, 226, 2, kGold);
  form.Fill(136, 326, 226, 2, kGold);
  Panel(form, 486, 100, 290, 345);
  l.Draw(form, 300, 467, 16, U"剩餘次數", kLabel);
  l.Draw(form, 110, 460, 16, U"金錢", kLabel);
  form.Save(skin / "Form_FNpcExpSlot.bmp");

  const Rgb colours[10] = {{230, 60, 60},  {240, 150, 40}, {230, 210, 50},  {90, 200, 80},  {60, 190, 190},
                           {70, 120, 230}, {150, 90, 220}, {220, 100, 180}, {170, 140, 90}, {200, 200, 200}};
  Canvas strip(64, 640, kDeep);
  for (int s = 1; s <= 10; ++s) {
    Canvas icon(32, 32, kKey);
    Disc(icon, 16, 16, 15, colours[s - 1]);
    const std::u32string number = s == 10 ? U"10" : std::u32string(1, U'0' + char32_t(s));
    l.Centred(icon, 0, 0, 32, 32, s == 10 ? 14 : 16, number, {20, 20, 30});
    icon.Save(skin / ("Icon_FNpcExpSlot" + std::to_string(s) + ".bmp"));
    const int top = (s - 1) * 64;
    strip.Fill(2, top + 2, 60, 60, Lift(kDeep, 30));
    Disc(strip, 32, top + 32, 26, colours[s - 1]);
    l.Centred(strip, 0, top, 64, 64, 24, number, {20, 20, 30});
  }
  strip.Save(skin / "FNpcExpSlotLight.bmp");
  // The bar: its knob lower in each of the five frames.
  Canvas bar(24, 545, kKey);
  for (int f = 0; f < 5; ++f) {
    const int top = f * 109, knob = 14 + 20 * f;
    bar.Fill(10, top + knob, 4, 105 - knob, {180, 180, 190});
    Disc(bar, 12, top + knob, 10, {220, 40, 40});
  }
  bar.Save(skin / "FNpcExpSlotDrawBar.bmp");
  Canvas frame(220, 210, kKey);
  for (int f = 0; f < 3; ++f)
    for (int r = 0; r < 3; ++r)
      frame.Frame(r, f * 70 + r, 220 - 2 * r, 70 - 2 * r, f == 1 ? kInk : Rgb{255, 210, 60});
  frame.Save(skin / "FNpcExpSlotFrame.bmp");
  Canvas help = Window(l, 460, 473, {50, 44, 70}, U"經驗拉拉說明");
  HelpLines(l, help, {U"選一位武將，拉下拉桿，", U"三輪停止後武將就得到經驗。"});
  help.Save(skin / "FNpcExpSlotHelp.bmp");
}

}  // namespace

KV9_SAMPLE_WRITER(CoinGames) {
  const fs::path skin = root / "menu" / "skins" / "default";
  const fs::path txt = root / "txt";
  fs::create_directories(skin);
  fs::create_directories(txt);
  SampleLabel l(fontPath);
  WriteSlot(l, skin);
  WritePoke(l, skin, txt);
  WriteExpSlot(l, skin);
}
