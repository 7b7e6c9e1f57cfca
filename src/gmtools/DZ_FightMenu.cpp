/*
 * Builds the fight test menus: poses, movement and effects, skills, sounds, and two small pop-up
 * menus. Static tables supply captions and numbers, and each button's closure carries its own
 * number to a method of its menu. The pose and action menus share one global fighter index, which
 * is resolved to a fighter at every click, so a choice made in one applies to the other. Skill
 * tests ignore that index and go through a hook with fixed fighters, while sounds need no fight at
 * all.
 */
#include "gmtools/DZ_FightMenu.h"

#include <array>
#include <cstdio>

#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "gmtools/GmNumbers.h"
#include "gmtools/GmSeams.h"
#include "gmtools/GmWidgets.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace gw = gm_widgets;

namespace {

// Script is the id handed to the skill test hook and stored as the acting fighter's chosen skill.
struct TSkillButton {
  const char* Text;
  int32_t Script;
};

// The skill list by columns; a test number is the button's place in this list (1-based), except that
// "空" and "御風" trade numbers so that "空" is 46.
constexpr int32_t kColumnSizes[6] = {15, 15, 15, 14, 18, 17};
constexpr TSkillButton kSkills[] = {
    {"落石", 10001}, {"擂木", 10002}, {"陷阱", 10003}, {"樹精", 10004}, {"投石", 10005}, {"地爪", 10006},
    {"滾石", 10011}, {"飛沙", 10008}, {"結界", 10010}, {"解界", 10009}, {"泰山", 10007}, {"天崩", 10012},
    {"萬馬", 10013}, {"鏡", 10015},   {"解鏡", 10014}, {"淹水", 11001}, {"冰牆", 11002}, {"冰劍", 11003},
    {"清流", 11004}, {"湧泉", 11005}, {"回魔", 11006}, {"治療", 11007}, {"洪水", 11008}, {"全魔", 11009},
    {"全療", 11010}, {"冰雹", 11011}, {"態除", 11012}, {"復活", 11013}, {"冰封", 11014}, {"融冰", 11015},
    {"縱火", 12001}, {"烈火", 12002}, {"火箭", 12003}, {"火球", 12004}, {"火輪", 12005}, {"會心", 12006},
    {"炎舞", 12007}, {"風火", 12008}, {"飛焰", 12009}, {"烈燄", 12010}, {"八火", 12011}, {"狂炎", 12012},
    {"三昧", 12013}, {"烽火", 12014}, {"貫日", 12015}, {"御風", 13001}, {"旋風", 13002}, {"閃躲", 13003},
    {"狂風", 13004}, {"隱身", 11080}, {"暴風", 13006}, {"暈擊", 13007}, {"分身", 13008}, {"種蒜", 13009},
    {"連擊", 13010}, {"縮小", 13011}, {"放大", 13012}, {"亂擊", 13013}, {"元氣", 13005}, {"偵查", 14001},
    {"遁逃", 14002}, {"大喝", 14006}, {"昏睡", 14008}, {"解昏", 14007}, {"同心", 14012}, {"鼓舞", 14013},
    {"施毒", 14015}, {"解毒", 14014}, {"內鬨", 14020}, {"混亂", 14021}, {"解混", 14022}, {"小岩", 10016},
    {"中岩", 10017}, {"大岩", 10018}, {"小水", 11016}, {"中水", 11017}, {"大水", 11018}, {"小鳳", 12016},
    {"中鳳", 12017}, {"大鳳", 12018}, {"小龍", 13015}, {"中龍", 13016}, {"大龍", 13017}, {"空", 50001},
    {"身", 50002},   {"地", 50003},   {"移", 50004},   {"摶", 50005},   {"肉搏", 10000}, {"箭樓", 16001},
    {"捕網", 15002}, {"捕抓", 15001}, {"四狀", 20015}, {"四混", 20014},
};
constexpr int32_t kListed = int32_t(std::size(kSkills));
// Has to follow the table: the first five columns hold 77 entries, and this is the 7th of the last
// column. Inserting a row before it moves it, and the assertion below would not notice.
constexpr int32_t kEmptyPlace = 84;  // "空" in the list
// The column sizes must add up to the table, or the constructor would read past it or leave skills
// out. 94 listed skills and the two extra buttons below the last column make 96.
static_assert(15 + 15 + 15 + 14 + 18 + 17 == kListed && kListed + 2 == TCY_SkillListMenu::kButtons);

// Swaps 46 and 84 and leaves other numbers alone, so it is its own inverse: place 84 gives test
// 46, and place 46 gives test 84.
int32_t TestNumberOfPlace(int32_t Place) {
  if (Place == kEmptyPlace) return TCY_SkillListMenu::kLookTest;
  if (Place == TCY_SkillListMenu::kLookTest) return kEmptyPlace;
  return Place;
}

// Action is the value passed to the fighter's pose call; the rest places the button, whose height
// is fixed at 30.
struct TPose {
  const char* Text;
  uint8_t Action;
  int32_t X, Y, W;
};
constexpr TPose kPoses[] = {
    {"走", 0, 10, 30, 30},    {"站", 8, 50, 30, 30},    {"備", 16, 90, 30, 30},  {"騎", 18, 130, 30, 30},
    {"躺", 26, 170, 30, 30},  {"擋", 28, 10, 65, 30},   {"挨", 30, 50, 65, 30},  {"躍", 32, 90, 65, 30},
    {"短", 34, 130, 65, 30},  {"長", 36, 170, 65, 30},  {"特短", 38, 10, 100, 50}, {"特長", 40, 70, 100, 50},
    {"魔", 42, 130, 100, 30}, {"箭", 44, 170, 100, 30},
};

struct TSound {
  const char* Text;
  int32_t Number;
};
constexpr TSound kSounds[] = {
    {"劍氣", 20}, {"揮短", 19}, {"揮重", 18}, {"揮長", 17}, {"擋普", 16}, {"擋強", 15}, {"擋重", 14},
    {"拳短", 13}, {"拳輕", 12}, {"拳普", 11}, {"拳重", 10}, {"拳久", 9},  {"射短", 8},  {"射長", 7},
    {"刺輕", 6},  {"刺重", 5},  {"砍輕", 4},  {"砍重", 2},  {"砍強", 3},  {"拉弩", 1},
};

// Common look of the larger menus, left hidden until something toggles them. The close handler
// keeps a reference to the form, so the form must stay at its address as long as the button can be
// clicked.
void Frame(TSe_Form& Form, const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H, bool Close) {
  Form.Name = Name;
  Form.SetupPicture("form_module", X, Y, W, H, true, 0, 0, 242, 242);
  Form.SetMargins(55, 55, 55, 55);
  if (Close) gw::CloseButton(&Form, W)->OnLeftUp = [&Form] { Form.Hide(); };
  Form.Visible = false;
}

// Lays out 30 by 30 buttons in two columns: the fourth text lands at x 35, y 35. The handlers only
// hide the menu, whatever the caption says.
void SmallMenu(TSe_Form& Form, const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H,
               std::initializer_list<const char*> Texts) {
  Form.Name = Name;
  Form.SetupPicture("Panel4-1", X, Y, W, H, true, 0, 0, 50, 50);
  Form.SetMargins(10, 10, 10, 10);
  int32_t n = 0;
  for (const char* text : Texts) {
    gw::Button(&Form, text, 5 + 30 * (n % 2), 5 + 30 * (n / 2), 30, 30)->OnLeftUp = [&Form] { Form.Hide(); };
    ++n;
  }
  Form.Visible = false;
}

// Looks through the form's direct children and takes the first match; the cast passes over
// children that are not buttons, such as the number edit. The text is converted with B5 before it
// is compared with the captions.
TSe_Button* FindButton(const TSe_Form& Form, const std::string& Text) {
  const std::string& caption = B5(Text);
  for (TSe_GrBasic* c : Form.Children)
    if (auto* b = dynamic_cast<TSe_Button*>(c); b && b->Caption == caption) return b;
  return nullptr;
}

}  // namespace

// The index is a plain global that can outlast a fight, so field and range are checked at each
// call. Callers fetch the fighter anew for every action instead of keeping the pointer.
TFightHum* CurrentFighter() {
  if (!FightField || CurrentTestFighter < 0 || CurrentTestFighter >= TFightField::kSlots) return nullptr;
  return &FightField->Fighter(CurrentTestFighter);
}

TCY_PoseListMenu::TCY_PoseListMenu() {
  Frame(*this, "TCY_PoseListMenu", 360, 450, 220, 138, true);
  for (const TPose& p : kPoses)
    gw::Button(this, p.Text, p.X, p.Y, p.W, 30)->OnLeftUp = [this, a = p.Action] { Pose(a); };
}

// Applies to the slot chosen last in the action list, or slot 0 if none was chosen. The move tick
// is set to the present before the pose starts.
void TCY_PoseListMenu::Pose(uint8_t Action) {
  TFightHum* f = CurrentFighter();
  if (!f) return;
  f->MoveTick = fight_chance::Ticks();
  f->PoseUntil(Action, 1);
}

TCY_ActionListMenu::TCY_ActionListMenu() {
  Frame(*this, "TCY_ActionListMenu", 580, 450, 220, 172, true);
  const char* moves[] = {"無", "移", "跳", "瞬"};
  for (uint8_t k = 0; k < 4; ++k)
    gw::Button(this, moves[k], 10 + 30 * k, 30, 30, 30)->OnLeftUp = [this, k] { SetMoveKind(k); };
  const char* numbers[] = {"0", "1", "2"};
  for (int32_t n = 0; n < 3; ++n)
    gw::Button(this, numbers[n], 10 + 30 * n, 65, 30, 30)->OnLeftUp = [this, n] { ChooseFighter(n); };
  // Starts at "0" to agree with the initial value of the global fighter index.
  FighterEdit = gw::Edit(this, "0", 100, 65, 30, 30);
  FighterEdit->OnChange = [this] { FighterEditChanged(); };
  const char* effects[] = {"無", "轉", "震", "殘", "魂", "分", "躲", "飛"};
  // Five effects fit in the first row and the other three go below: number 5 is at x 10, y 135,
  // and number 7 at x 70. The loop counter is also the effect kind, so the order of the captions
  // matters.
  for (uint8_t k = 0; k < 8; ++k) {
    TSe_Button* b = gw::Button(this, effects[k], 10 + 30 * (k < 5 ? k : k - 5), k < 5 ? 100 : 135, 30, 30);
    if (k == 2) b->TextColor = 0x0000FFFF;
    b->OnLeftUp = [this, k] { SetEffect(k); };
  }
}

TSe_Button* TCY_PoseListMenu::ButtonOf(const std::string& Text) const {
  return FindButton(*this, Text);
}

TSe_Button* TCY_ActionListMenu::ButtonOf(const std::string& Text) const {
  return FindButton(*this, Text);
}

void TCY_ActionListMenu::SetMoveKind(uint8_t Kind) {
  if (TFightHum* f = CurrentFighter()) f->MoveKind = Kind;
}

void TCY_ActionListMenu::ChooseFighter(int32_t Number) {
  // Only a fighter slot of a running fight is taken.
  if (!FightField || Number < 0 || Number >= TFightField::kSlots) return;
  CurrentTestFighter = Number;
  if (WidgetHooks.ShowShortMessage)
    WidgetHooks.ShowShortMessage(B5("控制FightHum:") + std::to_string(Number), 1000);
}

void TCY_ActionListMenu::FighterEditChanged() {
  // Text that is no number leaves the current fighter as it was.
  if (const auto n = TypedNumber(FighterEdit->GetText())) ChooseFighter(*n);
}

void TCY_ActionListMenu::SetEffect(uint8_t Kind) {
  TFightHum* f = CurrentFighter();
  if (!f) return;
  f->EffectKind = Kind;
  // Kinds 0 and 1 only set the field; from 2 on the effect also has to be started. The field is
  // written first, so the hook finds the new kind on the fighter.
  if (Kind >= 2 && gm_seams::FightHooks.StartEffect) gm_seams::FightHooks.StartEffect(CurrentTestFighter, Kind);
}

TCY_FightPlayerMenu::TCY_FightPlayerMenu() {
  SmallMenu(*this, "TCY_FightPlayerMenu", 580, 450, 75, 75, {"裝", "防", "逃", "關"});
}

void TCY_FightPlayerMenu::Paint() {
  // Follows the mouse: the centre of "裝" under it.
  if (Se_HInputDevice) {
    // The first button runs from 5 to 35 in both directions, so its centre is at 20: a mouse at
    // 300, 200 puts the menu at 280, 180.
    const TPoint m = Se_HInputDevice->GetMousePos();
    SetPosition(m.X - 20, m.Y - 20);
  }
  Visible = true;
}

TCY_FightEnemyMenu::TCY_FightEnemyMenu() {
  SmallMenu(*this, "TCY_FightEnemyMenu", 100, 100, 75, 130, {"攻", "特1", "特2", "特3", "特4", "關"});
}

TCY_SkillListMenu::TCY_SkillListMenu() {
  Frame(*this, "TCY_SkillListMenu", 140, 480, 260, 397, true);
  int32_t place = 0;
  for (int32_t column = 0; column < 6; ++column) {
    // The table is read column by column, so place runs on across columns: the fifth column starts
    // at index 59, which is place 60.
    for (int32_t row = 0; row < kColumnSizes[column]; ++row) {
      const TSkillButton& s = kSkills[place];
      const int32_t number = TestNumberOfPlace(place + 1);
      gw::Button(this, s.Text, 10 + 40 * column, 30 + 20 * row, 40, 20)->OnLeftUp = [this, number] {
        Press(number);
      };
      ++place;
    }
  }
  // Directly under the last column: 17 rows of 20 from 30 give 370. The two buttons of width 20
  // share that column's width.
  const int32_t y = 30 + 20 * kColumnSizes[5];
  gw::Button(this, "換", 210, y, 20, 20);
  gw::Button(this, "地震", 230, y, 20, 20)->OnLeftUp = [this] { ToggleShake(); };
}

// Searches by test number, not by table position: 46 gives 50001, 84 gives 13001, and 95 finds
// nothing.
int32_t TCY_SkillListMenu::ScriptOf(int32_t TestNumber) {
  for (int32_t place = 1; place <= kListed; ++place)
    if (TestNumberOfPlace(place) == TestNumber) return kSkills[place - 1].Script;
  return 0;
}

// Does nothing outside a fight, and then the last test is kept too. A number without a script goes
// on with script id 0.
void TCY_SkillListMenu::Press(int32_t TestNumber) {
  if (!FightField) return;
  LastTest = TestNumber;
  ScriptId = ScriptOf(TestNumber);
  // Every script id in the table is below 65536, so the 16-bit field holds it whole; a larger id
  // would be cut.
  if (TFightHum* acting = FightField->ActingFighter()) acting->ChosenSkill = uint16_t(ScriptId);
  if (gm_seams::FightHooks.PlaySkillTest) gm_seams::FightHooks.PlaySkillTest(0, 1, ScriptId);
}

void TCY_SkillListMenu::ToggleShake() {
  if (FightField) FightField->ShakingOn = FightField->ShakingOn ? 0 : 1;
}

TSe_Button* TCY_SkillListMenu::ButtonOf(const std::string& Text) const {
  return FindButton(*this, Text);
}

TCY_SoundListMenu::TCY_SoundListMenu() {
  // Made without a close button, so it is closed by toggling it from the developer menu.
  Frame(*this, "TCY_SoundListMenu", 580, 0, 220, 260, false);
  int32_t n = 0;
  for (const TSound& s : kSounds) {
    // Four to a row: the last of the 20 sounds is at x 160, y 150.
    gw::Button(this, s.Text, 10 + 50 * (n % 4), 30 + 30 * (n / 4), 50, 30)->OnLeftUp = [number = s.Number] {
      Play(number);
    };
    ++n;
  }
}

TSe_Button* TCY_SoundListMenu::ButtonOf(const std::string& Text) const {
  return FindButton(*this, Text);
}

void TCY_SoundListMenu::Play(int32_t Number) {
  char file[32];
  // The remainder keeps the number to two digits, so 7 gives "sound\WB0007.ogg" and 107 gives the
  // same file.
  std::snprintf(file, sizeof file, "sound\\WB00%02d.ogg", int(Number % 100));
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(file);
}
