// The bank's pictures: "Form_Bank_Thing" (450 x 320: the bank page grid on the left, the carried
// grid on the right, heads "存放物品" and "身上物品", 5 x 5 cells of 36 px from y 91, the page tabs' strip at y 37), the tabs
// "TabBank1" (pages 1 and 2) and "TabBank2" (pages 3 and 4), 52 x 29 in three state rows, the money
// window "Form_Bank_Money" (471 x 194, balance and amount boxes at y 69 and 104), the carry-on bank
// menu "form_CarryonBank" (280 x 300) and its buttons "btn_BankThing", "btn_BankGold" and
// "btn_HireCarryonBank" (80 x 25, three state rows). The arrows, close buttons, "ItemLocked" and
// "panel13-1" come from the other writers.
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};

Canvas BankForm(SampleLabel& l) {
  Canvas c(450, 320, {150, 120, 70});
  c.Fill(3, 3, 444, 314, {36, 32, 44});
  c.Fill(3, 3, 444, 32, {60, 48, 32});
  // The city treasury shares this frame and lays its own title banner over the caption; the grid
  // heads name what both windows hold.
  l.Centred(c, 0, 9, 450, 26, 16, U"錢莊", {255, 225, 140});
  l.Centred(c, 27, 62, 180, 24, 14, U"存放物品", kInk);
  l.Centred(c, 243, 62, 180, 24, 14, U"身上物品", kInk);
  c.Fill(30, 84, 178, 1, kGold);
  c.Fill(245, 84, 178, 1, kGold);
  for (int n = 0; n < 25; ++n) {
    const int x = 36 * (n % 5), y = 91 + 36 * (n / 5);
    c.Frame(30 + x, y - 1, 34, 34, {110, 90, 60});
    c.Frame(245 + x, y - 1, 34, 34, {110, 90, 60});
  }
  return c;
}

Canvas MoneyForm(SampleLabel& l) {
  Canvas c(471, 194, {150, 120, 70});
  c.Fill(3, 3, 465, 188, {36, 32, 44});
  c.Fill(3, 3, 465, 30, {60, 48, 32});
  l.Centred(c, 0, 4, 471, 28, 16, U"錢莊金錢", {255, 225, 140});
  l.Centred(c, 57, 44, 124, 20, 14, U"錢莊存款", kInk);
  l.Centred(c, 291, 44, 124, 20, 14, U"身上金錢", kInk);
  for (const int x : {57, 291})
    for (const int y : {69, 104}) {
      c.Fill(x - 2, y - 3, 128, 21, {20, 18, 26});
      c.Frame(x - 3, y - 4, 130, 23, {110, 90, 60});
    }
  return c;
}

Canvas CarryOnMenu(SampleLabel& l) {
  Canvas c(280, 300, kKey);
  c.Fill(0, 0, 280, 300, {150, 120, 70});
  c.Fill(3, 3, 274, 294, {40, 34, 50});
  c.Fill(3, 3, 274, 28, {60, 48, 32});
  l.Centred(c, 0, 4, 280, 26, 16, U"隨身錢莊", {255, 225, 140});
  c.Frame(40, 50, 200, 90, {110, 90, 60});
  return c;
}

Canvas Tab(SampleLabel& l, const std::u32string& label) {
  constexpr int w = 52, h = 29;
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const int lift = row == 1 ? 30 : row == 2 ? 60 : 0;
    const Rgb shade{uint8_t(std::min(80 + lift, 255)), uint8_t(std::min(62 + lift, 255)),
                    uint8_t(std::min(44 + lift / 2, 255))};
    c.Fill(1, row * h + 1, w - 2, h - 2, shade);
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, 0, row * h, w, h, 14, label, kInk);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Bank) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  BankForm(l).Save(skin / "Form_Bank_Thing.bmp");
  Tab(l, U"存放").Save(skin / "TabBank1.bmp");
  Tab(l, U"擴充").Save(skin / "TabBank2.bmp");
  MoneyForm(l).Save(skin / "Form_Bank_Money.bmp");
  CarryOnMenu(l).Save(skin / "form_CarryonBank.bmp");
  const struct {
    const char* name;
    const char32_t* label;
  } buttons[] = {{"btn_BankThing", U"錢莊物品"}, {"btn_BankGold", U"錢莊金錢"}, {"btn_HireCarryonBank", U"租用時間"}};
  for (const auto& b : buttons) StateButton(l, 80, 25, {110, 70, 50}, b.label).Save(skin / (std::string(b.name) + ".bmp"));
}
