// The war windows and the ranking ladder: the battle information "Form_BattleInfo" with the
// abstain button, the hostility-end window "Form_HostileBreak" with its titles and the six resource
// labels "OrganResource", the minimap's overview windows "Form_CityScore" (with "DefendSuccess") and
// "Form_GPSCityGar" with the minimap's city panel "Panel_GPSCity" and its buttons "btn_GpsScoreQuery"
// and "btn_GpsLastWeekInfo", the ladder "Form_Ladder" with its category and sub-list buttons, the header
// pictures "LadderField1".."7", the change marks "icon_Change1".."3" and the watch button.
#include <string>

#include "SampleRegistry.h"
#include "SampleSocialParts.h"

namespace {

using namespace sample_social;

constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kRedInk{220, 60, 50};

Canvas Title(SampleLabel& l, int w, const std::u32string& text) {
  Canvas c(w, 20, kKey);
  c.Fill(0, 2, w, 16, Rgb{70, 56, 36});
  c.Frame(0, 2, w, 16, kGold);
  l.Centred(c, 0, 2, w, 16, 14, text, kLabel);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(WarWindows) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  // The battle information: the column heads at y 97 and the rows from y 123 lie in the panel.
  Canvas battle = Frame(l, 468, 409, U"軍團戰況", 90, 336);
  battle.Fill(26, 118, 416, 1, Rgb{90, 110, 140});
  save("Form_BattleInfo", battle);
  save("btn_Abstain", Button(l, 72, 25, {110, 90, 70}, U"棄戰"));

  // The hostility-end window: values right-aligned at x 176 and 352, labels from x 37 and 213.
  Canvas hostile = Frame(l, 390, 280, U"解除敵對", 64, 232);
  hostile.Fill(195, 66, 1, 164, Rgb{90, 110, 140});
  save("Form_HostileBreak", hostile);
  save("Title_OrganResource", Title(l, 110, U"我方軍團資源"));
  save("Title_GiveResource", Title(l, 110, U"贈與資源"));
  Canvas labels(40, 140, kKey);
  const char32_t* goods[6] = {U"金:", U"糧:", U"礦:", U"木:", U"布:", U"皮:"};
  for (int k = 0; k < 6; ++k) l.Draw(labels, 0, 5 + 23 * k, 16, goods[k], kLabel);
  save("OrganResource", labels);

  // The overview windows: the score lines at y 104, 133, 164; the camp counts at x 160 beside the
  // camps' names, y 54 + 41 x camp.
  Canvas score = Frame(l, 320, 250, U"城戰積分", 52, 196);
  for (int y : {100, 129, 160}) score.Frame(80, y - 3, 200, 24, Rgb{70, 86, 110});
  save("Form_CityScore", score);
  Canvas defend(60, 24, kKey);
  defend.Frame(0, 0, 60, 24, kRedInk);
  l.Centred(defend, 0, 0, 60, 24, 14, U"守城", kRedInk);
  save("DefendSuccess", defend);
  Canvas garrison = Frame(l, 320, 298, U"城池駐守", 44, 256);
  const char32_t* camps[5] = {U"東漢", U"魏", U"蜀", U"吳", U"黃巾"};
  for (int k = 0; k < 5; ++k) l.Draw(garrison, 70, 58 + 41 * k, 16, camps[k], kLabel);
  save("Form_GPSCityGar", garrison);
  // The minimap's city panel over its place list: the city rows from y 12, the buttons at y 214, 250.
  Canvas cityPanel(164, 304, Rgb{30, 36, 52});
  cityPanel.Frame(0, 0, 164, 304, kGold);
  cityPanel.Frame(6, 8, 154, 188, Rgb{90, 110, 140});
  save("Panel_GPSCity", cityPanel);
  save("btn_GpsScoreQuery", Button(l, 72, 25, {70, 96, 120}, U"城戰積分"));
  save("btn_GpsLastWeekInfo", Button(l, 72, 25, {70, 96, 120}, U"上週駐守"));

  // The ladder: tabs at y 43, sub-lists at y 74, the rule line at (199, 112), rows from y 173.
  Canvas ladder = Frame(l, 598, 459, U"排行榜", 140, 386);
  ladder.Frame(50, 108, 124, 24, Rgb{90, 110, 140});
  save("Form_Ladder", ladder);
  const char32_t* tabs[5] = {U"英雄榜", U"財富榜", U"裝備榜", U"軍團榜", U"榮譽榜"};
  const char* tabNames[5] = {"btn_LadderHero", "btn_LadderRich", "btn_LadderItem", "btn_LadderArmy",
                             "btn_LadderHonor"};
  for (int k = 0; k < 5; ++k) save(tabNames[k], Button(l, 79, 26, {90, 80, 120}, tabs[k]));
  const struct {
    int Category;
    std::u32string Names;  // one name a line
  } lists[] = {{1, U"臥虎藏龍\n風雲戰將\n少年英傑\n天縱奇謀\n妙手神醫"},
               {2, U"現金大富翁"},
               {3, U"最終兵器\n天兵神將"},
               {4, U"最強軍團\n征戰天下\n攻池掠地"},
               {5,
                U"亂鬥王者\n亂鬥常勝軍\n團P王者\n團P常勝軍\n餵養小博士\n百科金頭腦\n拼拼看快手\n拼圖高手\n"
                U"農田大地主\n旋轉拼圖王\n皇途開拓者"}};
  for (const auto& c : lists) {
    size_t start = 0;
    for (int n = 1; start <= c.Names.size(); ++n) {
      const size_t end = std::min(c.Names.find(U'\n', start), c.Names.size());
      save("Ladder" + std::to_string(c.Category) + "-" + std::to_string(n),
           Button(l, 76, 29, {70, 96, 120}, c.Names.substr(start, end - start)));
      start = end + 1;
    }
  }
  const int headerWidth[8] = {0, 320, 320, 320, 318, 318, 319, 530};
  for (int k = 1; k <= 7; ++k) {
    Canvas header(headerWidth[k], 24, Rgb{60, 50, 34});
    header.Frame(0, 0, headerWidth[k], 24, kGold);
    save("LadderField" + std::to_string(k), header);
  }
  const Rgb marks[3] = {{230, 70, 60}, {80, 200, 90}, {200, 200, 200}};
  for (int k = 0; k < 3; ++k) {
    Canvas mark(12, 12, kKey);
    for (int y = 0; y < 10; ++y) {
      const int half = k == 0 ? y / 2 : k == 1 ? (9 - y) / 2 : 4;
      if (k == 2 && (y < 4 || y > 5)) continue;
      mark.Fill(6 - half - 1, y + 1, 2 * half + 1, 1, marks[k]);
    }
    save("icon_Change" + std::to_string(k + 1), mark);
  }
  save("btn_Watch", Button(l, 19, 18, {80, 110, 90}, U"詳"));
}
