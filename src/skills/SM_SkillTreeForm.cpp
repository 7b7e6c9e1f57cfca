/*
 * Draws a scrolling grid of skill icons from a tree table and starts the walk to a skill's teacher
 * on a click. SelectTab and SelectSubTab set Tab and SubTab, from which Tree picks the table.
 * Paint clears the 120 buttons, then DrawRecord fills those whose records lie in the eight rows
 * below the scroll position, so the buttons are reused as the grid scrolls. Render adds levels or
 * shading over the buttons Paint left visible, and GoToTeacher reads the destination DrawRecord
 * stored in the button.
 */
#include "skills/SM_SkillTreeForm.h"

#include "characters/Player.h"
#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SkillRecord.h"
#include "skills/SkillSeams.h"
#include "tables/FSkillTree.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kCell = 38, kAnimFrames = 7;
constexpr uint32_t kLineNo = 0, kTeacherNpc = 3, kTeacherMap = 5, kTeacherX = 7, kTeacherY = 11;

int32_t Find(const std::string& Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

}  // namespace

// Classes 17, 18 and 19 are taught only while their feature switch (bytes 2, 4, 5) is on.
bool TSM_SkillTreeForm::TeacherOpen(uint16_t SkillId) {
  const uint8_t cls = SkillRecordOf(SkillId).SkillClass;
  // Other classes give -1 and are open; for these three an unset FeatureOn hook counts as switched
  // off.
  const int byte = cls == 17 ? 2 : cls == 18 ? 4 : cls == 19 ? 5 : -1;
  return byte < 0 || (SkillTreeHooks.FeatureOn && SkillTreeHooks.FeatureOn(byte));
}

TSM_SkillTreeForm::TSM_SkillTreeForm() {
  Name = "TSM_SkillTreeForm";
  SetupPicture("Form_SkillTree", 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - kWidth) / 2, ScreenHeight / 2 - 225);
  SetCloseButtonPos(kWidth - 25, 4);
  Visible = false;
  panelLearned_ = Find("icon_SktreePanel1");
  panelOther_ = Find("icon_SktreePanel2");
  anim_ = Find("Anim_SkillTreePanel");
  for (int i = 1; i <= 5; ++i) backgrounds_[size_t(i)] = Find("SkillTreeBG" + std::to_string(i));
  for (int i = 1; i <= 15; ++i) lines_[size_t(i)] = Find("icon_SkillTreeLine" + std::to_string(i));
  const auto wheel = [this](TSe_GrBasic* e) {
    e->OnWheelUp = [this] { ScrollBar->LineUp(); };
    e->OnWheelDown = [this] { ScrollBar->LineDown(); };
  };
  for (int i = 1; i <= kButtons; ++i) {
    auto* b = new TSM_SkRegressBtn(this);
    // Fifteen icons to a row: button 16 has column 1 and row 2, giving x = 38 and y = 2 * 38 + 71
    // = 147.
    b->SetPosition(kCell * ((i - 1) % kColumns + 1), kCell * ((i - 1) / kColumns + 1) + 71);
    b->SetSize(32, 32);
    b->Tag = i;
    b->Visible = false;
    b->OnLeftUpTag = [this](int32_t tag) { GoToTeacher(tag); };
    Buttons[size_t(i)] = b;
  }
  ScrollUp = new TSe_Button(this);
  ScrollUp->SetupPicture("btn_Bar2", kWidth - 33, 86, 13, 13, false);
  ScrollUp->OnLeftDown = [this] { ScrollBar->LineUp(); };
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", kWidth - 33, 99, 13, 321, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(18, 50);
  ScrollDown = new TSe_Button(this);
  ScrollDown->SetupPicture("btn_Bar1", kWidth - 33, 420, 13, 13, false);
  ScrollDown->OnLeftDown = [this] { ScrollBar->LineDown(); };
  wheel(this);
  wheel(ScrollUp);
  wheel(ScrollDown);
  for (int n = 1; n <= 3; ++n) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture("Tab_SKTree" + std::to_string(n), 76 * n + 326, 26, 76, 29, false);
    b->Tag = n;
    b->OnLeftDownTag = [this](int32_t tag) { SelectTab(tag); };
    wheel(b);
    TabButtons[size_t(n)] = b;
  }
  for (int n = 1; n <= 4; ++n) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture("Tab_SKTree_Sub" + std::to_string(n), 76 * n + 251, 56, 76, 29, false);
    b->Tag = n;
    b->OnLeftDownTag = [this](int32_t tag) { SelectSubTab(tag); };
    wheel(b);
    SubTabButtons[size_t(n)] = b;
  }
  // Comes last because it uses the scroll bar and both sets of tab buttons.
  SelectSubTab(1);
}

TSM_SkillTreeForm::~TSM_SkillTreeForm() = default;

const TFSkillTree* TSM_SkillTreeForm::Tree() const {
  // Sub-tabs 1 to 4 use the tables of the same index, tab 2 uses table 0 and tab 3 table 5; an
  // index past the end gives null.
  const size_t index = Tab == 1 ? size_t(SubTab) : Tab == 2 ? 0 : 5;
  return index < FSkillTree.size() ? FSkillTree[index].get() : nullptr;
}

void TSM_SkillTreeForm::SelectTab(int32_t NewTab) {
  if (NewTab < 1 || NewTab > 3) return;
  Tab = NewTab;
  for (int n = 1; n <= 3; ++n) TabButtons[size_t(n)]->Latched = n == Tab;
  for (int n = 1; n <= 4; ++n) SubTabButtons[size_t(n)]->SetVisible(Tab == 1);
  const TFSkillTree* tree = Tree();
  ScrollBar->SetRange(tree ? tree->LastRow() : 0, kRows);
  ScrollBar->SetScrollPos(0);
}

void TSM_SkillTreeForm::SelectSubTab(int32_t NewSubTab) {
  if (NewSubTab < 1 || NewSubTab > 4) return;
  // Set before SelectTab, which sizes the scroll bar from the table that SubTab picks.
  SubTab = NewSubTab;
  SelectTab(1);
  for (int n = 1; n <= 4; ++n) SubTabButtons[size_t(n)]->Latched = n == SubTab;
}

void TSM_SkillTreeForm::Show() {
  const uint8_t job = Player ? Player->Profession : 0;
  if (job >= 1 && job <= 4)
    SelectSubTab(job);
  else
    SelectTab(2);
  TLH_Form::Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(ScrollBar);
}

TPoint TSM_SkillTreeForm::CellPosition(int32_t Row, int32_t Column) const {
  const int32_t p = ScrollBar->Position;
  if (Row < p + 1) return {0, 0};
  // The frame starts 3 pixels left of and above the icon, which centres a 32-pixel icon in its
  // 38-pixel cell: unscrolled, row 1, column 1 gives (35, 106), and button 1 stands at (38, 109).
  return {kCell * Column - 3, kCell * (Row - p) + 68};
}

void TSM_SkillTreeForm::GoToTeacher(int32_t Button) {
  if (Button < 1 || Button > kButtons || !Player || Player->PartyRole >= 2) return;
  const TSM_SkRegressBtn& b = *Buttons[size_t(Button)];
  if (b.TeacherMap != 0) Player->StartNavigation(b.TeacherMap, b.TeacherX, b.TeacherY, 0);
}

void TSM_SkillTreeForm::StepAnimation() {
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps to 0.
  if (now - FrameTick < kFrameMs) return;
  FrameTick = now;
  Frame = Frame >= kAnimFrames - 1 ? 0 : Frame + 1;
}

bool TSM_SkillTreeForm::Learned(uint16_t SkillId, uint8_t& Level) const {
  if (!Player) return false;
  // Ordinary skills are looked up before life skills. Level is written only when the result is
  // true, so callers set it to 0 first.
  if (const int slot = Player->FindSkillSlot(SkillId); slot != 0) {
    Level = Player->Skills[size_t(slot)].Level;
    return true;
  }
  if (Player->FindLifeSkillSlot(SkillId) != 0) {
    Level = Player->LifeSkillLevel(SkillId);
    return true;
  }
  return false;
}

void TSM_SkillTreeForm::DrawRecord(uint32_t Record, int32_t Position) {
  // Paint has already made sure that the tree and Se_CachePicDB are not null; another caller must
  // do the same.
  const TFSkillTree& t = *Tree();
  const int32_t row = t.Row(Record), column = t.Column(Record);
  const TPoint cell = CellPosition(row, column);
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X + cell.X, y = at.Y + cell.Y;
  const uint16_t id = t.SkillId(Record);
  // A record without a skill is a piece of connecting line and takes no button.
  if (id == 0) {
    const uint8_t line = t.Records.Byte(Record, kLineNo);
    if (line >= 1 && line <= 15 && lines_[line] >= 0) Se_CachePicDB->Draw(lines_[line], x, y);
    return;
  }
  uint8_t level = 0;
  if (!Learned(id, level)) {
    if (panelOther_ >= 0) Se_CachePicDB->Draw(panelOther_, x, y);
  } else if (level >= SkillRecordOf(id).MaxLevel && anim_ >= 0) {
    // The frames are stacked in one picture, 38 pixels each: frame 2 is the strip from y = 76 to
    // 114. Without that picture a skill at its maximum falls through to the plain learned frame.
    Se_CachePicDB->DrawPart(anim_, x, y, TRect{0, kCell * Frame, kCell, kCell * (Frame + 1)});
  } else if (panelLearned_ >= 0) {
    Se_CachePicDB->Draw(panelLearned_, x, y);
  }
  if (column < 1 || column > kColumns || Position < 0 || Position >= kRows) return;
  // Position counts visible rows from 0 while columns count from 1, so position 2, column 4 is
  // button 2 * 15 + 4 = 34. The test above keeps the index within 1 to 120.
  TSM_SkRegressBtn& b = *Buttons[size_t(Position * kColumns + column)];
  SetSkillButton(b, b.Tag, id, Player ? Player->SkillLevel(id) : 0);
  b.TeacherNpc = t.Records.Word(Record, kTeacherNpc);
  if (TeacherOpen(id)) {
    b.TeacherMap = t.Records.Word(Record, kTeacherMap);
    b.TeacherX = int32_t(t.Records.Long(Record, kTeacherX));
    b.TeacherY = int32_t(t.Records.Long(Record, kTeacherY));
  }
  b.Visible = true;
}

void TSM_SkillTreeForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const int32_t bg = backgrounds_[size_t(Tab == 1 ? SubTab : 5)];
  if (bg >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(bg, at.X + 20, at.Y + 85);
  StepAnimation();
  // Emptied on each pass, so that a button whose cell now holds a line or nothing does not keep
  // the skill it showed before a scroll or tab change.
  for (int i = 1; i <= kButtons; ++i) {
    Buttons[size_t(i)]->ClearSkill();
    Buttons[size_t(i)]->Tag = i;
    Buttons[size_t(i)]->Visible = false;
  }
  const TFSkillTree* tree = Tree();
  if (!tree || !Se_CachePicDB) return;
  const int32_t p = ScrollBar->Position;
  for (uint32_t r = 1; r <= tree->Count; ++r) {
    const int32_t row = tree->Row(r);
    // At scroll position 3 this takes rows 4 to 11 and hands them on as positions 0 to 7.
    if (row > p && row <= p + kRows) DrawRecord(r, row - p - 1);
  }
}

void TSM_SkillTreeForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TLH_Form::Render(Input);
  const rSurface16* target = UITargets.Main;
  for (int i = 1; i <= kButtons; ++i) {
    const TSM_SkRegressBtn& b = *Buttons[size_t(i)];
    if (!b.Visible) continue;
    const TPoint at = b.GetAbsolutePos();
    uint8_t level = 0;
    if (Learned(uint16_t(b.Skill), level)) {
      if (!DrawFont) continue;
      // Anchored at the icon's bottom-right corner.
      const std::string text = std::to_string(level);
      DrawFont->TextOut12(at.X + b.Width - TDrawFont::TextWidth(text, 12), at.Y + b.Height + 3 - 12, text,
                          0x00FFFF, 0, 2, false);
    } else if (target && target->Pixels) {
      // Blends black over an unlearned icon directly in the main surface's pixels, after the base
      // Render so that the shade lies on top.
      BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X, at.Y, b.Width,
                       b.Height, ColorToARGB(150, 0), false);
    }
  }
}
