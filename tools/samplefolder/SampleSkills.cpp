// The skill windows' pictures: the skill book "form_skill" (404 x 470) with its title, header panel,
// skill panels, tab buttons and page captions; the skill tree "Form_SkillTree" (653 x 450) with its
// backgrounds, cell frames, the 7-frame animation of a skill at its maximum level, the fifteen line
// pictures and the tab buttons; the teacher's windows "form_SkillLevelUp" and "Form_FNpcSKillLevelUp"
// (355 x 546) with their buttons, row selection and frame; the forgetting window's title; and the
// icons of the sample skills the walker learns or is offered.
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
constexpr Rgb kDark{36, 32, 44};
constexpr Rgb kRim{150, 120, 70};

Canvas Frame(SampleLabel& l, int w, int h, const std::u32string& title) {
  Canvas c(w, h, kRim);
  c.Fill(3, 3, w - 6, h - 6, kDark);
  c.Fill(3, 3, w - 6, 30, {60, 48, 32});
  if (!title.empty()) l.Centred(c, 0, 6, w, 26, 16, title, {255, 225, 140});
  return c;
}

// Three state rows (normal, hover, pressed) of a labelled button.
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

Canvas Label(SampleLabel& l, int w, int h, const std::u32string& text, Rgb ink) {
  Canvas c(w, h, kKey);
  l.Centred(c, 0, 0, w, h, 14, text, ink);
  return c;
}

Canvas Icon(SampleLabel& l, Rgb body, const std::u32string& glyph) {
  Canvas c(32, 32, body);
  c.Frame(0, 0, 32, 32, kGold);
  l.Centred(c, 0, 0, 32, 32, 20, glyph, kInk);
  return c;
}

// The frame around a tree cell (38 x 38) in one colour; the animation stacks seven of them.
void CellFrame(Canvas& c, int top, Rgb colour) {
  c.Frame(0, top, 38, 38, colour);
  c.Frame(1, top + 1, 36, 36, colour);
}

Canvas TreeLine(int n) {
  Canvas c(38, 38, kKey);
  const Rgb ink{200, 170, 110};
  const bool across = n % 3 != 0, down = n % 3 != 1;
  if (across) c.Fill(0, 17, 38, 4, ink);
  if (down) c.Fill(17, 0, 4, 38, ink);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Skills) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  // The skill book and the forgetting window share the frame.
  Frame(l, 404, 470, U"").Save(skin / "form_skill.bmp");
  Label(l, 72, 24, U"技能", {255, 225, 140}).Save(skin / "Title_Skill.bmp");
  Label(l, 72, 24, U"遺忘技能", {255, 225, 140}).Save(skin / "Title_SkillRegress.bmp");
  Plate(231, 64, {58, 46, 40}).Save(skin / "Panel_SKillHuman.bmp");
  Plate(174, 40, {48, 44, 60}).Save(skin / "Panel_Skill.bmp");
  Plate(174, 40, {40, 56, 52}).Save(skin / "Panel_PassiveSkill.bmp");
  const struct {
    const char* name;
    const char32_t* label;
  } tabs[] = {{"TabAttack", U"攻擊"}, {"TabAssist", U"輔助"},  {"TabSpec", U"特殊"},
              {"TabPassive", U"被動"}, {"TabEQSkill", U"裝備"}};
  for (const auto& t : tabs) Button(l, 52, 29, {90, 60, 40}, t.label).Save(skin / (std::string(t.name) + ".bmp"));
  Label(l, 80, 20, U"武將技能", kGold).Save(skin / "icon_skill.bmp");
  Label(l, 80, 20, U"天生被動", kGold).Save(skin / "icon_PassiveSkill.bmp");
  Label(l, 80, 20, U"特殊技能", kGold).Save(skin / "icon_SpecSkill.bmp");
  Label(l, 80, 20, U"裝備技能", kGold).Save(skin / "icon_EquipSkill.bmp");

  // The skill tree.
  Frame(l, 653, 450, U"技能樹").Save(skin / "Form_SkillTree.bmp");
  for (int i = 1; i <= 5; ++i) {
    Canvas bg(600, 340, Lift({40, 50, 46}, 6 * i));
    for (int x = 0; x < 600; x += 38) bg.Fill(x, 0, 1, 340, {56, 66, 60});
    bg.Save(skin / ("SkillTreeBG" + std::to_string(i) + ".bmp"));
  }
  Canvas learned(38, 38, kKey);
  CellFrame(learned, 0, {240, 210, 120});
  learned.Save(skin / "icon_SktreePanel1.bmp");
  Canvas other(38, 38, kKey);
  CellFrame(other, 0, {110, 110, 110});
  other.Save(skin / "icon_SktreePanel2.bmp");
  Canvas anim(38, 38 * 7, kKey);
  for (int f = 0; f < 7; ++f) CellFrame(anim, 38 * f, {255, uint8_t(120 + 20 * f), uint8_t(40 + 25 * f)});
  anim.Save(skin / "Anim_SkillTreePanel.bmp");
  for (int n = 1; n <= 15; ++n) TreeLine(n).Save(skin / ("icon_SkillTreeLine" + std::to_string(n) + ".bmp"));
  const char32_t* treeTabs[] = {U"職業", U"百姓", U"其他"};
  for (int n = 1; n <= 3; ++n)
    Button(l, 76, 29, {70, 60, 90}, treeTabs[n - 1]).Save(skin / ("Tab_SKTree" + std::to_string(n) + ".bmp"));
  const char32_t* jobs[] = {U"猛將", U"豪傑", U"鬼謀", U"醫者"};
  for (int n = 1; n <= 4; ++n)
    Button(l, 76, 29, {60, 80, 70}, jobs[n - 1]).Save(skin / ("Tab_SKTree_Sub" + std::to_string(n) + ".bmp"));

  // The teacher's windows.
  Frame(l, 355, 546, U"").Save(skin / "form_SkillLevelUp.bmp");
  Frame(l, 355, 546, U"武將技能升級").Save(skin / "Form_FNpcSKillLevelUp.bmp");
  Label(l, 96, 24, U"技能升級", {255, 225, 140}).Save(skin / "icon_SkillLevelUp.bmp");
  Plate(292, 56, {80, 64, 30}).Save(skin / "icon_FNpcSKillLvUpSel.bmp");
  Button(l, 46, 25, {60, 90, 60}, U"學習").Save(skin / "btn_StudyS.bmp");
  Button(l, 46, 25, {100, 60, 50}, U"取消").Save(skin / "btn_Cancel_M.bmp");
  Button(l, 80, 25, {60, 70, 100}, U"技能卡").Save(skin / "btn_MemCard.bmp");

  // The sample skills' icons.
  Icon(l, {60, 90, 140}, U"罩").Save(skin / "icon_sk1002.bmp");
  Icon(l, {60, 130, 80}, U"鼓").Save(skin / "icon_sk1003.bmp");
  Icon(l, {150, 60, 90}, U"療").Save(skin / "icon_sk1004.bmp");
  Icon(l, {180, 70, 30}, U"焰").Save(skin / "icon_sk1005.bmp");
  Icon(l, {110, 100, 50}, U"採").Save(skin / "icon_sk25001.bmp");
}
