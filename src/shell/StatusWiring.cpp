#include "shell/StatusWiring.h"

#include <functional>
#include <string>
#include <utility>

#include "army/CY_Organ.h"
#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FightSeams.h"
#include "hud/RoleCountAttrUI.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/SM_EquipForm.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"
#include "skills/SM_SKillForm.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

using window_routes::Chain;

namespace cs = character_seams;

TSe_StatusInfoForm* Status() {
  return Se_StatusInfoForm.get();
}

void Toggle(uint8_t Page) {
  TSe_StatusInfoForm* form = Status();
  if (!form) return;
  if (form->Visible) return form->Hide();
  form->Show();
  if (Page == 1) form->SelectTab(1);
}

// After the local player's look changes, the own windows that are up take it again.
void ShowOwnWindowsAgain() {
  for (TSe_GrBasic* w :
       {static_cast<TSe_GrBasic*>(Se_StatusInfoForm.get()), static_cast<TSe_GrBasic*>(SM_EquipForm.get()),
        static_cast<TSe_GrBasic*>(SM_SKillForm.get())})
    if (w && w->Visible) w->Show();
}

}  // namespace

void WireStatusForm() {
  character_seams::NoticeHooks.ShowOwnWindowsAgain = ShowOwnWindowsAgain;
  SysTemBarHooks.ToggleStatusWindow = [] { Toggle(0); };
  MainStatusHooks.ToggleStatusWindow = Toggle;
  StatusFormHooks.ToggleAttributeSummary = [](int32_t x, int32_t y) {
    if (!RoleCountAttrUI) return;
    RoleCountAttrUI->SetPosition(x, y);
    RoleCountAttrUI->ToggleVisible();
  };
  StatusFormHooks.AchievementsOn = [] { return FuncsManage && FuncsManage->Flag(25) != 0; };
  StatusFormHooks.OwnArmyName = [] { return CY_OrganManage ? CY_OrganManage->ArmyName : std::string(); };
  StatusFormHooks.ActingFighterId = []() -> int32_t {
    if (!FightField || FightField->ActingIndex < 0 || FightField->ActingIndex >= TFightField::kSlots)
      return -1;
    return FightField->Fighter(FightField->ActingIndex).Id;
  };
  purse_seams::AchievementHooks.EquipScore = [](const uint8_t* record) {
    return int32_t{TSe_StatusInfoForm::EquipScore(record)};
  };
  cs::PlayerHooks.StatusGeneralLeft = [](int32_t generalId, bool stillThere) {
    TSe_StatusInfoForm* form = Status();
    if (!form || !form->ShownCharacter() || form->ShownCharacter()->Id != generalId) return;
    form->SelectCharacter(stillThere ? form->ShownNumber : 0);
  };
  Chain(cs::PlayerHooks.GeneralStatsChanged, std::function<void(TFollowNpc&)>([](TFollowNpc& general) {
          TSe_StatusInfoForm* form = Status();
          if (form && form->Visible && !form->Pending() && form->ShownCharacter() == &general)
            form->SelectCharacter(form->ShownNumber);
        }));
  Chain(fight_seams::Hud.HideRosterAndStatus, std::function<void()>([] {
          if (Status() && Status()->Visible) Status()->Hide();
        }));
  // The reset to the login puts a new player in place: the window, hidden without its Hide, would
  // still point at the old one and its generals.
  HandleResetStep(TResetStep::ResetLateWindows, "TSe_StatusInfoForm", [] {
    if (Status()) Status()->ForgetCharacter();
  });
  // One answer for both figures a skill may be aimed at: the equipment window's and the status
  // window's (which does not draw its figure, so the mouse is never over it).
  WidgetHooks.IsOverFigurePreview = [] {
    const bool overEquipFigure = SM_EquipForm && SM_EquipForm->Visible && Se_HInputDevice &&
                                 Se_HInputDevice->FStopObject == SM_EquipForm->Preview;
    return overEquipFigure || (Status() && Status()->Visible && Status()->PreviewFigure().MouseOver);
  };
}

void WireStatusSwitches(TFuncsManage& Funcs) {
  Funcs.Windows.ApplyStatusLayout = [](const TStatusLayout& layout) {
    if (!Status()) return;
    for (const auto& place : layout.Buttons) Status()->PlaceButton(place.Button, place.X, place.Y);
    // The layout for titles off puts the skill button where the achievements button stood.
    if (FuncsManage && FuncsManage->Flag(25) == 0) Status()->EffortButton->Hide();
  };
}

TSe_Component* BuildStatusInfoForm(TForm1&) {
  if (!Se_StatusInfoForm) Se_StatusInfoForm = std::make_unique<TSe_StatusInfoForm>();
  Se_StatusInfoForm->Visible = false;
  return Se_StatusInfoForm.get();
}

void FreeStatusForms() {
  Se_StatusInfoForm.reset();
}
