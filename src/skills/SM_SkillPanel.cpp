/*
 * Draws skill rows: an icon button with the skill's name and level beside it. TCL_SkillPanel is a
 * plain row that paints its own text, while TLH_SkillPanel also shows the type, the learned and
 * highest level and a colour for whether the skill can be learned. SetRow prepares the texts of
 * the latter and Paint only draws them, so RefreshLevelText has to run again when the learned
 * level changes.
 */
#include "skills/SM_SkillPanel.h"

#include "characters/Player.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SkillRecord.h"
#include "tables/FSkill.h"
#include "text/DrawFont.h"

namespace {

constexpr uint32_t kTextColour = 0x91E8F4, kOutline = 0x1E2F40;
constexpr uint32_t kLearnable = 0xFFF551, kNotLearnable = 0x2C1BFF;

}  // namespace

void DrawSkillNameAndLevel(const TSe_GrBasic& Panel, uint16_t SkillId, uint8_t Level, bool WithLevel) {
  if (!DrawFont || SkillId == 0) return;
  const TPoint at = Panel.GetAbsolutePos();
  DrawFont->TextOut12(at.X + 40, at.Y + 7, SkillRecordOf(SkillId).Name, kTextColour, kOutline, 2, false);
  if (WithLevel) DrawFont->TextOut12(at.X + 118, at.Y + 22, rtl::Format("LV %3d", Level), kTextColour, kOutline, 2, false);
}

// Gives 0 for a skill the player has not learned; equipment skills do not count.
uint8_t LearnedLevel(uint16_t SkillId) {
  const int slot = Player ? Player->FindSkillSlot(SkillId) : 0;
  return slot != 0 ? Player->Skills[size_t(slot)].Level : 0;
}

TSM_SkillPanel::TSM_SkillPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TSM_SkillPanel";
}

TCL_SkillPanel::TCL_SkillPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TCL_SkillPanel";
  SetupPicture("Panel_Skill", 0, 0, 172, 40, false);
  Button = new TSM_SkillBtn(this);
  Button->SetPosition(3, 3);
  Button->SetSize(32, 32);
}

// Panel and button get the same tag, as either may be asked for it.
void TCL_SkillPanel::SetSkill(int32_t NewTag, uint16_t SkillId, uint8_t Level) {
  SetSkillButton(*Button, NewTag, SkillId, Level);
  Tag = NewTag;
}

void TCL_SkillPanel::SetTag(int32_t NewTag) {
  Tag = NewTag;
  Button->Tag = NewTag;
}

// The button's tag becomes 0 here while the panel keeps its own.
void TCL_SkillPanel::ClearSkill() {
  Button->ClearSkill();
}

uint16_t TCL_SkillPanel::SkillId() const {
  return uint16_t(Button->Skill);
}

void TCL_SkillPanel::Paint() {
  TSe_panel::Paint();
  if (Button->Skill != 0) DrawSkillNameAndLevel(*this, SkillId(), Button->Level, true);
}

TLH_SkillPanel::TLH_SkillPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLH_SkillPanel";
  PixelHit = false;  // the whole row answers a click, not only its picture
  Button = new TSM_SkRegressBtn(this);
  Button->SetPosition(12, 12);
  Button->SetSize(32, 32);
  if (Se_CachePicDB) FramePicture = Se_CachePicDB->FindPicture("icon_ItemGrid_01");
  NameOutline = kOutline;
}

void TLH_SkillPanel::SetRow(uint16_t SkillId, uint8_t NewLevel, bool Learnable) {
  // Index 0 means there is no such record, and the row is then emptied instead of keeping the
  // former skill.
  RecordNo = FSkill && SkillId != 0 ? FSkill->RecordIndex(SkillId) : 0;
  if (RecordNo == 0) {
    ClearRow();
    return;
  }
  const rSkillRecord r = SkillRecordOf(SkillId);
  Skill = SkillId;
  Level = NewLevel;
  // SetSkillButton overwrites the tag, so the present one is read and handed back; clicks report
  // it.
  const int32_t tag = Button->Tag;
  SetSkillButton(*Button, tag, SkillId, NewLevel);
  NameText = r.Name;
  TypeText = SkillTypeName(r.Type);
  // Needs Skill and Level set first, and comes after SetSkillButton because it writes to the
  // button's record too.
  RefreshLevelText();
  NameColour = Learnable ? kLearnable : kNotLearnable;
  NameOutline = kOutline;
}

void TLH_SkillPanel::ClearRow() {
  RecordNo = 0;
  Skill = 0;
  Level = 0;
  NameText.clear();
  TypeText.clear();
  LevelText.clear();
  Button->ClearSkill();
  // ClearSkill has just set the button's tag to 0; the row's tag is put back so that clicks still
  // name this row.
  Button->Tag = Tag;
}

void TLH_SkillPanel::RefreshLevelText() {
  if (Skill == 0) return;
  // Shows the player's learned level, not the row's Level, which goes to the button: learned 3 of
  // 10 reads "LV 3/10".
  LevelText = rtl::Format("LV %d/%d", LearnedLevel(Skill), FSkill ? FSkill->MaxLevel(Skill) : 0);
  // The id is stored low byte first: 300 becomes 44 and 1.
  Button->Record[0] = uint8_t(Skill);
  Button->Record[1] = uint8_t(Skill >> 8);
  Button->Level = Level;
}

void TLH_SkillPanel::Paint() {
  TSe_panel::Paint();
  const TPoint at = Button->GetAbsolutePos();
  if (FramePicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(FramePicture, at.X - 4, at.Y - 4);
  if (!DrawFont || Skill == 0) return;
  DrawFont->TextOut16(at.X + 40, at.Y, NameText, NameColour, NameOutline, 2, false);
  DrawFont->TextOut12(at.X + 40, at.Y + 18, TypeText, kTextColour, kOutline, 2, false);
  DrawFont->TextOut12(at.X + 180, at.Y + 18, LevelText, kTextColour, kOutline, 2, false);
}
