// The army window's pictures: the frame "form_Army", the tabs "ArmyTag0" .. "ArmyTag8", the list
// and charter panel "panel-a02" with the member list's title "Title_Member", the emblem frame
// "Icon_PreviewFrame", "icon_LV", the status icons "icon_ArmyMemberSignal" (five 18-px columns), the
// office chart "icon_ArmyPosition", the overview's labels "ArmyResource", the army war's panel
// "Panel_Battle", the camps' banners "Han" .. "Jin" and the page buttons (the siege-reward badge
// plays the buff window's "buff5"); the emblem cache of server 1 and a sample emblem. Buttons hold
// three state rows (normal, hover, pressed). The duty box's "Editor_S" is the agreement writer's.
#include <algorithm>
#include <fstream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kLabel{244, 232, 145};
constexpr Rgb kDeep{34, 30, 44};

Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Shade(base, row));
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, size, label, kInk);
  }
  return c;
}

Canvas Panel(int w, int h, Rgb inside, Rgb border, int borderWidth) {
  Canvas c(w, h, border);
  c.Fill(borderWidth, borderWidth, w - 2 * borderWidth, h - 2 * borderWidth, inside);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Army) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  // The frame: a dark body with a gold rim inside the nine-slice margins of 10.
  Canvas frame = Panel(619, 453, {46, 40, 56}, {120, 96, 60}, 4);
  frame.Frame(6, 6, 607, 441, kGold);
  save("form_Army", frame);
  save("panel-a02", Panel(64, 64, kDeep, {150, 120, 70}, 3));

  const char32_t* tabs[9] = {U"總覽", U"團員", U"官職", U"設施", U"實力", U"技能", U"戰爭", U"公告", U"團徽"};
  for (int k = 0; k < 9; ++k)
    save("ArmyTag" + std::to_string(k), Button(l, 52, 29, {110, 80, 50}, tabs[k], 14));

  const struct {
    const char* Name;
    const char32_t* Label;
    Rgb Colour;
  } buttons[] = {
      {"Btn_ArmyMission", U"軍團任務", {80, 100, 140}}, {"btn_Donate", U"捐獻", {140, 110, 50}},
      {"Btn_ChangMemo", U"修改規章", {90, 110, 80}},    {"btn_NeetBattle", U"應戰", {150, 60, 60}},
      {"Btn_ScaleUP", U"規模提升", {120, 90, 140}},     {"Btn_BackStation", U"回根據地", {70, 120, 110}},
      {"Btn_InviteOrgan", U"邀請", {80, 120, 80}},      {"btn_OrgMailWrite", U"團信", {90, 90, 140}},
      {"Btn_Banish", U"刪除", {140, 70, 70}},           {"btn_MailWrite_L", U"寫信", {90, 90, 140}},
      {"btn_DisMissArmy", U"解散", {150, 60, 60}},      {"Btn_LeaveArmy", U"離開", {120, 80, 60}},
      {"Btn_ForbidSpeak", U"禁言", {110, 80, 110}},     {"Btn_Abdicate", U"讓位", {130, 110, 60}},
      {"Btn_Recommend", U"自薦", {80, 110, 130}},       {"Btn_VetoPower", U"否決", {130, 70, 90}}};
  for (const auto& b : buttons) save(b.Name, Button(l, 72, 25, b.Colour, b.Label, 14));

  // The member list's column heads over the list's columns (8 px a character).
  Canvas title(554, 24, kKey);
  const struct {
    int X;
    const char32_t* Text;
  } heads[] = {{4, U"等級"}, {62, U"名稱"}, {214, U"職務"}, {318, U"貢獻度"}, {384, U"職業"}, {486, U"分流"}};
  for (const auto& h : heads) l.Draw(title, h.X, 2, 16, h.Text, kLabel);
  save("Title_Member", title);

  Canvas preview(44, 44, kKey);
  preview.Frame(0, 0, 44, 44, kGold);
  preview.Frame(9, 9, 26, 26, {150, 120, 70});
  save("Icon_PreviewFrame", preview);
  Canvas level(24, 16, kKey);
  l.Draw(level, 2, 0, 12, U"LV", kLabel);
  save("icon_LV", level);

  // Offline for at most 3 days, online, then offline for over 3, over 7 and over 14 days.
  Canvas signal(90, 18, kKey);
  const Rgb states[5] = {{200, 200, 200}, {80, 220, 90}, {220, 200, 80}, {230, 140, 60}, {210, 60, 60}};
  for (int k = 0; k < 5; ++k) signal.Fill(18 * k + 3, 3, 12, 12, states[k]);
  save("icon_ArmyMemberSignal", signal);

  // The office chart: a labelled box for each name field (drawn at the window's (26, 136)).
  Canvas chart(566, 262, kKey);
  const struct {
    int Left, Top;
    const char32_t* Office;
  } offices[] = {{262, 179, U"軍團長"}, {262, 241, U"副軍團長"}, {123, 241, U"護軍"}, {401, 241, U"護軍"},
                 {52, 303, U"參軍"},    {191, 303, U"參軍"},     {330, 303, U"參軍"}, {469, 303, U"參軍"},
                 {52, 366, U"商人"},    {191, 366, U"商人"},     {330, 366, U"商人"}, {469, 366, U"商人"}};
  for (const auto& o : offices) {
    const int x = o.Left - 26, y = o.Top - 136;
    chart.Fill(x, y - 2, 100, 20, kDeep);
    chart.Frame(x, y - 2, 100, 20, kGold);
    l.Centred(chart, x, y - 20, 100, 18, 14, o.Office, kLabel);
  }
  save("icon_ArmyPosition", chart);

  // The overview's labels (drawn at the window's (300, 135)): facilities with their level icons at
  // x 365, the attributes, and the resources in two columns below.
  Canvas labels(290, 250, kKey);
  const char32_t* facilities[6] = {U"倉庫", U"兵帳", U"教場", U"書院", U"醫署", U"金庫"};
  const char32_t* attributes[6] = {U"行動力", U"繁榮度", U"安定度", U"人氣度", U"訓練度", U"研究力"};
  const char32_t* resources[6] = {U"金", U"糧", U"礦", U"木", U"布", U"皮"};
  for (int k = 0; k < 6; ++k) {
    l.Draw(labels, 8, 6 + 27 * k, 16, facilities[k], kLabel);
    l.Draw(labels, 150, 5 + 27 * k, 16, attributes[k], kLabel);
    l.Draw(labels, 8 + 147 * (k / 3), 174 + 23 * (k % 3), 16, resources[k], kLabel);
  }
  save("ArmyResource", labels);

  // The army war's panel: 300 x 112 with nine-slice margins of 55, a split between the sides.
  Canvas battle = Panel(300, 112, {40, 36, 52}, {150, 120, 70}, 3);
  battle.Frame(6, 6, 288, 100, kGold);
  battle.Fill(149, 12, 2, 88, {120, 96, 60});
  save("Panel_Battle", battle);

  // The camps' banners over the names of their armies' players: 0 Han .. 4 Jin.
  const char* const banners[] = {"Han", "Wei", "Shu", "Wu", "Jin"};
  const Rgb colours[] = {{255, 55, 55}, {81, 245, 255}, {0, 255, 0}, {219, 0, 219}, {255, 255, 0}};
  for (int camp = 0; camp < 5; ++camp) {
    Canvas flag(24, 24, kKey);
    flag.Fill(3, 2, 2, 20, kGold);
    flag.Fill(5, 3, 16, 11, colours[camp]);
    flag.Frame(5, 3, 16, 11, kDeep);
    save(banners[camp], flag);
  }

  // Emblems: the emblem cache of server 1 holds the test server's rival army (502) at version 1, so
  // only the walker's own army is asked for; user\sample01.ens is the first sample emblem.
  auto emblem = [](uint8_t fill, uint8_t rim) {
    std::string pixels(288, '\0');
    for (int p = 0; p < 576; ++p) {
      const int x = p / 24, y = p % 24;
      const uint8_t v = (x < 2 || x > 21 || y < 2 || y > 21) ? rim : fill;
      char& b = pixels[size_t(p / 2)];
      b = char(p % 2 == 0 ? (uint8_t(b) & 0x0F) | (v << 4) : (uint8_t(b) & 0xF0) | v);
    }
    return pixels;
  };
  const fs::path cache = root / "Public" / "Ensign" / "Server1";
  fs::create_directories(cache);
  std::string record{char(0xF6), char(0x01), 0, 0};  // army 502
  record += emblem(9, 15) + char(1) + std::string(3, '\0');
  std::ofstream(cache / "AllOrgEnsign.dat", std::ios::binary)
      .write(record.data(), std::streamsize(record.size()));
  fs::create_directories(root / "user");
  const std::string sample = emblem(4, 12);
  std::ofstream(root / "user" / "sample01.ens", std::ios::binary)
      .write(sample.data(), std::streamsize(sample.size()));
}
