// The equipment window's pictures: the frames "Form_Equip", "Form_Style" and "Form_Alchemy"
// (580 x 380, the worn, costume or refining places left, the carried grid from (338, 68), the money strip at
// the bottom right), the tabs "TabEQ2", "TabAlchemy" (50 x 29), the side buttons (38 x 38),
// "btn_SortThing" (41 x 21), "Btn_FightSoul" (46 x 25), "EqSwap" (22 x 22), "EqShow"/"EqFight" and
// "Btn_Wardrobe" (16 x 28), the general arrows (14 x 26), the costume toggles "btn_SS1".."7" and
// "btn_SSoff1".."7" (20 x 22), each with three state rows, and the icons "Icon_BLock", "Icon_Baht".
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kBorder{150, 120, 70};
constexpr Rgb kBody{36, 32, 44};
constexpr Rgb kCell{110, 90, 60};
constexpr Rgb kInk{255, 236, 180};

Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size = 12) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(0, row * h, w, h, Shade(base, row));
    c.Frame(0, row * h, w, h, kBorder);
    if (!label.empty()) l.Centred(c, 0, row * h, w, h, size, label, kInk);
  }
  return c;
}

constexpr int kWorn[14][2] = {{0, 0},     {34, 106},  {34, 150},  {34, 194},  {34, 238},
                              {34, 282},  {86, 282},  {138, 282}, {190, 282}, {242, 282},
                              {242, 238}, {242, 194}, {242, 150}, {242, 106}};
constexpr int kCostume[8][2] = {{0, 0},     {34, 149},  {34, 237},  {86, 281},
                                {138, 281}, {190, 281}, {242, 237}, {242, 149}};

enum class Layout { Worn, Costume, Refining };

Canvas Frame(SampleLabel& l, const std::u32string& title, Layout layout) {
  Canvas c(580, 380, kBorder);
  c.Fill(3, 3, 574, 374, kBody);
  c.Fill(3, 3, 574, 32, {60, 48, 32});
  l.Centred(c, 0, 4, 580, 28, 16, title, kInk);
  if (layout == Layout::Refining) {
    // Two inputs above the output, joined by the furnace's channels.
    c.Fill(40, 80, 240, 180, {44, 40, 56});
    c.Fill(100, 115, 112, 4, kCell);
    c.Fill(154, 115, 4, 84, kCell);
    for (const auto& [x, y] : {std::pair{70, 100}, {210, 100}, {140, 200}}) c.Frame(x - 1, y - 1, 34, 34, kInk);
  } else if (layout == Layout::Costume) {
    c.Fill(74, 105, 154, 166, {44, 40, 56});
    for (int s = 1; s <= 7; ++s) c.Frame(kCostume[s][0] - 1, kCostume[s][1] - 1, 34, 34, kCell);
  } else {
    c.Fill(74, 105, 154, 166, {44, 40, 56});
    for (int p = 1; p <= 13; ++p) c.Frame(kWorn[p][0] - 1, kWorn[p][1] - 1, 34, 34, kCell);
  }
  for (int n = 0; n < 25; ++n) c.Frame(338 + 36 * (n % 5), 68 + 36 * (n / 5), 34, 34, kCell);
  c.Fill(300, 259, 200, 22, {28, 24, 34});
  c.Fill(300, 289, 260, 22, {28, 24, 34});
  l.Draw(c, 306, 262, 16, U"金錢", kInk);
  l.Draw(c, 306, 292, 16, U"官銀", kInk);
  return c;
}

Canvas Icon(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label) {
  Canvas c(w, h, kKey);
  c.Fill(0, 0, w, h, base);
  l.Centred(c, 0, 0, w, h, 12, label, kInk);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Equip) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };
  const Rgb blue{60, 80, 120}, green{60, 120, 70}, brown{110, 80, 50}, red{140, 60, 50};
  save("Form_Equip", Frame(l, U"裝備", Layout::Worn));
  save("Form_Style", Frame(l, U"時裝", Layout::Costume));
  save("Form_Alchemy", Frame(l, U"煉化", Layout::Refining));
  save("TabEQ2", Button(l, 50, 29, brown, U"備用"));
  // "TabFNPC" is the status window's general tab ("TabFNpc"): one picture for both.
  save("TabAlchemy", Button(l, 50, 29, brown, U"煉化"));
  const struct {
    const char* Name;
    const char32_t* Label;
  } side[] = {{"btn_Pack", U"行囊"},           {"btn_CarryonBank", U"錢莊"},    {"btn_NpcUpgrade_s", U"武強"},
              {"btn_EqUpgrade_s", U"裝升"},    {"Btn_PersonRegister", U"鏢局"}, {"Btn_PersonSale", U"雜貨"},
              {"Btn_PersonTrashCan", U"垃圾"}, {"Btn_QuickBuy", U"購物"}};
  for (const auto& b : side) save(b.Name, Button(l, 38, 38, blue, b.Label));
  save("btn_SortThing", Button(l, 41, 21, green, U"整理"));
  save("Btn_FightSoul", Button(l, 46, 25, red, U"戰魂"));
  save("EqSwap", Button(l, 22, 22, brown, U"換"));
  save("EqShow", Button(l, 16, 28, green, U"時"));
  save("EqFight", Button(l, 16, 28, brown, U"時"));
  save("Btn_Wardrobe", Button(l, 16, 28, blue, U"衣"));
  save("FNPCArrowLeft", Button(l, 14, 26, blue, U"<"));
  save("FNpcArrowRight", Button(l, 14, 26, blue, U">"));
  for (int n = 1; n <= 7; ++n) {
    save("btn_SS" + std::to_string(n), Button(l, 20, 22, green, U"顯"));
    save("btn_SSoff" + std::to_string(n), Button(l, 20, 22, red, U"隱"));
  }
  save("Icon_BLock", Icon(l, 13, 14, brown, U""));
  save("Icon_Baht", Icon(l, 18, 18, {200, 170, 60}, U"五"));
  save("Word_NpcUpLv", Icon(l, 20, 14, red, U"強"));  // before the general's upgrade level
}
