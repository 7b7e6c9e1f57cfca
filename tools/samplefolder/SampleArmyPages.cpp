// The army window's facilities and strength pages: the facility and policy buttons (the dismantle
// button shares the fight-soul window's "btn_Dismantle"), the progress
// gauge "ArmyExp1" (frame) and "ArmyExp2" (fill), the goods' icons
// "icon_Resource1" .. "icon_Resource6", and the strength page's labels "icon_ArmyStrength". Buttons
// hold three state rows (normal, hover, pressed). The skills page's research button "Btn_SkillUp" and
// the army skills' icons "icon_sk17001" .. "icon_sk17010"; the war page's and the board's buttons.
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kDeep{34, 30, 44};

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const int lift = row == 1 ? 40 : 0;
    const Rgb shade = row == 2 ? Rgb{uint8_t(base.r * 2 / 3), uint8_t(base.g * 2 / 3), uint8_t(base.b * 2 / 3)}
                               : Rgb{uint8_t(std::min(255, base.r + lift)), uint8_t(std::min(255, base.g + lift)),
                                     uint8_t(std::min(255, base.b + lift))};
    c.Fill(1, row * h + 1, w - 2, h - 2, shade);
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 14, label, kInk);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(ArmyPages) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  const struct {
    const char* Name;
    const char32_t* Label;
    Rgb Colour;
  } buttons[] = {{"Btn_FacilitiesUp", U"升級", {80, 120, 80}},
                 {"btn_StopBuild", U"停止建設", {120, 90, 60}},
                 {"btn_Exponent", U"內政指數", {80, 100, 140}},
                 {"Btn_SkillUp", U"研發", {120, 90, 140}},
                 {"btn_Hostile", U"敵對", {140, 70, 70}},
                 {"btn_Battle", U"宣戰", {150, 60, 60}},
                 {"btn_HostileBreak", U"解除敵對", {90, 110, 80}},
                 {"btn_LeaveCamp", U"脫離陣營", {120, 80, 60}},
                 {"btn_OrganGPSCity", U"領地", {70, 120, 110}},
                 {"btn_BattleInfo", U"戰況", {80, 100, 140}},
                 {"Btn_SenBulletin", U"發佈", {80, 120, 80}},
                 {"Btn_DelBulletin", U"刪除公告", {140, 70, 70}}};
  for (const auto& b : buttons) save(b.Name, Button(l, 72, 25, b.Colour, b.Label));

  Canvas gaugeFrame(124, 6, kDeep);
  gaugeFrame.Frame(0, 0, 124, 6, kGold);
  save("ArmyExp1", gaugeFrame);
  save("ArmyExp2", Canvas(120, 4, {90, 200, 240}));

  // The goods' icons, each drawn over a resource row (the achievement book's "Panel17") at the
  // window's (406, 102 + 34k).
  const char32_t* goods[6] = {U"金", U"糧", U"礦", U"木", U"布", U"皮"};
  const Rgb colours[6] = {{230, 190, 60}, {200, 170, 90}, {150, 150, 170}, {120, 160, 80}, {170, 140, 200},
                          {170, 110, 70}};
  for (int k = 0; k < 6; ++k) {
    Canvas icon(26, 26, kKey);
    icon.Fill(1, 1, 24, 24, colours[k]);
    icon.Frame(1, 1, 24, 24, kGold);
    l.Centred(icon, 1, 1, 24, 24, 16, goods[k], kDeep);
    save("icon_Resource" + std::to_string(k + 1), icon);
  }

  const char32_t* skills[10] = {U"攻", U"防", U"命", U"速", U"", U"", U"行", U"醫", U"鍛", U"謀"};
  for (int k = 0; k < 10; ++k) {
    if (!*skills[k]) continue;
    Canvas icon(32, 32, kKey);
    icon.Fill(1, 1, 30, 30, {uint8_t(60 + 15 * k), 90, uint8_t(160 - 10 * k)});
    icon.Frame(0, 0, 32, 32, kGold);
    l.Centred(icon, 0, 0, 32, 32, 18, skills[k], kInk);
    save("icon_sk" + std::to_string(17001 + k), icon);
  }

  // The strength page's labels, drawn at the window's (34, 136): the five facilities beside their
  // level icons at x 94, troop kinds 1..9 left of x 360 and 10, 11 with the weapons left of x 552.
  Canvas labels(540, 270, kKey);
  const char32_t* facilities[5] = {U"倉庫", U"兵帳", U"教場", U"書院", U"醫署"};
  for (int k = 0; k < 5; ++k) l.Draw(labels, 0, 8 + 38 * k, 16, facilities[k], kLabel);
  const int troopY[9] = {144, 170, 196, 231, 257, 283, 318, 344, 370};
  const auto label = [&](int x, int y, const std::u32string& text) {
    l.Draw(labels, x - 34, y - 136, 16, text, kLabel);
  };
  for (int k = 0; k < 9; ++k) {
    std::u32string name = U"兵種";
    name += char32_t(U'0' + (k + 1));
    label(200, troopY[k], name);
  }
  label(392, 144, U"兵種10");
  label(392, 170, U"兵種11");
  const int weapons[7] = {1, 4, 7, 2, 3, 5, 6};
  for (int i = 0; i < 7; ++i) {
    std::u32string name = U"器械";
    name += char32_t(U'0' + weapons[i]);
    label(392, 202 + 27 * i, name);
  }
  save("icon_ArmyStrength", labels);
}
