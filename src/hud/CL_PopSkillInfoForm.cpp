/*
 * Builds and draws the skill tooltip from raw table records. A hover call for an icon or a list
 * row returns early if that subject is already shown; otherwise it clears the old lines, has Build
 * append new ones, then sizes and places the window from them. Build appends from top to bottom,
 * so the order of its steps is the order on screen, and it leaves learning requirements and
 * per-skill wording to two helpers. Hide forgets the subject, so the next hover builds afresh.
 */
#include "hud/CL_PopSkillInfoForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/Player.h"
#include "hud/EffectNames.h"
#include "render/Blend16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillTreeForm.h"
#include "skills/SkillRecord.h"
#include "tables/Calculator.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "text/Big5GB.h"
#include "text/DrawFont.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/WidgetHooks.h"
#include "widgets/se_SkillButton.h"

namespace {

constexpr uint32_t kGreen = 0x31FF7A, kYellow = 0xFFFF, kWhite = 0xFFFFFF, kHint = 0xFF7BFF, kRed = 0xFF,
                   kLearning = 0xFFF551, kGrey = 0xC0C0C0;

// Copies the eight bytes instead of casting the pointer, because doubles sit at places such as
// offset 34 of a skill record, where a direct read could be misaligned.
double ReadDouble(const uint8_t* At) {
  double d;
  std::memcpy(&d, At, 8);
  return d;
}

// The value of a (factor, constant) pair at a level.
int32_t PairValue(const uint8_t* Pair, int32_t Level, bool Exact) {
  return TFStatusSkill::LevelValue(Level, ReadDouble(Pair), ReadDouble(Pair + 8), Exact);
}

const char* kElements[5] = {"", "地系特有技", "水系特有技", "火系特有技", "風系特有技"};
const char* kCategories[12] = {"",       "地屬性", "水屬性", "火屬性", "風屬性", "斬  技",
                               "刺  技", "弓  技", "盾  技", "針  技", "毒  技", "暗器技"};

// The code is not the head count: 5 stands for four targets, 7 for five and 6 for six. A code
// without a case, such as 0 or 4, gives an empty text, and Build then leaves the range line out.
std::string RangeText(uint8_t Range) {
  switch (Range) {
    case 1:
      return B5("單體");
    case 2:
      return B5("2人");
    case 3:
      return B5("3人");
    case 5:
      return B5("4人");
    case 6:
      return B5("6人");
    case 7:
      return B5("5人");
    case 8:
      return B5("全體");
    default:
      return {};
  }
}

std::string TriggerText(uint8_t Kind, double Value) {
  switch (Kind) {
    case 2:
      return B5("被攻擊時發動");
    case 3:
      return B5("暴擊時發動");
    case 4:
      return B5("被暴擊時發動");
    case 7: {
      // For this kind the value is a skill id stored as a double. It is rounded down and kept
      // within 16 bits: 14032.7 gives 14032, while -3 and 70000 both give 0.
      const double id = std::max(0.0, std::floor(Value));
      const uint16_t skill = id <= 65535 ? uint16_t(id) : 0;
      return rtl::Format(B5("當 %s 施展時"), FSkill ? FSkill->GetName(skill) : std::string());
    }
    default:
      return {};  // kinds 0..30 without a text, and any kind above 30
  }
}

bool Married() {
  return Player && Player->MarriedState == 2;
}

}  // namespace

TCL_PopSkillInfoForm::TCL_PopSkillInfoForm() {
  Name = "TCL_PopSkillInfoForm";
  SetupPicture("panel4-1", 0, 0, 220, 150, true, 0, 0, 50, 50);
  SetMargins(10, 10, 10, 10);
  StateRows = false;
  PixelHit = false;
  EscClosable = false;
  Topmost = true;
  Visible = false;
}

void TCL_PopSkillInfoForm::Add(const std::string& Text, uint32_t Color) {
  Lines.AddColored(Text, Color);
}

// Measures the widest line at 8 pixels per byte, stepping over two bytes for a Big5 lead byte:
// four Chinese characters are 8 bytes and give 64 pixels.
int32_t TCL_PopSkillInfoForm::TextWidth() const {
  int32_t widest = 0;
  for (const std::string& line : Lines.Lines) {
    size_t at = 0;
    for (int steps = 0; at < line.size() && steps <= 10000; ++steps)
      at += IsBig5LeadByte(uint8_t(line[at])) ? 2 : 1;
    widest = std::max(widest, int32_t(8 * std::min(at, line.size())));
  }
  return widest;
}

void TCL_PopSkillInfoForm::ShowPlayerSkill(const Tse_SkillButton* Icon) {
  // An icon already on show is not rebuilt; a level that changes meanwhile appears only once the
  // tooltip has been hidden or has shown something else.
  if (!Icon || Icon == ShownIcon) return;
  const uint16_t skill = Icon->SkillId();
  if (skill == 0) return Hide();
  Lines.Clear();
  ShownIcon = Icon;
  ShownListLine = -1;
  if (!FSkill || FSkill->RecordIndex(skill) == 0) return;
  if (skill == 50000 || skill == 51000 || skill == 52000 || skill == 53000) return ShowSpecialSkill(Icon);
  Build(skill, Icon->Level, false, Icon);
  const TPoint at = Icon->GetAbsolutePos();
  PlaceBeside(at.X, at.Y, Icon->Width);
}

// Expects Lines already cleared, FSkill loaded and an id of 50000, 51000, 52000 or 53000, as
// ShowPlayerSkill ensures. The thousands pick the text block: 52000 gives 2000 / 1000 = 2, the
// third one.
void TCL_PopSkillInfoForm::ShowSpecialSkill(const Tse_SkillButton* Icon) {
  if (!Icon) return;
  const uint16_t skill = Icon->SkillId();
  Build(skill, Icon->Level, false, Icon);
  static const std::vector<const char*> kLines[4] = {
      {"效果:抗封印機率+20%", "效果:抗衰弱機率+80%", "效果:抗計謀機率+60%"},
      {"特殊效果:", "場上每存在一名100%HP的敵人", "，造成傷害+5%，最高+50%", "戰鬥中，所有敵人HP皆未達100%時",
       "，自身受到傷害-20%"},
      {"特殊效果:敵方滿血時", "，傷害增加30%", "，並降低目標抗封印50%", "，降低抗性效果持續3回合"},
      {"特殊效果:若敵人生命", "高於40%，發動機率為60%"}};
  for (const char* line : kLines[(skill - 50000) / 1000 % 4]) Add(B5(line), kYellow);
  const TPoint at = Icon->GetAbsolutePos();
  PlaceBeside(at.X, at.Y, Icon->Width);
}

void TCL_PopSkillInfoForm::ShowListSkill(TMR_ImgListBox* ListBox) {
  if (!ListBox) return;
  const int32_t i = ListBox->GetSelectedIndex();
  if (i < 0 || i > 255 || i >= int32_t(ListBox->LineRecords.size()) || i == ShownListLine) return;
  const TSkillLineRecord& line = ListBox->LineRecords[size_t(i)];
  if (line.SkillId == 0) return Hide();
  Lines.Clear();
  ShownListLine = i;
  // Without this, going back to the icon shown before the list would count as unchanged and keep
  // the list's text.
  ShownIcon = nullptr;
  if (!FSkill || FSkill->RecordIndex(line.SkillId) == 0) return;
  Build(line.SkillId, line.Level, true, nullptr);
  SetSize(TextWidth() + 50, 20 * (Lines.Count() + 1));
  const TPoint at = ListBox->GetAbsolutePos();
  int32_t x = at.X;
  if (x + Width > ScreenWidth) x = ScreenWidth - Width;
  // The window opens at the lower edge of the row: with TopLine 3, row 5 puts it 5 + 1 - 3 = 3 row
  // heights below the top of the list.
  int32_t y = at.Y + (i + 1 - ListBox->TopLine) * ListBox->RowHeight;
  if (y + Height > ScreenHeight) y = ScreenHeight - Height;
  SetPosition(x, y);
  Show();
}

// The size has to be set first, since both screen checks use Width and Height. Five lines give a
// height of 20 * 6 = 120; the spare row is the margin above and below the text.
void TCL_PopSkillInfoForm::PlaceBeside(int32_t X, int32_t Y, int32_t IconWidth) {
  SetSize(TextWidth() + 50, 20 * (Lines.Count() + 1));
  int32_t x = X + IconWidth;
  // Without room on the right the window flips to the left of the icon: on a screen 800 wide, with
  // a 32 wide icon at 700 and a 200 wide window, 932 is too far, so x becomes 498.
  if (x + Width > ScreenWidth) x = X - Width - 2;
  int32_t y = Y;
  if (y + Height > ScreenHeight) y = ScreenHeight - Height;
  SetPosition(x, y);
  Show();
}

// The caller must have found the skill in FSkill, as it is read here without a check. Icon may be
// null, as it is for list rows, and L may be 0, which leaves the level line out.
void TCL_PopSkillInfoForm::Build(uint16_t Skill, int32_t L, bool List, const Tse_SkillButton* Icon) {
  const uint16_t record = FSkill->RecordIndex(Skill);
  const uint8_t* r = FSkill->Records.Record(record);
  const std::string name = FSkill->GetName(Skill);
  Add(name, kGreen);
  if (r[27] >= 1 && r[27] <= 4) Add(B5(kElements[r[27]]), kYellow);
  if (r[32] == 3) Add(B5("情侶技"), kYellow);
  if (r[32] == 4) Add(B5("夫妻技"), Married() ? kYellow : kRed);
  if (r[26] >= 1 && r[26] <= 11) Add(B5(kCategories[r[26]]), kYellow);
  if (L != 0 && r[99] != 1) Add(rtl::Format(B5("等級:%d"), L), kWhite);
  const int32_t cost = Calculator ? Calculator->SkillSPCost(Skill, uint8_t(std::clamp(L, 0, 255))) : 0;
  if (cost != 0) {
    if (TFSkill::IsCoupleSkill(Skill))
      Add(rtl::Format(B5(Married() ? "恩愛值:%d" : "親密值:%d"), cost), kWhite);
    else
      Add(rtl::Format("SP: %d", cost), kWhite);
  }
  const std::string description = FSkill->Records.ShortString(record, 102, 255);
  if (!description.empty()) Add(description, kWhite);
  const bool once = Skill == 14032 || Skill == 22321 || Skill == 22338 || (!List && Skill == 22255);
  if (once) Add(B5("每場戰鬥一次"), kYellow);
  if (!List && (Skill == 14047 || Skill == 20333)) Add(B5("無法對法傷無效的目標發動"), kYellow);
  const uint8_t target = r[66];
  const uint16_t castKind = uint16_t(r[28] | r[29] << 8);
  const int32_t value =
      Calculator ? Calculator->SkillEffectValue(Skill, uint8_t(std::clamp(L, 0, 255)), true) : 0;
  if ((target == 1 || target == 2) && castKind == 1) Add(rtl::Format(B5("物理傷害:+%d"), value), kYellow);
  if ((target == 1 || target == 2) && castKind == 2) Add(rtl::Format(B5("法術傷害:+%d"), value), kYellow);
  if (target == 7) Add(rtl::Format(B5("HP恢復%d"), value), kYellow);
  const std::string trigger = TriggerText(r[30], ReadDouble(r + 34));
  if (!trigger.empty()) Add(trigger, kYellow);
  const uint16_t status = uint16_t(r[68] | r[69] << 8);
  const uint8_t* s = FStatusSkill && status != 0 && status <= FStatusSkill->Count
                         ? FStatusSkill->Records.Record(status)
                         : nullptr;
  if (s) {
    // A skill at level 0 shows its status effects as they are at level 1. The raised level also
    // goes into the special effects, odds and rounds below.
    L = std::max(L, 1);
    // The two effect blocks are 19 bytes apart: three leading bytes, then a factor and a constant
    // of 8 bytes each. A block that formats to nothing adds no line.
    for (size_t at : {size_t(55), size_t(74)}) {
      const std::string effect = FormatStatusSkillEffect(L, s + at, 0);
      if (!effect.empty()) Add(B5("效果:") + effect, kYellow);
    }
  }
  AddSpecialEffects(Skill, L, s ? status : 0);
  const bool chance = Skill == 15063 || Skill == 29003 || Skill == 29004 || (!List && Skill == 20290);
  if (chance && Calculator)
    Add(rtl::Format(B5("成功機率:%d%%"),
                    Calculator->SkillEffectValue(Skill, uint8_t(std::clamp(L, 0, 255)), false)),
        kYellow);
  if (!List && Skill == 20666) Add(B5("(當溫若瀾在隊伍時，效果會變化)"), kYellow);
  if (s) {
    if (s[2] == 134) Add(B5("效果:無視防禦"), kYellow);
    const uint8_t kind = target == 1 || target == 2 ? s[3] : target;
    if (kind == 3) Add(B5("效果種類:封印"), kYellow);
    if (kind == 15) Add(B5("效果種類:衰弱"), kYellow);
    if (kind == 20) Add(B5("效果種類:計謀"), kYellow);
    const int32_t odds = PairValue(s + 20, L, true);
    // Odds of 0 or 100 are left out, and 13033 and 13051 already got a rate line of their own from
    // AddSpecialEffects.
    if (Skill != 13033 && Skill != 13051 && odds != 0 && odds != 100)
      Add(rtl::Format(B5("發動機率:%d%%"), odds), kYellow);
    const int32_t rounds = PairValue(s + 4, L, true);
    if (rounds > 0) Add(rtl::Format(B5("持續回合:%d"), rounds), kYellow);
  }
  const bool self = target == 21 || target == 22 || target == 23 || (!List && target == 25);
  const std::string range = self ? B5("自身") : RangeText(r[67]);
  if (!range.empty()) Add(B5("範圍:") + range, kYellow);
  if (target == 1) Add(B5("可合擊"), kYellow);
  // The cast gives null for a null icon and for other kinds of button, so only skill-learning
  // icons get the requirement lines.
  if (const auto* learning = dynamic_cast<const TSM_SkRegressBtn*>(Icon); learning && !List)
    AddLearningLines(Skill, *learning);
  if (!List && Icon && L != 0 && castKind != 3 && PopSkillHooks.InSkillBook &&
      PopSkillHooks.InSkillBook(*Icon))
    Add(B5("點擊右鍵設定快捷列"), kHint);
}

void TCL_PopSkillInfoForm::AddLearningLines(uint16_t Skill, const TSM_SkRegressBtn& Icon) {
  const rSkillRecord r = SkillRecordOf(Skill);
  const bool teacher = FNpc && Icon.TeacherNpc != 0 && FNpc->RecordIndex(Icon.TeacherNpc) != 0;
  if (teacher) {
    const std::string npc = FNpc->GetName(Icon.TeacherNpc);
    const std::string scene = FSceneSet && Icon.TeacherMap != 0 ? FSceneSet->GetName(Icon.TeacherMap) : "";
    Add(scene.empty() ? rtl::Format(B5("師承:%s"), npc) : rtl::Format(B5("師承:%s ("), npc) + scene + ")",
        kLearning);
  }
  // Requirements are listed whether or not they are met, and only the colour tells them apart;
  // without a Player they are all red.
  const auto met = [](bool Holds) { return Holds ? kLearning : kRed; };
  Add(rtl::Format(B5("學習等級:%d"), r.RequiredLevel), met(Player && Player->Level >= r.RequiredLevel));
  if (r.Affection != 0)
    Add(rtl::Format(B5(Married() ? "恩愛值限制:%d" : "親密值限制:%d"), r.Affection),
        met(Player && Player->LovePoints >= r.Affection));
  for (const rSkillRecord::TPrerequisite& p : r.Prerequisites) {
    if (p.SkillId == 0) continue;
    const bool known =
        Player && Player->FindSkillSlot(p.SkillId) != 0 && Player->SkillLevel(p.SkillId) >= p.MinLevel;
    Add(rtl::Format(B5("前置技能:%s(LV %d)"), FSkill->GetName(p.SkillId), p.MinLevel), met(known));
  }
  if (!teacher) return;
  const std::string go = B5("點擊左鍵自動前往NPC處學習技能");
  // Classes 17 to 19 depend on whether the skill tree reports the teacher as open and get a grey
  // notice if not; other classes get the travel hint only when a teacher map is set.
  if (r.SkillClass >= 17 && r.SkillClass <= 19)
    TSM_SkillTreeForm::TeacherOpen(Skill) ? Add(go, kHint) : Add(B5("暫未開放"), kGrey);
  else if (Icon.TeacherMap != 0)
    Add(go, kHint);
}

// The first matching branch wins and the LifeDrain hook comes last, so it is asked only about
// skills not named above it. StatusRecord must be 0 or a valid record number, because it is not
// checked against Count here.
void TCL_PopSkillInfoForm::AddSpecialEffects(uint16_t Skill, int32_t Level, uint16_t StatusRecord) {
  const uint8_t* s = StatusRecord != 0 && FStatusSkill ? FStatusSkill->Records.Record(StatusRecord) : nullptr;
  // The pairs start behind the three leading bytes of each effect block, at 58 and 77. Without a
  // status record these three values are 0.
  const int32_t v1 = s ? PairValue(s + 55 + 3, Level, false) : 0;
  const int32_t v2 = s ? PairValue(s + 74 + 3, Level, false) : 0;
  const int32_t v2Exact = s ? PairValue(s + 74 + 3, Level, true) : 0;
  const int32_t e =
      Calculator ? Calculator->SkillEffectValue(Skill, uint8_t(std::clamp(Level, 0, 255)), true) : 0;
  std::string t1, t2;
  // Adds a line without the effect prefix. The branches that return its result leave the method
  // there and never reach the t1 and t2 lines at the end.
  const auto direct = [this](const std::string& line) { Add(line, kYellow); };
  const auto is = [Skill](std::initializer_list<uint16_t> ids) {
    return std::find(ids.begin(), ids.end(), Skill) != ids.end();
  };
  if (Skill >= 11010 && Skill <= 11012) {
    t1 = rtl::Format(B5("主手修練:+%d"), v1);
  } else if (Skill >= 11013 && Skill <= 11015) {
    t1 = rtl::Format(B5("副手修練:+%d"), v1);
  } else if (is({12030, 20339, 22199})) {
    t1 = rtl::Format(B5("受到物理傷害恢復HP%d%%"), v1);
    if (Skill == 20339) t1 += B5("(當曹植在隊伍時，增加效果範圍與機率。)");
  } else if (is({12041, 20251, 20676})) {
    t1 = rtl::Format(B5("物理傷害反彈:%d%%"), v1);
  } else if (Skill == 12042) {
    t1 = rtl::Format(B5("恢復HP%d"), e);
  } else if (Skill == 13011) {
    t1 = rtl::Format(B5("物理傷害減免:%d%%"), v1);
    t2 = rtl::Format(B5("SP扣除:%d"), v2);
  } else if (Skill == 13012) {
    t1 = rtl::Format(B5("物理傷害增加:%d%%"), v1);
    t2 = rtl::Format(B5("SP扣除:%d"), v2);
  } else if (is({13033, 13051})) {
    return direct(rtl::Format(B5("被擊破率:%d%%"), v1));
  } else if (is({14032, 22321, 22338})) {
    t1 = rtl::Format(B5("恢復HP%d"), v1);
  } else if (is({14041, 20345})) {
    t1 = rtl::Format(B5("以敵人攻擊力%d%%反擊敵人(參考防禦)"), v1);
  } else if (is({14047, 20333, 22077})) {
    t1 = rtl::Format(B5("反彈機率:%d%%"), v1);
  } else if (Skill == 15037) {
    // The HP price is twice the SP gained: an effect value of 100 shows 200 HP lost and 100 SP
    // restored.
    t1 = rtl::Format(B5("扣除HP%d"), 2 * e);
    t2 = rtl::Format(B5("恢復SP%d"), e);
  } else if (Skill == 15044) {
    t1 = rtl::Format(B5("增加治療量:%d"), v1);
    t2 = rtl::Format(B5("扣除HP%d%%"), v2Exact);
  } else if (is({15068, 20351})) {
    t1 = rtl::Format(B5("增加治療量:%d"), v1);
  } else if (Skill == 20257) {
    t1 = rtl::Format(EffectName(111)) + "+100%";
  } else if (Skill == 20262) {
    return direct(rtl::Format(B5("發動機率:%d%%"), v1));
  } else if (Skill == 20274) {
    return direct(B5("法術傷害:+150"));
  } else if (Skill == 20287) {
    direct(B5("效果:") + rtl::Format(B5("將所受傷害的%d%%轉化為攻擊"), v1));
    return direct(B5("(所加攻擊最大值為現有HP)"));
  } else if (Skill == 20290) {
    return direct(B5("(小喬在隨身武將隊伍時，增加範圍與100%消除狀態)"));
  } else if (Skill == 20292) {
    return direct(B5("(大喬在隨身武將隊伍時，增加範圍與1200法術傷害)"));
  } else if (PopSkillHooks.LifeDrain && PopSkillHooks.LifeDrain(Skill)) {
    t1 = rtl::Format(B5("吸取生命:%d%%"), v1);
  }
  if (!t1.empty()) Add(B5("效果:") + t1, kYellow);
  if (!t2.empty()) Add(B5("效果:") + t2, kYellow);
}

// Both markers must be reset along with the lines; otherwise hovering the same icon or row again
// would return early and the window would stay hidden.
void TCL_PopSkillInfoForm::Hide() {
  TSe_Form::Hide();
  Lines.Clear();
  ShownIcon = nullptr;
  ShownListLine = -1;
}

void TCL_PopSkillInfoForm::Render(TSe_HInputDevice& Input) {
  if (Visible) TSe_Form::Render(Input);
}

void TCL_PopSkillInfoForm::Paint() {
  Height = 20 * (Lines.Count() + 1);
  // The dark fill goes on first, 4 pixels inside the edge, so that the frame and the text are
  // drawn over it.
  const rSurface16* target = UITargets.Main;
  if (target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, X + 4, Y + 4, Width - 8,
                     Height - 8, ColorToARGB(200, 0), false);
  TSe_panel::Paint();
  if (!DrawFont) return;
  for (int32_t k = 0; k < Lines.Count(); ++k)
    DrawFont->TextOut16(X + 10, Y + 20 * k + 10, Lines[k], Lines.Colors[size_t(k)], 0, 1, false);
}
