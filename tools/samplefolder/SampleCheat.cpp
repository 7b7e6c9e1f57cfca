// The auto-play window's pictures in menu\skins\default\: the five backdrops "Form_CheatSafe",
// "Form_CheatFight", "Form_CheatFix", "Form_CheatVIP" and "Form_CheatStatistics" (349 x 543, each
// with its page's labels where its controls stand and the frames of its slots), the tabs "Tab_Safe" .. "Tab_Statistics"
// (52 x 29), the buttons "btn_Start", "btn_Stop", "btn_Default", "btn_ClearMsg" (72 x 25), the role
// tabs "btn_Player" and "Btn_FNpc" (52 x 30) and the SP bar "icon_SP3". Buttons and tabs hold three
// state rows (normal, hover, pressed).
#include <string>
#include <vector>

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
constexpr Rgb kLabel{240, 220, 170};
constexpr Rgb kBack{46, 38, 30};
constexpr Rgb kPage{30, 26, 22};

Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Shade(base, row));
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 14, label, kInk);
  }
  return c;
}

struct Label {
  int X, Y;  // in the page
  const char32_t* Text;
};

// A frame drawn on a page: a slot or a box whose control draws no picture of its own.
struct Box {
  int X, Y, W, H;  // in the page
};

// The window with its title and the page area; labels stand to the right of the page's controls.
Canvas Backdrop(SampleLabel& l, const std::vector<Label>& labels, const std::vector<Box>& boxes = {}) {
  Canvas c(349, 543, kBack);
  c.Frame(0, 0, 349, 543, kGold);
  c.Frame(2, 2, 345, 539, kGold);
  l.Centred(c, 0, 8, 349, 24, 16, U"rur 自動戰鬥", kLabel);
  c.Fill(19, 59, 311, 397, kPage);
  c.Frame(19, 59, 311, 397, kGold);
  for (const Label& label : labels) l.Draw(c, 19 + label.X, 59 + label.Y, 13, label.Text, kLabel);
  for (const Box& box : boxes) {
    c.Fill(19 + box.X, 59 + box.Y, box.W, box.H, kBack);
    c.Frame(19 + box.X, 59 + box.Y, box.W, box.H, kGold);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Cheat) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  save("Form_CheatSafe", Backdrop(l, {{12, 60, U"伺服器保護"},
                                      {52, 86, U"開關A"},
                                      {182, 86, U"開關B"},
                                      {52, 112, U"開關E 回城"},
                                      {12, 145, U"武將保護"},
                                      {31, 171, U"開關C"},
                                      {31, 201, U"開關D"},
                                      {31, 257, U"等級差"},
                                      {164, 257, U"級以上逃跑"},
                                      {31, 275, U"人物HP低於"},
                                      {31, 310, U"武將HP低於"},
                                      {31, 345, U"武將體力低於"}}));
  save("Form_CheatFight", Backdrop(l, {{33, 19, U"原地巡邏"},
                                       {151, 19, U"主動打怪"},
                                       {33, 46, U"自動接受組隊"},
                                       {33, 73, U"自動使用經驗加倍"},
                                       {33, 147, U"HP"},
                                       {33, 174, U"SP"},
                                       {33, 208, U"自動攻擊"},
                                       {151, 208, U"防禦"},
                                       {61, 247, U"首回合技能"},
                                       {61, 287, U"敵人多於"},
                                       {192, 287, U"隻"},
                                       {61, 327, U"每回合"},
                                       {33, 374, U"武器損壞自動更換"}},
                                       // slots A, C and B, the count list
                                       {{185, 239, 32, 32}, {262, 279, 32, 32}, {127, 319, 32, 32}, {142, 285, 33, 20}}));
  save("Form_CheatFix",
       Backdrop(l, {{36, 55, U"自動修理裝備"}, {36, 91, U"各部位修理道具"}, {36, 365, U"全部使用"}}));
  save("Form_CheatVIP", Backdrop(l, {{31, 46, U"暢遊卡 VIP"},
                                     {31, 64, U"生命精華"},
                                     {31, 99, U"魔力精華"},
                                     {61, 167, U"VIP 選項三"},
                                     {61, 216, U"VIP 選項四"}}));
  save("Form_CheatStatistics", Backdrop(l, {{12, 24, U"獲得經驗"}, {12, 72, U"記錄"}}));

  const char* tabs[5] = {"Tab_Safe", "Tab_Fight", "Tab_Fix", "Tab_VIP", "Tab_Statistics"};
  const char32_t* tabLabels[5] = {U"安全", U"戰鬥", U"修裝", U"VIP", U"統計"};
  for (int i = 0; i < 5; ++i) save(tabs[i], Button(l, 52, 29, {110, 80, 40}, tabLabels[i]));
  save("btn_Start", Button(l, 72, 25, {60, 110, 50}, U"啟動"));
  save("btn_Stop", Button(l, 72, 25, {140, 60, 40}, U"停止"));
  save("btn_Default", Button(l, 72, 25, {90, 80, 60}, U"預設值"));
  save("btn_ClearMsg", Button(l, 72, 25, {90, 80, 60}, U"清除"));
  save("btn_Player", Button(l, 52, 30, {70, 90, 120}, U"人物"));
  save("Btn_FNpc", Button(l, 52, 30, {70, 90, 120}, U"武將"));
  Canvas sp(100, 10, {40, 90, 220});
  sp.Frame(0, 0, 100, 10, {120, 170, 255});
  save("icon_SP3", sp);
}
