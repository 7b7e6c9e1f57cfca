// The NPC shops' pictures: the frame "form_Sale" (414 x 491, nine-slice margins 90/90/50/55), the
// goods cells "Panel_Item01" and "Panel_Item02" (chosen), the page arrows "Arrow_L5" and
// "Arrow_R5", "btn_Buy" (buttons hold three state rows), the labels "icon_ItemNumber", "Title_Sale",
// "Icon_Gold" and "Icon_DonateLabel"; the inn's rest effect 10065; the grocer's sell window "Form_SaleQ_Item" (259 x 413, a 5 x 5 grid of
// 36-px cells from (41, 83)), "btn_Sale", "btn_SetQuickSale", "btn_QuickSale" and "Title_SaleItem". The close
// buttons, the quantity box and its arrows, the price label and the icon grid come from other writers.
#include <algorithm>
#include <string>

#include <cmath>
#include <fstream>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "support/LightPackWriter.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kWood{150, 120, 70};

Canvas SaleForm() {
  Canvas c(414, 491, kWood);
  c.Fill(3, 3, 408, 485, {40, 34, 46});
  c.Fill(3, 3, 408, 44, {64, 50, 34});
  c.Frame(8, 8, 398, 475, {110, 90, 60});
  return c;
}

Canvas GrocerForm(SampleLabel& l) {
  Canvas c(259, 413, kWood);
  c.Fill(3, 3, 253, 407, {40, 34, 46});
  c.Fill(3, 3, 253, 40, {64, 50, 34});
  l.Centred(c, 0, 8, 259, 28, 16, U"雜貨商人", {255, 225, 140});
  for (int n = 0; n < 25; ++n) c.Frame(40 + 36 * (n % 5), 82 + 36 * (n / 5), 34, 34, {110, 90, 60});
  c.Frame(20, 266, 219, 24, {110, 90, 60});
  return c;
}

Canvas Cell(Rgb Fill, Rgb Edge) {
  Canvas c(30, 30, Fill);
  c.Frame(0, 0, 30, 30, Edge);
  c.Frame(1, 1, 28, 28, Lift(Edge, -40));
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Lift(base, row == 1 ? 40 : row == 2 ? -30 : 0));
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, size, label, kInk);
  }
  return c;
}

// A triangle pointing left (-1) or right (1) on three state rows.
Canvas Arrow(int w, int h, int Way) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const Rgb fill = Lift({200, 160, 80}, row == 1 ? 40 : row == 2 ? -40 : 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double u = (x + 0.5) / w, v = (y + 0.5) / h;
        bool in = false;
        if (Way == -1) in = std::abs(v - 0.5) <= u / 2;
        if (Way == 1) in = std::abs(v - 0.5) <= (1 - u) / 2;
        if (in) c.Set(x, row * h + y, fill);
      }
  }
  return c;
}

Canvas Label(SampleLabel& l, int w, int h, const std::u32string& text, Rgb fill, Rgb ink, int size) {
  Canvas c(w, h, fill);
  c.Frame(0, 0, w, h, kGold);
  l.Centred(c, 0, 0, w, h, size, text, ink);
  return c;
}

// A coin on the left of a long dark plate: the price labels.
Canvas Plate(int w, int h, Rgb coin) {
  Canvas c(w, h, {26, 30, 44});
  c.Frame(0, 0, w, h, {90, 80, 60});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 20; ++x)
      if ((x - 10) * (x - 10) + (y - h / 2) * (y - h / 2) <= (h / 2 - 3) * (h / 2 - 3)) c.Set(x, y, coin);
  return c;
}

Canvas Coin(Rgb coin) {
  Canvas c(22, 18, kKey);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 22; ++x)
      if ((x - 10) * (x - 10) + (y - 9) * (y - 9) <= 64) c.Set(x, y, coin);
  c.Fill(8, 7, 5, 4, Lift(coin, -90));
  return c;
}

// The inn's rest effect 10065 in Light\BC940.bcm: a ring of sparkles that swells and rises.
void WriteRestEffect(const fs::path& root) {
  light_pack::Picture rest;
  rest.Number = 10065;
  rest.Palette[1] = 0xFFE0;  // 5-6-5 yellow
  rest.Palette[2] = 0xFFFF;
  for (uint8_t i = 1; i <= 8; ++i) {
    light_pack::Frame f;
    f.Index = i;
    f.Width = f.Height = 96;
    f.OffsetX = f.OffsetY = -48;
    f.Delay = 120;
    f.Pixels.assign(96 * 96, 0);
    const int r = 18 + 3 * i, lift = 2 * i;
    for (int k = 0; k < 12; ++k) {
      const double a = k * M_PI / 6 + i * 0.2;
      const int cx = 48 + int(std::cos(a) * r), cy = 48 - lift + int(std::sin(a) * r / 2);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (std::abs(dx) + std::abs(dy) <= 2 && cx + dx >= 0 && cx + dx < 96 && cy + dy >= 0 && cy + dy < 96)
            f.Pixels[size_t(cy + dy) * 96 + size_t(cx + dx)] = std::abs(dx) + std::abs(dy) == 0 ? 2 : 1;
    }
    rest.Frames.push_back(f);
  }
  const std::vector<uint8_t> pack = light_pack::Write({rest}, 46001.0);
  fs::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC940.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
}

}  // namespace

KV9_SAMPLE_WRITER(NpcShop) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  SaleForm().Save(skin / "form_Sale.bmp");
  Cell({58, 48, 40}, {140, 112, 70}).Save(skin / "Panel_Item01.bmp");
  Cell({92, 70, 36}, {250, 210, 110}).Save(skin / "Panel_Item02.bmp");
  Arrow(20, 20, -1).Save(skin / "Arrow_L5.bmp");
  Arrow(20, 20, 1).Save(skin / "Arrow_R5.bmp");
  Button(l, 46, 25, {120, 70, 40}, U"購買", 14).Save(skin / "btn_Buy.bmp");
  Label(l, 34, 20, U"數量", {60, 44, 30}, kInk, 12).Save(skin / "icon_ItemNumber.bmp");
  Label(l, 120, 30, U"商  店", {90, 50, 30}, {255, 225, 140}, 18).Save(skin / "Title_Sale.bmp");
  Coin({240, 200, 60}).Save(skin / "Icon_Gold.bmp");
  Plate(159, 22, {120, 200, 240}).Save(skin / "Icon_DonateLabel.bmp");
  GrocerForm(l).Save(skin / "Form_SaleQ_Item.bmp");
  Button(l, 46, 25, {120, 70, 40}, U"販賣", 14).Save(skin / "btn_Sale.bmp");
  Button(l, 75, 25, {70, 80, 110}, U"販賣設定", 12).Save(skin / "btn_SetQuickSale.bmp");
  Button(l, 75, 25, {70, 100, 70}, U"快速販賣", 12).Save(skin / "btn_QuickSale.bmp");
  Label(l, 100, 24, U"出售物品", {90, 50, 30}, {255, 225, 140}, 14).Save(skin / "Title_SaleItem.bmp");
  WriteRestEffect(root);
}
