// The mission windows' pictures: the mission log "form_Mission" (360 x 459) with its title, tabs
// "btn_MissionTab5"/"btn_MissionTab6", the tree and book buttons, the delete button, the info
// labels, "MissionFailed", the selection bar and the Go/Back animations; the tracker's handle and
// background switch; the mission tree "form_MissionLine" (525 x 450) with its six tabs, page
// arrows, label pictures, connector pieces and reset button. The check boxes and the reset window's
// pictures come from the dialog, IP-lock and item writers. Buttons have three state rows, the tree
// button's glow eighteen frames (six a state).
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
constexpr Rgb kPaper{214, 190, 140};
constexpr Rgb kBrown{120, 80, 45};

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size = 14) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Lift(base, row == 1 ? 40 : row == 2 ? -30 : 0));
    c.Frame(0, row * h, w, h, kGold);
    if (!label.empty()) l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, size, label, kInk);
  }
  return c;
}

// A light button's glow: 18 frames stacked, six per state (normal, hover, pressed); the rim's light
// swells and fades over each six.
Canvas Glow(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  constexpr int kFrames = 18;
  Canvas c(w, h * kFrames, kKey);
  for (int f = 0; f < kFrames; ++f) {
    const int state = f / 6, phase = f % 6;
    const int pulse = 20 * (phase < 3 ? phase : 6 - phase);
    const int y = f * h;
    c.Fill(1, y + 1, w - 2, h - 2, Lift(base, state == 1 ? 40 : state == 2 ? -30 : 0));
    c.Frame(0, y, w, h, Lift(kGold, pulse - 40));
    c.Frame(1, y + 1, w - 2, h - 2, Lift({255, 230, 120}, pulse - 60));
    l.Centred(c, state == 2 ? 1 : 0, y + (state == 2 ? 1 : 0), w, h, size, label, kInk);
  }
  return c;
}

Canvas Plate(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, Rgb ink, int size = 14) {
  Canvas c(w, h, kKey);
  c.Fill(1, 1, w - 2, h - 2, base);
  c.Frame(0, 0, w, h, kGold);
  l.Centred(c, 0, 0, w, h, size, label, ink);
  return c;
}

Canvas Form(SampleLabel& l, int w, int h, const std::u32string& title) {
  Canvas c(w, h, kBrown);
  c.Fill(3, 3, w - 6, h - 6, {40, 34, 44});
  c.Fill(3, 3, w - 6, 22, {70, 52, 34});
  if (!title.empty()) l.Centred(c, 0, 3, w, 22, 14, title, {255, 225, 140});
  return c;
}

Canvas MissionForm(SampleLabel& l) {
  Canvas c = Form(l, 360, 459, U"");
  c.Fill(28, 66, 292, 96, {28, 24, 30});  // the list
  c.Frame(27, 65, 294, 98, kGold);
  c.Fill(28, 196, 296, 200, kPaper);  // the memo
  c.Frame(27, 195, 298, 202, kGold);
  return c;
}

// Two animation frames of 72 x 25 stacked: a glowing arrow that moves by two pixels.
Canvas Animation(bool back) {
  Canvas c(72, 50, kKey);
  for (int frame = 0; frame < 2; ++frame) {
    const int shift = frame * 2;
    for (int i = 0; i < 6; ++i) {
      const int x = back ? 8 + i + shift : 58 - i - shift;
      c.Fill(x, frame * 25 + 12 - i, 2, 2 * i + 1, {255, 240, 120});
    }
  }
  return c;
}

// Arrow pages: two frames of 33 x 25 stacked.
Canvas Arrow(bool right) {
  Canvas c(33, 50, kKey);
  for (int frame = 0; frame < 2; ++frame)
    for (int i = 0; i < 10; ++i) {
      const int x = right ? 10 + i + frame * 2 : 22 - i - frame * 2;
      c.Fill(x, frame * 25 + 12 - (10 - i), 1, 2 * (10 - i) + 1, {255, 220, 90});
    }
  return c;
}

Canvas Label(Rgb base) {
  Canvas c(95, 45, kKey);
  c.Fill(2, 2, 91, 41, base);
  c.Frame(0, 0, 95, 45, kGold);
  c.Frame(1, 1, 93, 43, Lift(base, -40));
  return c;
}

// Connector piece n of a 62 x 30 cell: lines through the cell's middle.
Canvas Connector(int n) {
  Canvas c(62, 30, kKey);
  constexpr Rgb line{240, 210, 150};
  const bool horizontal = n == 1 || n == 3 || n == 4 || n >= 7;
  const bool vertical = n == 2 || n == 3 || n == 5 || n == 6 || n >= 9;
  if (horizontal) c.Fill(0, 14, 62, 3, line);
  if (vertical) c.Fill(30, 0, 3, 30, line);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Missions) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  const auto save = [&](const char* name, const Canvas& c) { c.Save(skin / (std::string(name) + ".bmp")); };
  // The mission log.
  save("form_Mission", MissionForm(l));
  save("Title_Mission", Plate(l, 68, 20, {70, 52, 34}, U"任務", {255, 225, 140}));
  save("btn_MissionTab5", Button(l, 76, 29, {90, 60, 40}, U"一般任務"));
  save("btn_MissionTab6", Button(l, 76, 29, {90, 60, 40}, U"副本任務"));
  save("Light_MissionTree", Glow(l, 31, 25, {60, 80, 110}, U"圖", 14));
  save("btn_ReelUI", Button(l, 72, 25, {100, 70, 40}, U"成就"));
  save("btn_ClrMission", Button(l, 39, 19, {140, 50, 40}, U"刪除", 12));
  save("MissionDesc", Plate(l, 98, 25, {120, 90, 50}, U"任務說明", kInk));
  save("MissionFailed", Plate(l, 90, 30, {150, 30, 30}, U"任務失敗", {255, 230, 120}, 16));
  save("Icon_Select01", Plate(l, 60, 22, {90, 110, 170}, U"", kInk));
  save("btn_Back", Button(l, 72, 25, {50, 90, 60}, U"回報"));
  save("AnimGo", Animation(false));
  save("AnimBack", Animation(true));
  // The tracker.
  save("btn_size01", Button(l, 13, 13, {90, 90, 90}, U""));
  save("btn_046", Button(l, 13, 13, {70, 70, 110}, U""));
  // The mission tree.
  save("form_MissionLine", Form(l, 525, 450, U""));
  save("Title_MissionLine", Plate(l, 80, 20, {70, 52, 34}, U"任務一覽", {255, 225, 140}));
  const char32_t* tabs[6] = {U"序章", U"主線", U"副本", U"特殊", U"新手", U"列傳"};
  const char* tabNames[6] = {"btn_MissionTab1", "btn_MissionTab2", "btn_MissionTab3",
                             "btn_MissionTab4", "btn_MissionTab8", "btn_MissionTab9"};
  for (int i = 0; i < 6; ++i) save(tabNames[i], Button(l, 76, 29, {90, 60, 40}, tabs[i]));
  save("Arrow_L8", Arrow(false));
  save("Arrow_R8", Arrow(true));
  save("icon_MissionTitle", Plate(l, 24, 24, {150, 110, 40}, U"★", {255, 240, 150}, 14));
  save("icon_MissionLabel", Label({80, 80, 80}));
  save("icon_MissionLabel01", Label({70, 70, 70}));
  save("icon_MissionLabel02", Label({110, 60, 40}));
  save("icon_MissionLabel03", Label({50, 100, 50}));
  save("icon_MissionLabel04", Label({60, 70, 110}));
  for (int n = 1; n <= 11; ++n) save(("Icon_MissionLine" + std::to_string(n)).c_str(), Connector(n));
  save("btn_CarbonReset", Button(l, 72, 25, {110, 60, 60}, U"重置"));
}
