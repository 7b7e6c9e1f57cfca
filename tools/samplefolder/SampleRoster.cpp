// The generals roster's pictures: the frame "form_Team" with the labels of its two halves, the row
// buttons (fight, rest, retired, fallen, dismiss, release, member, strategist, leader, kick, party),
// the memoir and kill-count buttons, the job strip "icon_Occupation" (five 29-px cells), the leader
// and strategist marks, the shade of closed general rows and the rename box "editorBG". Buttons
// hold three state rows (normal, hover, pressed).
#include <algorithm>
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
constexpr Rgb kDeep{30, 34, 46};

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

}  // namespace

KV9_SAMPLE_WRITER(Roster) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  Canvas form(411, 539, {120, 96, 60});
  form.Fill(4, 4, 403, 531, {46, 40, 56});
  form.Frame(6, 6, 399, 527, kGold);
  l.Draw(form, 20, 14, 16, U"武將與隊伍", kLabel);
  // The general rows and the party rows, each a dark band.
  for (int i = 0; i < 4; ++i) {
    form.Fill(28, 118 + 54 * i, 358, 50, kDeep);
    form.Frame(28, 118 + 54 * i, 358, 50, {90, 80, 60});
    form.Fill(28, 341 + 36 * i, 358, 34, kDeep);
    form.Frame(28, 341 + 36 * i, 358, 34, {90, 80, 60});
  }
  l.Draw(form, 100, 322, 14, U"隊伍", kLabel);
  save("form_Team", form);

  const struct {
    const char* Name;
    int W;
    const char32_t* Label;
    Rgb Colour;
  } buttons[] = {
      {"btn_AssignFight", 46, U"出戰", {170, 70, 50}},     {"btn_AssignRest", 46, U"休息", {80, 110, 90}},
      {"btn_AssignRetire", 46, U"下野", {100, 100, 100}},  {"btn_Dead", 46, U"陣亡", {90, 60, 60}},
      {"btn_AssignLeave", 46, U"放逐", {130, 90, 60}},     {"btn_AssignForgo", 46, U"釋放", {130, 90, 60}},
      {"btn_AssignTeamMate", 46, U"隊員", {80, 100, 140}}, {"btn_AssignConsole", 46, U"軍師", {120, 90, 140}},
      {"btn_Leader", 46, U"隊長", {150, 110, 50}},         {"btn_Kick", 46, U"踢除", {150, 60, 60}},
      {"btn_LeaveTeam", 72, U"離開隊伍", {120, 80, 60}},   {"btn_dismiss", 72, U"解散隊伍", {150, 60, 60}}};
  for (const auto& b : buttons) save(b.Name, Button(l, b.W, 25, b.Colour, b.Label, 14));
  save("Btn_Foster", Button(l, 41, 21, {90, 120, 80}, U"培養", 12));
  save("Btn_Story", Button(l, 41, 21, {110, 90, 60}, U"列傳", 12));

  const char32_t* jobs[5] = {U"民", U"猛", U"豪", U"鬼", U"醫"};
  Canvas strip(29, 29 * 5, kKey);
  for (int k = 0; k < 5; ++k) {
    strip.Fill(2, 29 * k + 2, 25, 25, {90, 70, 50});
    strip.Frame(2, 29 * k + 2, 25, 25, kGold);
    l.Centred(strip, 2, 29 * k + 2, 25, 25, 16, jobs[k], kInk);
  }
  save("icon_Occupation", strip);
  Canvas leader(32, 32, kKey);
  leader.Fill(4, 4, 24, 24, {170, 130, 40});
  l.Centred(leader, 4, 4, 24, 24, 16, U"長", kInk);
  save("icon_Leader", leader);
  Canvas fan(32, 32, kKey);
  fan.Fill(4, 4, 24, 24, {90, 110, 150});
  l.Centred(fan, 4, 4, 24, 24, 16, U"師", kInk);
  save("icon_fan", fan);
  save("PanelShadeTeam", Canvas(358, 53, {18, 18, 24}));
  Canvas editor(125, 20, {20, 20, 28});
  editor.Frame(0, 0, 125, 20, kGold);
  save("editorBG", editor);
}
