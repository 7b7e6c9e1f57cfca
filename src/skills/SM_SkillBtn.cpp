/*
 * Handles what the mouse does with a skill icon. Pressing the left button on an active skill
 * starts a drag, and dropping it on a hot-key slot assigns the skill there. Releasing the button
 * uses the skill: it goes to the fight field if there is one, and outside a fight it opens a stall
 * or life skill or is armed on the hot-key form. SetSkillButton and ClearSkill fill and empty the
 * icon, and Skill being 0 marks it as empty for the handlers.
 */
#include "skills/SM_SkillBtn.h"

#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_HotKeyForm.h"
#include "render/Se_CachePicDB.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillTreeForm.h"
#include "skills/SkillRecord.h"
#include "skills/SkillSeams.h"
#include "skills/SkillTalk.h"
#include "tables/FLifeSkill.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr uint8_t kPassive = 3;
constexpr uint16_t kStallSkill = 11006;

// The target kinds that may be used outside a fight; SkillTabOf puts all four on tab 3 unless the
// skill is passive.
bool UsableOnTarget(uint8_t TargetKind) {
  return TargetKind == 6 || TargetKind == 7 || TargetKind == 14 || TargetKind == 24;
}

}  // namespace

void SetSkillButton(TSM_SkillBtn& Button, int32_t Tag, uint16_t SkillId, uint8_t Level) {
  Button.SetSkill(SkillId, Level);
  // Must follow SetSkill, so that the second picture matches the new icon.
  Button.SecondPicture = Button.Picture;
  Button.Tag = Tag;
  Button.Skill = SkillId;
  Button.SlotKind = TSM_SkillBtn::kHoldsSkill;
}

TSM_SkillBtn::TSM_SkillBtn(TSe_GrBasic* Parent) : Tse_SkillButton(Parent) {
  Name = "TSM_SkillBtn";
  IconCell = kCell;
  SlotKind = kEmptyKind;
}

// Also sets Tag to 0, so a panel that needs the tag afterwards must put it back.
void TSM_SkillBtn::ClearSkill() {
  ClearSlot();
  Tag = 0;
  Picture = SecondPicture = -1;
  Skill = 0;
  SlotKind = kEmptyKind;
}

bool TSM_SkillBtn::HoldsActiveSkill() const {
  return Skill != 0 && SkillRecordOf(uint16_t(Skill)).Type != kPassive;
}

bool TSM_SkillBtn::IsInSkillBook() const {
  if (Level == 0 || !Parent) return false;
  if (SM_SkillTreeForm && Parent == SM_SkillTreeForm.get()) return true;
  const TSe_GrBasic* book = SM_SKillForm.get();
  if (!book) return false;
  // The book is either the grandparent, for panels placed straight on it, or one step higher, for
  // panels on the general or equipment page.
  const TSe_GrBasic* up = Parent->Parent;
  return up && (up == book || up->Parent == book);
}

void TSM_SkillBtn::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (!HoldsActiveSkill()) return;
  Tse_SkillButton::LeftMouseDown(Shift, PointX, PointY);
  if (!Se_DragItem || !Visible) return;
  TSe_DragItem& drag = *Se_DragItem;
  drag.Begin(this, Shift, Se_HInputDevice ? Se_HInputDevice->MouseX : PointX,
             Se_HInputDevice ? Se_HInputDevice->MouseY : PointY);
  drag.ItemId = uint16_t(Skill);
  drag.SrcX = drag.SrcY = 0;
  drag.SrcWidth = drag.SrcHeight = kCell;
  // The callback holds this button, which must therefore live until the drop.
  drag.OnDrop = [this](TSe_DragItem* d, TSe_GrBasic* target) { DropOnHotKey(d, target); };
  drag.DropOwner = this;
}

void TSM_SkillBtn::DropOnHotKey(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Visible) return;
  auto* slot = dynamic_cast<THotKeyImage*>(Target);
  if (slot && Drag->Source == this) {
    slot->AssignSkill(uint16_t(Skill));
    if (MouseInfo) MouseInfo->SetGameCursor(0);
  }
  // The drag is ended wherever it was dropped; only a hot-key slot takes the skill.
  Drag->Source = nullptr;
  if (SM_SKillForm) SM_SKillForm->RefreshSkills();
}

void TSM_SkillBtn::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  const rSkillRecord r = SkillRecordOf(uint16_t(Skill));
  if (Skill == 0 || r.Type == kPassive) return;
  const uint16_t id = uint16_t(Skill);
  const bool learned = Player && Player->FindSkillSlot(id) != 0;
  const uint8_t fight = Player ? Player->FightState : 0;
  // Skills shown but not learned by the player, such as those of a general or from equipment, stop
  // here in fight states 0 and 4 unless their type is 0.
  if (r.Type != 0 && (fight == 0 || fight == 4) && !learned) {
    skill_talk::Notice("戰鬥中才能施放");
    return;
  }
  Tse_SkillButton::LeftMouseUp(Shift, PointX, PointY);
  if (FightField) {
    FightField->ChooseSkill(id);
    if (SM_SKillForm) SM_SKillForm->Hide();
  }
  // From here on only clicks outside a fight count.
  if (fight != 0) return;
  if (id == kStallSkill) {
    if (HotKeyFormHooks.StallOperation) HotKeyFormHooks.StallOperation();
    return;
  }
  if (const int kind = TFLifeSkill::LifeSkillKind(id); kind != 0) {
    if (HotKeyFormHooks.OpenLifeSkill) HotKeyFormHooks.OpenLifeSkill(kind);
    return;
  }
  // Learned also implies that Player exists, which the SP check below relies on.
  if (!UsableOnTarget(r.TargetKind) || !learned) {
    skill_talk::Box("該技能只能在戰鬥中使用", 1200);
    return;
  }
  if (!Player->HasSpFor(id)) {
    skill_talk::Box("SP不足", 1200);
    return;
  }
  if (Se_HotKeyForm) Se_HotKeyForm->ArmSkill(id);
}

void TSM_SkillBtn::RightMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  // Not the item icon's right click: that opens item previews.
  TSe_Component::RightMouseUp(Shift, PointX, PointY);
  if (IsInSkillBook() && SkillBookHooks.TogglePopHotSkillMenu) SkillBookHooks.TogglePopHotSkillMenu(*this);
}

TSM_SkRegressBtn::TSM_SkRegressBtn(TSe_GrBasic* Parent) : TSM_SkillBtn(Parent) {
  Name = "TSM_SkRegressBtn";
}

void TSM_SkRegressBtn::ClearSkill() {
  TSM_SkillBtn::ClearSkill();
  TeacherMap = 0;
  TeacherX = TeacherY = 0;
  TeacherNpc = 0;
}

// Left empty on purpose: without the base call no drag begins.
void TSM_SkRegressBtn::LeftMouseDown(uint32_t, int32_t, int32_t) {}

// Skips skill use altogether and passes on the tag, so the tag must survive refilling and
// clearing; TLH_SkillPanel sees to that.
void TSM_SkRegressBtn::LeftMouseUp(uint32_t, int32_t, int32_t) {
  Fire(OnLeftUpTag, Tag);
}
