/*
 * Chooses which of two tooltips, item or skill, fits the component under the mouse, and hides the
 * one that doesn't. The window registry's pass calls UpdateTooltips with that component, whose
 * type decides the branch. The remaining hooks supply what the tooltip and counter texts need,
 * such as effect names, server time and switches, with zero or false when the manager is absent.
 * Both windows must exist before anything is shown.
 */
#include "shell/TooltipWiring.h"

#include <memory>
#include <string>

#include "characters/Player.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CL_PopSkillInfoForm.h"
#include "hud/EffectNames.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_PopInfoForm.h"
#include "items/SM_PackItem.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/TimeManage.h"
#include "tables/RoleCountRd.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/WidgetHooks.h"
#include "widgets/se_SkillButton.h"

namespace {

// A hot-key slot holding an item is described through an icon of its own at the slot's place.
void DescribeHotKeyItem(const THotKeyImage& Slot) {
  // An unchanged item is not rebuilt on each pass. The caller has already checked that
  // Se_PopInfoForm exists.
  if (Slot.Number() == Se_PopInfoForm->ShownItem) return;
  // This icon lives on the stack and is gone when the function returns, so BuildItemInfo must
  // finish with it during the call.
  TSe_ItemImage icon(nullptr);
  const TPoint at = Slot.GetAbsolutePos();
  icon.SetPosition(at.X, at.Y);
  icon.SetSize(Slot.Width, Slot.Height);
  icon.Picture = Slot.Picture;
  std::copy(std::begin(Slot.Record), std::end(Slot.Record), std::begin(icon.Record));
  Se_PopInfoForm->BuildItemInfo(&icon);
}

void UpdateTooltips(TSe_GrBasic* hovered) {
  if (!Se_PopInfoForm || !CL_PopSkillInfoForm) return;
  // Each flag records that its tooltip is still wanted. A null component fails the casts below,
  // leaves both false and so hides both windows.
  bool item = false, skill = false;
  if (auto* slot = dynamic_cast<THotKeyImage*>(hovered)) {
    // A negative picture marks a slot with nothing to describe; it sets neither flag.
    if (slot->ContentKind == THotKeyImage::kItem && slot->Picture >= 0) {
      // Set even when DescribeHotKeyItem returns early, or the tooltip already showing would be
      // hidden below.
      item = true;
      DescribeHotKeyItem(*slot);
    } else if (slot->ContentKind == THotKeyImage::kSkill) {
      skill = true;
      CL_PopSkillInfoForm->ShowPlayerSkill(slot);
    }
  } else if (auto* button = dynamic_cast<Tse_SkillButton*>(hovered)) {
    skill = true;
    CL_PopSkillInfoForm->ShowPlayerSkill(button);
  } else if (auto* icon = dynamic_cast<TSe_ItemImage*>(hovered)) {
    // A bag position names its bag in its own hint.
    const bool bagPosition = dynamic_cast<TSM_Pack*>(icon) != nullptr;
    // Icons inside the tooltip itself are passed over, so it never describes its own contents.
    // ShowFor's result decides whether the window stays.
    item = !bagPosition && !icon->IsWithin(Se_PopInfoForm.get()) && Se_PopInfoForm->ShowFor(icon);
  } else if (auto* list = dynamic_cast<TMR_ImgListBox*>(hovered)) {
    skill = true;
    CL_PopSkillInfoForm->ShowListSkill(list);
  }
  // Hiding comes last, after the branches have settled both flags; moving from an item to a skill
  // thus closes the item tooltip in the same pass.
  if (!item && Se_PopInfoForm->Visible) Se_PopInfoForm->Hide();
  if (!skill && CL_PopSkillInfoForm->Visible) CL_PopSkillInfoForm->Hide();
}

}  // namespace

void WireTooltips() {
  WidgetHooks.UpdateTooltips = UpdateTooltips;
  RoleCountHooks.EffectKindName = [](uint8_t code) { return EffectName(code); };
  // Attribute lines ("name:+value") take the effect name without its trailing blank.
  character_seams::WorldPlayerHooks.AttrName = [](int code) {
    // A name such as "abc " becomes "abc"; one made up of blanks becomes empty.
    std::string name = EffectName(code);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
  };
  PopInfoHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  PopInfoHooks.FeatureSwitch = [](uint8_t byte) { return FuncsManage && FuncsManage->Flag(byte) != 0; };
  PopInfoHooks.ResetCounter = [] { return Player ? int32_t{Player->ResetsToday} : 0; };
  PopSkillHooks.LifeDrain = [](uint16_t skill) { return IsLifeDrainSkill(skill); };
}

TSe_Component* BuildPopInfoForm(TForm1&) {
  if (!Se_PopInfoForm) Se_PopInfoForm = std::make_unique<TSe_PopInfoForm>();
  return Se_PopInfoForm.get();
}

TSe_Component* BuildPopSkillInfoForm(TForm1&) {
  if (!CL_PopSkillInfoForm) CL_PopSkillInfoForm = std::make_unique<TCL_PopSkillInfoForm>();
  return CL_PopSkillInfoForm.get();
}

void FreeTooltipForms() {
  Se_PopInfoForm.reset();
  CL_PopSkillInfoForm.reset();
}
