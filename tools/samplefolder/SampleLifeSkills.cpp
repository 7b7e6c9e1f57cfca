// The life-skill windows' pictures: the teacher's "form_LifeSkill1" (288 x 514), the workbench's
// "form_LifeSkill2" (288 x 536) and the recipe window's "form_LifeSkill3" (288 x 498), the six kind
// pictures "icon_LifeSkill" (64 x 58 each, stacked), the experience bar "icon_BarSkillExp", the
// product and material wells "icon_LifeItemGrid1" .. "icon_LifeItemGrid3" (the third for a
// material that runs short) and the buttons "btn_LifeSkillStudy", "btn_Make" and "btn_MakeAll"
// (three state rows). Scroll bars, close buttons, arrows and the progress bar come from other
// writers.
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
constexpr Rgb kWood{150, 120, 70};
constexpr Rgb kDeep{40, 34, 46};
constexpr Rgb kWell{26, 30, 44};
constexpr Rgb kEdge{110, 90, 60};

// The common frame: a title strip, a head panel (kind or portrait) and the list well.
Canvas Frame(SampleLabel& l, int h, const std::u32string& title, int listTop, int listHeight) {
  Canvas c(288, h, kWood);
  c.Fill(3, 3, 282, h - 6, kDeep);
  c.Fill(3, 3, 282, 40, {64, 50, 34});
  l.Centred(c, 0, 8, 288, 28, 16, title, {255, 225, 140});
  c.Frame(24, 52, 244, 62, kEdge);
  c.Fill(25, listTop, 228, listHeight, kWell);
  c.Frame(24, listTop - 1, 230, listHeight + 2, kEdge);
  return c;
}

Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Lift(base, row == 1 ? 40 : row == 2 ? -30 : 0));
    c.Frame(0, row * h, w, h, kGold);
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 14, label, kInk);
  }
  return c;
}

Canvas Well(Rgb edge) {
  Canvas c(40, 40, kKey);
  c.Fill(1, 1, 38, 38, kWell);
  c.Frame(0, 0, 40, 40, edge);
  c.Frame(1, 1, 38, 38, Lift(edge, -40));
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(LifeSkills) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas study = Frame(l, 514, U"學習生活技能", 138, 208);
  study.Frame(24, 355, 244, 92, kEdge);
  study.Save(skin / "form_LifeSkill1.bmp");
  Canvas bench = Frame(l, 536, U"製作物品", 122, 160);
  bench.Frame(22, 286, 246, 150, kEdge);
  bench.Frame(22, 470, 190, 27, kEdge);
  bench.Save(skin / "form_LifeSkill2.bmp");
  Canvas recipes = Frame(l, 498, U"生活技能", 122, 160);
  recipes.Frame(22, 286, 246, 150, kEdge);
  recipes.Save(skin / "form_LifeSkill3.bmp");

  const char32_t* kinds[6] = {U"烹飪", U"縫紉", U"鍛造", U"製藥", U"木工", U"採礦"};
  Canvas icons(64, 58 * 6, kKey);
  for (int k = 0; k < 6; ++k) {
    icons.Fill(2, 58 * k + 2, 60, 54, Lift({80, 60, 110}, 12 * k));
    icons.Frame(0, 58 * k, 64, 58, kGold);
    l.Centred(icons, 0, 58 * k, 64, 58, 16, kinds[k], kInk);
  }
  icons.Save(skin / "icon_LifeSkill.bmp");
  Canvas bar(138, 12, {40, 110, 60});
  bar.Fill(0, 0, 138, 3, {90, 170, 100});
  bar.Save(skin / "icon_BarSkillExp.bmp");
  Well({250, 210, 110}).Save(skin / "icon_LifeItemGrid1.bmp");
  Well({140, 112, 70}).Save(skin / "icon_LifeItemGrid2.bmp");
  Well({120, 50, 50}).Save(skin / "icon_LifeItemGrid3.bmp");
  Button(l, 72, 25, {70, 100, 70}, U"學習").Save(skin / "btn_LifeSkillStudy.bmp");
  Button(l, 46, 25, {120, 70, 40}, U"製作").Save(skin / "btn_Make.bmp");
  Button(l, 72, 25, {120, 70, 40}, U"全部製作").Save(skin / "btn_MakeAll.bmp");
}
