// The stall windows: the own item stall "Form_Vender" (474 x 480: shop name, eight goods rows with
// price wells, the 5 x 5 carried grid) with its tabs "VendorTab_1"/"VendorTab_2" (76 x 29), its
// advertising panel "VenderPanel_2" (439 x 365), the pause button "btnVenderRest" and the logo
// arrows "Arrow_L1"/"Arrow_R1" (15 x 12); the general stall "Form_FNpcVender" (537 x 536: four
// list rows, the details panel's equipment U and skill row) with the attribute labels
// "icon_TradeFNpcAttr"; and the card sale window "Form_VendCard" (460 x 250).
#include <cstdint>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x1C2430;
constexpr uint32_t kWell = 0x0C1018;
constexpr uint32_t kCell = 0x2A3444;
constexpr uint32_t kText = 0xF0D070;

SampleCanvas Framed(SampleLabel& label, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  label.Centred(c, 0, 8, w, 30, 16, title, kText);
  return c;
}

void Well(SampleCanvas& c, int x, int y, int w, int h) {
  c.Rect(x - 2, y - 2, x + w + 2, y + h + 2, kWell);
}

void Cell(SampleCanvas& c, int x, int y) {
  c.Rect(x, y, x + 32, y + 32, kCell);
}

// Three state rows of a labelled button.
SampleCanvas Button(SampleLabel& label, int w, int h, uint32_t base, const std::u32string& text) {
  SampleCanvas c(w, h * 3, kKey);
  const uint32_t rows[3] = {base, base + 0x202020, base - 0x101010};
  for (int row = 0; row < 3; ++row) {
    c.Rect(1, row * h + 1, w - 1, row * h + h - 1, rows[row]);
    c.Frame(0, row * h, w, row * h + h, 0xE6D296);
    label.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, h >= 20 ? 16 : 12, text, 0xFFFAEB);
  }
  return c;
}

// A small triangle arrow of three state rows.
SampleCanvas Arrow(int w, int h, bool right) {
  SampleCanvas c(w, h * 3, kKey);
  for (int s = 0; s < 3; ++s) {
    const uint32_t colour = s == 1 ? 0xF8E0A0 : 0xD8B870;
    const int half = h / 2 - 1;
    for (int i = 0; i <= half && i < w - 2; ++i) {
      const int x = right ? 2 + i : w - 3 - i;
      c.Rect(x, s * h + h / 2 - (half - i), x + 1, s * h + h / 2 + (half - i) + 1, colour);
    }
  }
  return c;
}

SampleCanvas VenderWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 474, 480, U"擺攤");
  label.Centred(c, 24, 84, 50, 22, 16, U"店名", kText);
  Well(c, 76, 88, 145, 15);
  label.Centred(c, 24, 118, 44, 22, 12, U"物品", kText);
  label.Centred(c, 110, 118, 60, 22, 12, U"價格", kText);
  for (int i = 1; i <= 8; ++i) {
    Cell(c, 30, 109 + 34 * i);
    Well(c, 75, 114 + 34 * i, 120, 16);
  }
  c.Rect(248, 89, 252 + 36 * 5, 93 + 36 * 5, kWell);
  for (int n = 0; n < 25; ++n) Cell(c, 252 + 36 * (n % 5), 93 + 36 * (n / 5));
  c.Rect(226, 344, 446, 366, kWell);
  c.Rect(226, 371, 290, 407, kWell);
  label.Centred(c, 268, 405, 46, 20, 12, U"招牌", kText);
  return c;
}

SampleCanvas AdvertisingPanel(SampleLabel& label) {
  SampleCanvas c(439, 365, 0x202A38);
  c.Frame(0, 0, 439, 365, kRim);
  label.Centred(c, 10, 22, 200, 24, 16, U"選擇廣告頻道", kText);
  label.Centred(c, 10, 90, 200, 24, 16, U"廣告內容（六十字內）", kText);
  Well(c, 19, 120, 402, 39);
  label.Centred(c, 10, 172, 150, 24, 16, U"廣播間隔", kText);
  Well(c, 14, 199, 147, 19);
  label.Centred(c, 10, 246, 80, 24, 16, U"號角次數", kText);
  Well(c, 94, 248, 88, 20);
  c.Rect(225, 284, 265, 324, kWell);
  Cell(c, 229, 288);
  label.Centred(c, 270, 292, 120, 24, 12, U"放入號角", kText);
  return c;
}

SampleCanvas GeneralStallWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 537, 536, U"武將擺攤");
  label.Centred(c, 24, 59, 50, 22, 16, U"店名", kText);
  Well(c, 76, 63, 120, 15);
  for (int i = 1; i <= 4; ++i) {
    c.Rect(29, 53 + 66 * i, 83, 107 + 66 * i, kWell);
    Well(c, 98, 90 + 66 * i, 120, 16);
  }
  // The details panel at (237, 0): the equipment U, the skill row and the stats well.
  const int at[13][2] = {{31, 93},   {31, 137},  {31, 181},  {31, 225},  {31, 269},  {83, 269}, {135, 269},
                         {187, 269}, {239, 269}, {239, 225}, {239, 181}, {239, 137}, {239, 93}};
  for (const auto& p : at) Cell(c, 237 + p[0], p[1]);
  for (int i = 1; i <= 7; ++i) Cell(c, 237 + 36 * i - 9, 313);
  c.Rect(265, 350, 510, 500, kWell);
  Well(c, 307, 472, 100, 16);
  return c;
}

// The attribute names beside the six values, 21 px apart.
SampleCanvas AttributeLabels(SampleLabel& label) {
  SampleCanvas c(44, 128, kKey);
  const char32_t* names[] = {U"力量", U"體質", U"敏捷", U"智力", U"精力", U"靈性"};
  for (int k = 0; k < 6; ++k) label.Centred(c, 0, 21 * k, 44, 20, 12, names[k], kText);
  return c;
}

SampleCanvas CardWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 460, 250, U"販賣儲值卡");
  const char32_t* names[] = {U"卡號", U"密碼", U"售價"};
  for (int k = 0; k < 3; ++k) {
    label.Centred(c, 60, 62 + 40 * k, 70, 24, 16, names[k], kText);
    Well(c, 143, 66 + 40 * k, 125, 16);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Stalls) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  VenderWindow(label).Write(skin / "Form_Vender.bmp");
  AdvertisingPanel(label).Write(skin / "VenderPanel_2.bmp");
  Button(label, 76, 29, 0x604020, U"擺攤").Write(skin / "VendorTab_1.bmp");
  Button(label, 76, 29, 0x604020, U"廣告").Write(skin / "VendorTab_2.bmp");
  Button(label, 72, 25, 0x783028, U"收攤").Write(skin / "btnVenderRest.bmp");
  Arrow(15, 12, false).Write(skin / "Arrow_L1.bmp");
  Arrow(15, 12, true).Write(skin / "Arrow_R1.bmp");
  GeneralStallWindow(label).Write(skin / "Form_FNpcVender.bmp");
  AttributeLabels(label).Write(skin / "icon_TradeFNpcAttr.bmp");
  CardWindow(label).Write(skin / "Form_VendCard.bmp");
}
