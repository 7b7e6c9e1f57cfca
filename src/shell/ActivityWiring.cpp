/*
 * Builds the activity windows and connects them to the rest of the client. Server messages reach
 * the activity list and the festival window through the dispatcher, while hooks let the activity
 * notice, the status panel, the army window and the player code ask for data or open the list. The
 * windows live in global pointers that the hooks read when they run, so a hook called while its
 * object is missing does nothing or gives a neutral answer. WireActivitySwitches extends a
 * callback that is already installed instead of replacing it.
 */
#include "shell/ActivityWiring.h"

#include <memory>

#include "army/ArmySeams.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "hud/SM_ActWarning.h"
#include "hud/Se_MainStatus.h"
#include "missions/ActivityAwardManager.h"
#include "missions/ActivityAwardUI.h"
#include "missions/ActivityHooks.h"
#include "missions/LH_ActionRule.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/MR_FestivalInfoForm.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "shell/WindowRoutes.h"
#include "tables/FActionList.h"
#include "widgets/WindowKinds.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildActivitySceneList(TForm1&) {
  return Make(LH_ActivitySceneList);
}

TSe_Component* BuildActionRule(TForm1&) {
  return Make(LH_ActionRule);
}

TSe_Component* BuildActivityAwardManager(TForm1&) {
  // An existing manager is kept, so a repeated call does not construct it again. The result is
  // null because the manager is held by its global and not handed over as a component.
  if (!ActivityAwardManager) ActivityAwardManager = std::make_unique<TActivityAwardManager>(ProgramFolder());
  return nullptr;
}

TSe_Component* BuildActivityAwardUI(TForm1&) {
  return Make(ActivityAwardUI);
}

TSe_Component* BuildFestivalInfoForm(TForm1&) {
  return Make(MR_FestivalInfoForm);
}

void WireActivities(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  using L = TLH_ActivitySceneList;
  On(r, "TLH_ActivitySceneList.RevNotice", LH_ActivitySceneList, &L::RevNotice);
  On(r, "TLH_ActivitySceneList.RevEnter", LH_ActivitySceneList, &L::RevEnter);
  On(r, "TLH_ActivitySceneList.RevGuide", LH_ActivitySceneList, &L::RevGuide);
  On(r, "TLH_ActivitySceneList.RevLeave", LH_ActivitySceneList, &L::RevLeave);
  On(r, "TLH_ActivitySceneList.RevStartEnd", LH_ActivitySceneList, &L::RevStartEnd);
  On(r, "TLH_ActivitySceneList.RevActivityTable", LH_ActivitySceneList, &L::RevActivityTable);
  On(r, "TMR_FestivalInfoForm.RevFestival", MR_FestivalInfoForm, &TMR_FestivalInfoForm::RevFestival);

  // Time 0.0 stands for "no clock yet".
  ActivityHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  ActWarningHooks.OpeningTime = [](uint16_t record) {
    // Without the action table the notice gets empty texts and, below, a minimum level of 0.
    return FActionList ? FActionList->EntryTime(record) : "";
  };
  ActWarningHooks.ActivityName = [](uint16_t record) { return FActionList ? FActionList->Name(record) : ""; };
  ActWarningHooks.MinLevel = [](uint16_t record) { return FActionList ? FActionList->MinLevel(record) : 0; };
  ActWarningHooks.ChooseActivity = [](uint16_t record) {
    // This stores the choice and opens nothing.
    if (LH_ActivitySceneList) LH_ActivitySceneList->ChosenId = record;
  };
  // Both windows are asked for by kind name, so their headers are not needed here.
  ActWarningHooks.WarFieldShown = [] { return WindowKinds().Shown("TZW_WarFieldForm"); };
  ActWarningHooks.PartyRoomShown = [] { return WindowKinds().Shown("TPartyRoomForm"); };
  character_seams::PlayerHooks.ActivityType = [] {
    return Player ? uint8_t(Player->ActivityType) : uint8_t{0};
  };
  MainStatusHooks.ToggleActivityList = [] {
    if (LH_ActivitySceneList) LH_ActivitySceneList->ToggleVisible();
  };
  // The army window's mission button: the guide's army missions.
  army_seams::WindowHooks.ShowArmyActivities = [] {
    if (!LH_ActivitySceneList) return;
    if (!LH_ActivitySceneList->Visible)
      LH_ActivitySceneList->Show();
    else
      LH_ActivitySceneList->SetActive(true);  // an open guide comes to the top
    // The mission kind is chosen last, whether the window was just shown or already open.
    LH_ActivitySceneList->ShowMissionKind(3);
  };
  HandleResetStep(TResetStep::ActivityWindows, "TLH_ActivitySceneList", [] {
    if (LH_ActivitySceneList) LH_ActivitySceneList->ResetLevelFilter();
  });
}

void WireActivitySwitches(TFuncsManage& Funcs) {
  // The capture moves the earlier callback out before the new one is assigned to the same hook.
  // Capturing it by reference would make the callback call itself.
  Funcs.Windows.MarkSwitchesChanged = [before = std::move(Funcs.Windows.MarkSwitchesChanged)] {
    if (before) before();
    if (LH_ActivitySceneList) LH_ActivitySceneList->MarkSwitchesChanged();
  };
}

void FreeActivityForms() {
  // The reverse of the builders' order above, so the award preview is gone before the award
  // manager.
  MR_FestivalInfoForm.reset();
  ActivityAwardUI.reset();
  ActivityAwardManager.reset();
  LH_ActionRule.reset();
  LH_ActivitySceneList.reset();
}
