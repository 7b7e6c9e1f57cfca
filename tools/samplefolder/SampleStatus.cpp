// The character status window's pictures: the frame "Form_Status" with the labels of its rows, the
// attribute summary's frame "Form_Status2", the tabs "TabPlayer" and "TabFNpc", the side buttons,
// the OK and Cancel buttons, the summary button, the general arrows, the element icons
// "Panel_Earth" .. "Panel_Wind", the birth signs "BPet_1" .. "BPet_12", the bind icon and the small panels of
// a general's rows. Buttons hold three state rows (normal, hover, pressed).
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

// Rows 1 and 2 derive from the base colour; other rows keep it unchanged. The hover sum is capped
// at 255 because a larger int would wrap when cast to uint8_t: 230 + 40 gives 255, not 14. Pressed
// takes two thirds, so 150 becomes 100 and needs no lower bound.
Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size) {
  // The states are stacked top to bottom, so the canvas is three times the button's height and
  // state row r starts at y = r * h.
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    // The face is inset by one pixel per side, leaving the rim to the gold frame.
    c.Fill(1, row * h + 1, w - 2, h - 2, Shade(base, row));
    c.Frame(0, row * h, w, h, kGold);
    // The pressed label moves one pixel right and down while its frame stays put, which makes the
    // button appear to sink.
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, size, label, kInk);
  }
  return c;
}

Canvas Frame(int w, int h) {
  Canvas c(w, h, {120, 96, 60});
  // Filling from 4 pixels in leaves the brown ground as a border; the gold line then runs 2 pixels
  // inside the dark panel.
  c.Fill(4, 4, w - 8, h - 8, {46, 40, 56});
  c.Frame(6, 6, w - 12, h - 12, kGold);
  return c;
}

// A dark box for a row of values.
void Box(Canvas& c, int x, int y, int w) {
  // The box starts 2 pixels above y, so callers pass their label's y plus 2 to align both tops: a
  // label at 131 is given 133 and its box starts at 131. At 18 high, it leaves 3 pixels between
  // rows 21 apart.
  c.Fill(x, y - 2, w, 18, kDeep);
  c.Frame(x, y - 2, w, 18, {90, 80, 60});
}

}  // namespace

KV9_SAMPLE_WRITER(Status) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  // Names are passed without their extension. The lambda writes into skin, so the directory has to
  // be created first.
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };

  Canvas form = Frame(352, 542);
  l.Draw(form, 20, 14, 16, U"人物狀態", kLabel);
  form.Frame(66, 66, 54, 54, kGold);  // the portrait
  const char32_t* vitals[5] = {U"HP", U"SP", U"經驗", U"軍團", U"出生"};
  for (int k = 0; k < 5; ++k) {
    l.Draw(form, 28, 131 + 21 * k, 14, vitals[k], kLabel);
    Box(form, 76, 133 + 21 * k, 150);
  }
  const char32_t* attrs[6] = {U"力量", U"體質", U"敏捷", U"智慧", U"能量", U"精神"};
  for (int k = 0; k < 6; ++k) {
    // The names fill the left column first, three to a column: k = 4 gives column 1, row 1, so x =
    // 176 and y = 265.
    const int x = 28 + 148 * (k / 3), y = 244 + 21 * (k % 3);
    l.Draw(form, x, y, 14, attrs[k], kLabel);
    Box(form, x + 52, y + 2, 72);
  }
  l.Draw(form, 28, 308, 14, U"點數", kLabel);
  Box(form, 112, 310, 40);
  const char32_t* physical[6] = {U"速度", U"物攻", U"物防", U"物閃", U"物命", U"物暴"};
  const char32_t* magic[6] = {U"疲勞", U"法攻", U"法防", U"法閃", U"法命", U"法暴"};
  for (int k = 0; k < 6; ++k) {
    // Both columns share this y. The left box ends at x 172, 6 pixels before the right label
    // begins.
    const int y = 350 + 21 * k;
    l.Draw(form, 28, y, 14, physical[k], kLabel);
    l.Draw(form, 178, y, 14, magic[k], kLabel);
    Box(form, 112, y + 2, 60);
    Box(form, 262, y + 2, 70);
  }
  l.Draw(form, 28, 477, 14, U"評分", kLabel);
  Box(form, 112, 479, 60);
  save("Form_Status", form);
  save("Form_Status2", Frame(352, 542));

  save("TabPlayer", Button(l, 52, 29, {110, 80, 50}, U"人物", 14));
  save("TabFNpc", Button(l, 52, 29, {110, 80, 50}, U"武將", 14));
  save("Btn_RoleCountAttr", Button(l, 41, 21, {80, 100, 140}, U"加成", 12));
  // The general arrows ("FNpcArrowLeft", "FNpcArrowRight") are the equipment window's writer's.
  const struct {
    const char* Name;
    const char32_t* Label;
    Rgb Colour;
  } side[] = {{"btn_Couple", U"夫妻", {150, 80, 110}}, {"Btn_NpcStrengthen2", U"突破", {150, 110, 50}},
              {"btn_Effort", U"成就", {90, 110, 80}},  {"Btn_NpcUpgrade2", U"升級", {120, 90, 140}},
              {"btn_Skill", U"技能", {80, 100, 140}},  {"btn_Equip", U"裝備", {80, 120, 100}}};
  for (const auto& b : side) save(b.Name, Button(l, 46, 25, b.Colour, b.Label, 14));
  save("btn_OK_SRed", Button(l, 41, 21, {150, 60, 60}, U"確定", 12));
  save("btn_Cancel_SRed", Button(l, 41, 21, {150, 60, 60}, U"取消", 12));

  const struct {
    const char* Name;
    const char32_t* Label;
    Rgb Colour;
  } elements[] = {{"Panel_Earth", U"地", {150, 110, 60}},
                  {"Panel_Water", U"水", {60, 110, 180}},
                  {"Panel_Fire", U"火", {190, 70, 50}},
                  {"Panel_Wind", U"風", {70, 160, 110}}};
  for (const auto& e : elements) {
    Canvas c(32, 32, kKey);
    c.Fill(2, 2, 28, 28, e.Colour);
    c.Frame(2, 2, 28, 28, kGold);
    l.Centred(c, 0, 0, 32, 32, 18, e.Label, kInk);
    save(e.Name, c);
  }
  // The birth signs "BPet_1" .. "BPet_12", in the creation window's zodiac order.
  const std::u32string signs = U"鼠牛虎兔龍蛇馬羊猴雞狗豬";
  // Each char32_t holds one whole sign, so size() counts signs and substr(k, 1) cannot split one.
  // File numbers start at 1, so reordering the string changes which sign each file shows.
  for (size_t k = 0; k < signs.size(); ++k) {
    Canvas c(32, 32, kKey);
    c.Fill(2, 2, 28, 28, {120, 70, 40});
    c.Frame(2, 2, 28, 28, kGold);
    l.Centred(c, 0, 0, 32, 32, 18, signs.substr(k, 1), kInk);
    save("BPet_" + std::to_string(k + 1), c);
  }
  Canvas lock(13, 14, kKey);
  lock.Fill(2, 6, 9, 8, kGold);
  // The shackle's bottom edge falls on row 6, the body's first row, so the two join without a gap.
  lock.Frame(4, 1, 5, 6, kGold);
  save("Icon_BLock", lock);

  const struct {
    const char* Name;
    int W, H;
    const char32_t* Label;
  } panels[] = {{"Panel_EatTime", 64, 20, U"進食"}, {"Panel_NpcUpGrade", 80, 20, U"升級"},
                {"Panel_Army", 46, 20, U"活力"},    {"icon_FNpcScore", 46, 20, U"評分"},
                {"FNpcIntension", 80, 20, U"強度"}, {"Panel_OnlineTime", 80, 20, U"在線時數"}};
  for (const auto& p : panels) {
    // These panels are filled edge to edge, with no key colour showing, and their labels start at
    // the left instead of being centred.
    Canvas c(p.W, p.H, kDeep);
    c.Frame(0, 0, p.W, p.H, {90, 80, 60});
    l.Draw(c, 2, 1, 14, p.Label, kLabel);
    save(p.Name, c);
  }
}
