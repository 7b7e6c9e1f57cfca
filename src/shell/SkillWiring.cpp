/*
 * Builds the skill windows, owns their release and links them to the HUD, the items, the map
 * events and the network. Each builder creates its window once and returns a plain pointer, while
 * the global smart pointer keeps ownership. WireSkills then fills the hook tables with small
 * functions that look up the windows when called, so a window that is not built yet or already
 * freed is skipped. Two hooks are wrapped rather than replaced: calls they do not handle go on to
 * the function that was installed before.
 */
#include "shell/SkillWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/CL_PopSkillInfoForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_StatusInfoForm.h"
#include "hud/SkillChoosers.h"
#include "items/ItemSeams.h"
#include "net/FConnect.h"
#include "map/EventSeams.h"
#include "net/Dispatcher.h"
#include "shell/FuncsManage.h"
#include "characters/PurseSeams.h"
#include "skills/LH_SkillLevelUpForm.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillRegressForm.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillTreeForm.h"
#include "skills/SkillRecord.h"
#include "skills/SkillSeams.h"
#include "widgets/LH_Prompt.h"
#include "widgets/WindowKinds.h"

namespace {

namespace cs = character_seams;

// Finds the general by object identity, not by id. Slots run from 1 to 4; 0 means that there is no
// player or the general is not in the team.
int32_t TeamSlotOf(const TFollowNpc& General) {
  for (int k = 1; k <= 4; ++k)
    if (Player && Player->General(k) == &General) return k;
  return 0;
}

// Links the skill window to the HUD's lists, level-up refresh, tooltips and status window.
void WireSkillBook() {
  SkillChooserHooks.PlayerSkills = [](uint8_t tab) { return TSM_SKillForm::BuildSkillList(tab, false); };
  SkillChooserHooks.TransformSkills = [](uint8_t tab) { return TSM_SKillForm::BuildTransformSkillList(tab); };
  SkillChooserHooks.GeneralSkills = [](const TFollowNpc& general) {
    return TSM_SKillForm::BuildGeneralSkillList(TeamSlotOf(general), false);
  };
  cs::HudHooks.RefreshSkillWindows = [] {
    if (SM_SKillForm) SM_SKillForm->RefreshSkills();
  };
  // A new level: the prompts and the skill window show what it opened.
  cs::HudHooks.RefreshAfterLevel = [] {
    if (PromptWindow) PromptWindow->Refresh();
    if (SM_SKillForm) SM_SKillForm->RefreshSkills();
  };
  const auto name = [](uint16_t id) { return SkillRecordOf(id).Name; };
  // The range is tested before narrowing to 16 bits; otherwise 65537 would be looked up as skill
  // 1. Ids outside 1 to 65535 give an empty name.
  cs::OtherHooks.SkillName = [name](int32_t id) { return id > 0 && id <= 0xFFFF ? name(uint16_t(id)) : ""; };
  item_seams::OwnerHooks.SkillName = name;
  SysTemBarHooks.ToggleSkills = [] {
    if (SM_SKillForm) SM_SKillForm->ToggleVisible();
  };
  StatusFormHooks.ShowSkillWindow = [](int32_t x, int32_t y, uint8_t shown) {
    if (!SM_SKillForm) return;
    TSM_SKillForm& book = *SM_SKillForm;
    book.SetPosition(x, y);
    // Asking for another owner switches an open window and leaves it open; asking for the same
    // owner again closes it. Example: open on owner 0, a call with 2 shows owner 2, and a second
    // call with 2 hides the window.
    if (book.OwnerIndex != shown) {
      book.SelectOwner(shown);
      if (book.Visible) return;
    }
    book.ToggleVisible();
  };
  PopSkillHooks.InSkillBook = [](const Tse_SkillButton& button) {
    // A button of another class makes the cast give null and so counts as outside the book.
    const auto* b = dynamic_cast<const TSM_SkillBtn*>(&button);
    return b && b->IsInSkillBook();
  };
  // A negative index is rejected before the cast, which would turn it into a huge unsigned one.
  // Without FuncsManage the feature is off.
  SkillTreeHooks.FeatureOn = [](int byte) { return FuncsManage && byte >= 0 && FuncsManage->Flag(size_t(byte)) != 0; };
}

// The two wrapped hooks capture their predecessor at this moment, so the handlers they pass calls
// on to must be installed earlier; one assigned later would replace the wrapper.
void WireSkillWindows(TDispatcher& Routes) {
  Routes.Register("TLH_SkillLevelUpForm.HandleResult", [](const TRouteCall& call) {
    if (LH_SkillLevelUpForm) LH_SkillLevelUpForm->HandleResult(call.Text);
  });
  Routes.Register("TSM_FNpcSkillLvUpForm.HandleResult", [](const TRouteCall& call) {
    if (SM_FNpcSkillLvUpForm) SM_FNpcSkillLvUpForm->HandleResult(call.Text);
  });
  Routes.Register("TSM_SkillRegressForm.HandleResult", [](const TRouteCall& call) {
    if (SM_SkillRegressForm) SM_SkillRegressForm->HandleResult(call.Text);
  });
  namespace es = event_engine_seams;
  es::Windows.ClearSkillList = [] {
    if (LH_SkillLevelUpForm) LH_SkillLevelUpForm->ClearList();
  };
  es::Windows.AddSkill = [](uint16_t skill) {
    if (LH_SkillLevelUpForm) LH_SkillLevelUpForm->AddSkill(skill);
  };
  // Kind 2 is the teacher's window; the shops keep theirs.
  es::Windows.ShowServiceWindow = [shops = es::Windows.ShowServiceWindow](uint8_t kind) {
    if (kind != 2) {
      if (shops) shops(kind);
      return;
    }
    // A player whose PartyRole is 2 does not get the window.
    if (LH_SkillLevelUpForm && !(Player && Player->PartyRole == 2)) LH_SkillLevelUpForm->Show();
  };
  purse_seams::BagHooks.RefreshSkillLevelUp = [] {
    // A hidden window is left alone.
    if (LH_SkillLevelUpForm && LH_SkillLevelUpForm->Visible) LH_SkillLevelUpForm->FindSkillCard();
  };
  namespace is = item_seams;
  is::OwnerHooks.Open = [others = is::OwnerHooks.Open](is::TUseWindow window, int64_t a, int64_t b) {
    if (window != is::TUseWindow::SkillForgetting) {
      if (others) others(window, a, b);
      return;
    }
    // Checked on the 64-bit value, before the cast: 257 would otherwise become slot 1.
    if (!SM_SkillRegressForm || a < 1 || a > 25) return;
    // Hiding first makes Show start afresh with the new slot, even if the window was open for
    // another item.
    SM_SkillRegressForm->Hide();
    SM_SkillRegressForm->ItemSlot = uint8_t(a);
    SM_SkillRegressForm->Show();
  };
}

}  // namespace

TSe_Component* BuildSkillForm(TForm1&) {
  if (!SM_SKillForm) SM_SKillForm = std::make_unique<TSM_SKillForm>();
  return SM_SKillForm.get();
}

TSe_Component* BuildSkillTreeForm(TForm1&) {
  if (!SM_SkillTreeForm) SM_SkillTreeForm = std::make_unique<TSM_SkillTreeForm>();
  return SM_SkillTreeForm.get();
}

TSe_Component* BuildSkillLevelUpForm(TForm1&) {
  if (!LH_SkillLevelUpForm) LH_SkillLevelUpForm = std::make_unique<TLH_SkillLevelUpForm>();
  // The name is tied to a getter that reads the global on each lookup, so no pointer to the window
  // is stored in the registry.
  WindowKinds().Register("TLH_SkillLevelUpForm",
                         [] { return static_cast<TSe_GrBasic*>(LH_SkillLevelUpForm.get()); });
  return LH_SkillLevelUpForm.get();
}

TSe_Component* BuildFNpcSkillLvUpForm(TForm1&) {
  if (!SM_FNpcSkillLvUpForm) SM_FNpcSkillLvUpForm = std::make_unique<TSM_FNpcSkillLvUpForm>();
  WindowKinds().Register("TSM_FNpcSkillLvUpForm",
                         [] { return static_cast<TSe_GrBasic*>(SM_FNpcSkillLvUpForm.get()); });
  return SM_FNpcSkillLvUpForm.get();
}

TSe_Component* BuildSkillRegressForm(TForm1&) {
  if (!SM_SkillRegressForm) SM_SkillRegressForm = std::make_unique<TSM_SkillRegressForm>();
  return SM_SkillRegressForm.get();
}

// The names are unregistered before the windows go, so that no lookup by name reaches a window
// being destroyed. Calling this again is harmless to the pointers, as a reset of an empty one does
// nothing.
void FreeSkillForms() {
  WindowKinds().Unregister("TLH_SkillLevelUpForm");
  WindowKinds().Unregister("TSM_FNpcSkillLvUpForm");
  SM_SkillRegressForm.reset();
  SM_FNpcSkillLvUpForm.reset();
  LH_SkillLevelUpForm.reset();
  SM_SKillForm.reset();
  SM_SkillTreeForm.reset();
}

// The connection is used just for its routes; none of the hooks keeps a reference to it.
void WireSkills(TFConnect& Connect) {
  WireSkillBook();
  WireSkillWindows(Connect.Routes());
}
