// The pictures of the general growth windows: the skill-book window "Form_NpcLearnSkill" (355 x 441)
// and the skill-upgrade window "Form_NpcUpgradeSkill" (355 x 428) with their row highlight and upgrade
// button; the breakthrough window "Form_NpcStrengthen" (299 x 540) with its
// button and unlit star; the rebirth window "form_NPCUpgrade" (422 x 360); the transformation window's
// status panel "form_ChgStatus" (317 x 316), its five column pictures and its button; and the
// element-change window's four element buttons.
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
constexpr Rgb kDark{36, 32, 44};
constexpr Rgb kRim{150, 120, 70};

Canvas Frame(SampleLabel& l, int w, int h, const std::u32string& title) {
  Canvas c(w, h, kRim);
  c.Fill(3, 3, w - 6, h - 6, kDark);
  c.Fill(3, 3, w - 6, 30, {60, 48, 32});
  if (!title.empty()) l.Centred(c, 0, 6, w, 26, 16, title, {255, 225, 140});
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label, int size = 14) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Lift(base, row == 1 ? 40 : row == 2 ? -30 : 0));
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, 0, row * h, w, h, size, label, kInk);
  }
  return c;
}

Canvas Plate(int w, int h, Rgb fill) {
  Canvas c(w, h, kGold);
  c.Fill(1, 1, w - 2, h - 2, fill);
  return c;
}

// An unlit star.
Canvas Star(bool lit) {
  Canvas c(24, 24, kKey);
  const Rgb ink = lit ? Rgb{255, 210, 60} : Rgb{90, 90, 90};
  for (int y = 0; y < 24; ++y) {
    const int span = y < 12 ? y / 2 + 1 : (24 - y) / 2 + 1;
    c.Fill(12 - span, y, 2 * span, 1, ink);
  }
  c.Fill(2, 9, 20, 4, ink);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Growth) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  // The skill-book and skill-upgrade windows of generals.
  Frame(l, 355, 441, U"武將學習技能").Save(skin / "Form_NpcLearnSkill.bmp");
  Frame(l, 355, 428, U"武將技能修練").Save(skin / "Form_NpcUpgradeSkill.bmp");
  Plate(292, 55, {80, 64, 30}).Save(skin / "Icon_NpcLearnSkill.bmp");
  Button(l, 46, 25, {60, 90, 60}, U"升級").Save(skin / "Btn_Upgrade.bmp");
  // The breakthrough window.
  Frame(l, 299, 540, U"武將突破").Save(skin / "Form_NpcStrengthen.bmp");
  Button(l, 72, 25, {120, 70, 40}, U"突破").Save(skin / "Btn_NpcStrengthen.bmp");
  Star(false).Save(skin / "icon_Star_0.bmp");  // the lit star is the periphery writer's
  // The rebirth window.
  Frame(l, 422, 360, U"武將轉生").Save(skin / "form_NPCUpgrade.bmp");
  // The transformation window.
  Plate(317, 316, {44, 40, 56}).Save(skin / "form_ChgStatus.bmp");
  const struct {
    const char* name;
    int width;
  } grids[] = {{"ChgBodyGrid01", 58}, {"ChgBodyGrid02", 54}, {"ChgBodyGrid03", 54}, {"ChgBodyGrid04", 56},
               {"ChgBodyGrid05", 60}};
  for (const auto& g : grids) Plate(g.width, 316, {52, 46, 40}).Save(skin / (std::string(g.name) + ".bmp"));
  Button(l, 72, 25, {90, 60, 110}, U"變身").Save(skin / "btn_changebody.bmp");
  // The element-change window's buttons.
  const struct {
    const char* name;
    const char32_t* glyph;
    Rgb colour;
  } elements[] = {{"btn_Earth2", U"地", {150, 110, 60}},
                  {"btn_Water2", U"水", {60, 100, 170}},
                  {"btn_Fire2", U"火", {180, 60, 40}},
                  {"btn_Wind2", U"風", {70, 150, 90}}};
  for (const auto& e : elements) Button(l, 32, 32, e.colour, e.glyph, 18).Save(skin / (std::string(e.name) + ".bmp"));
}
