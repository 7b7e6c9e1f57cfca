/*
 * Creates the mission windows and routes quest changes, switch changes, system bar clicks,
 * hovering and the login reset to them. The callbacks test the global window pointers each time
 * they run, so wiring may come before building, and hooks left behind after FreeMissionForms find
 * null and do nothing. Where a hook may already have a handler that must keep working, the old one
 * is moved into the new lambda and called first. Each wiring function is meant to run once,
 * because a second run would wrap its own handler and repeat the work.
 */
#include "shell/MissionWiring.h"

#include <memory>

#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CC_LightButton.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "items/SM_EquipForm.h"
#include "missions/LH_DelDailyCountForm.h"
#include "missions/LH_MissionBranch.h"
#include "missions/LH_MissionDesc.h"
#include "missions/LH_MissionForm.h"
#include "missions/LH_MissionTab.h"
#include "missions/MS_MissionGuessKillNpcForm.h"
#include "missions/MissionHooks.h"
#include "missions/MissionRecord.h"
#include "missions/SM_MissionInSpectForm.h"
#include "missions/jo_GetTask.h"
#include "missions/jo_MixItem.h"
#include "missions/jo_TaskView.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace {

// Creates the window on the first call and returns the same one afterwards. The reference stays
// valid until FreeMissionForms resets the global.
template <class T>
T& Make(std::unique_ptr<T>& Global) {
  if (!Global) Global = std::make_unique<T>();
  return *Global;
}

void WireSwitches() {
  // The defaults differ while FuncsManage does not exist: mark and map switches count as on, so
  // nothing is hidden for lack of data, but special missions count as off.
  MissionHooks.MarkSwitchOn = [](uint16_t id) { return !FuncsManage || FuncsManage->MarkSwitchOn(id) != 0; };
  MissionHooks.SpecialMissionsOn = [] { return FuncsManage && FuncsManage->Flag(4) != 0; };
  MissionHooks.MapSwitchOn = [](uint16_t map) { return !FuncsManage || FuncsManage->MapSwitchOn(map) != 0; };
  MissionHooks.TrackerMayShow = [] { return FCtrl && FCtrl->InWorld != 0; };
  MissionHooks.ClearMissionIndicator = [] {
    if (SM_SysTemBar) SM_SysTemBar->Attention[3] = 0;
  };
}

// The mission's record decides, not its number: kinds 16 and 17 are the ones shown in the kill
// tracker.
bool KillMission(uint16_t Quest) {
  const uint8_t kind = missions::ReadMission(Quest).Kind;
  return kind == 16 || kind == 17;
}

// After every change of the player's quests: the list, the tree's states, the kill tracker of a
// kill mission, and the tracker shown again while it tracks.
void WireQuestChanges() {
  // The init-capture takes the old handler out before the assignment stores the new one, so the
  // earlier handler is kept and runs first with the same quest number.
  quest_seams::WindowHooks.RefreshMissionWindows =
      [previous = std::move(quest_seams::WindowHooks.RefreshMissionWindows)](uint16_t quest) {
        if (previous) previous(quest);
        if (LH_MissionForm) LH_MissionForm->RefreshMissionList();
        if (LH_MissionBranch) LH_MissionBranch->UpdateMissionStates();
        if (MS_MissionGuessKillNpcForm && KillMission(quest))
          MS_MissionGuessKillNpcForm->ShowKillMission(quest);
        TSM_MissionInSpectForm* tracker = SM_MissionInSpectForm.get();
        // Show is called just for a hidden tracker that has something to track. An unset
        // TrackerMayShow counts as permission; the one set in WireSwitches refuses outside the
        // world, so a quest change arriving before entry does not open the window.
        if (tracker && !tracker->Visible && tracker->HasTrackableMission() &&
            (!MissionHooks.TrackerMayShow || MissionHooks.TrackerMayShow()))
          tracker->Show();
      };
  // Assigned outright, so a handler set earlier is replaced here, unlike the chained refresh
  // above.
  quest_seams::WindowHooks.MissionAdded = [](uint16_t quest) {
    if (SM_MissionInSpectForm) SM_MissionInSpectForm->Track(quest);
    if (LH_MissionForm) LH_MissionForm->SelectMission(quest);
  };
  character_seams::WorldPlayerHooks.RefreshDailyCounts = [] {
    // A hidden window is left alone, so its list may be out of date until it is refreshed by other
    // means.
    if (LH_DelDailyCountForm && LH_DelDailyCountForm->Visible) LH_DelDailyCountForm->RefreshList();
  };
}

void WireWindows() {
  SysTemBarHooks.ToggleMissions = [] {
    if (LH_MissionForm) LH_MissionForm->ToggleVisible();
  };
  WidgetHooks.ShowMainWindows = [before = std::move(WidgetHooks.ShowMainWindows)] {
    if (before) before();
    if (LH_MissionForm) LH_MissionForm->UpdateTrackButtons();
  };
  // The tree's hint shows while a label is under the mouse.
  WidgetHooks.UpdateTooltips = [before = std::move(WidgetHooks.UpdateTooltips)](TSe_GrBasic* hovered) {
    if (before) before(hovered);
    if (!LH_MissionDesc) return;
    // The cast gives null for another kind of widget and also for a null pointer, so having
    // nothing under the mouse counts as no label.
    const bool label = dynamic_cast<TLH_MissionTab*>(hovered) != nullptr;
    // A label without hint lines falls to the second branch, which hides a panel still open from
    // the label hovered before.
    if (label && !LH_MissionDesc->Lines.empty())
      LH_MissionDesc->Visible = true;
    else if (LH_MissionDesc->Visible)
      LH_MissionDesc->Hide();
  };
  HandleResetStep(TResetStep::ActivityWindows, "TLH_MissionForm", [] {
    if (LH_MissionForm) LH_MissionForm->ClearDetails();
    if (SM_MissionInSpectForm) SM_MissionInSpectForm->Reset();
  });
}

}  // namespace

// The guide missions' steps: 10107 at step 3 highlights its item in the equipment window, 10126 at
// step 1 shows the mission window, 10147 at step 2 sets the status panel's sparkle.
void WireGuideSteps() {
  // A step acts only when mission, step and window all match. For example, 10107 at step 3 marks
  // item 19674, while 10107 at step 2 passes through all three tests and changes nothing.
  quest_seams::WindowHooks.GuideStep = [](uint16_t mission, uint8_t step) {
    if (mission == 10107 && step == 3 && SM_EquipForm) {
      SM_EquipForm->ItemHighlight = true;
      SM_EquipForm->HighlightItem = 19674;
    } else if (mission == 10126 && step == 1 && LH_MissionForm) {
      LH_MissionForm->Show();
    } else if (mission == 10147 && step == 2 && MainStatus) {
      MainStatus->SparkleOn = 1;
    }
  };
}

void WireMissions() {
  WireSwitches();
  WireQuestChanges();
  WireWindows();
  WireGuideSteps();
}

void WireMissionSwitches(TFuncsManage& Funcs) {
  Funcs.Windows.MapSwitchesChanged = [before = std::move(Funcs.Windows.MapSwitchesChanged)] {
    if (before) before();
    // The tree's current tab is passed back in, so the page being viewed is the one checked.
    if (LH_MissionBranch) LH_MissionBranch->CheckPageSwitches(LH_MissionBranch->Tab);
  };
}

TSe_Component* BuildMissionForm(TForm1&) {
  TLH_MissionForm& log = Make(LH_MissionForm);
  // TreeButton is used without a null test, so the form's constructor must have made it. The tree
  // itself may be built later, since it is looked up at the click.
  log.TreeButton->OnLeftUp = [] {
    if (LH_MissionBranch) LH_MissionBranch->ToggleVisible();
  };
  return &log;
}

TSe_Component* BuildMissionTracker(TForm1&) {
  return &Make(SM_MissionInSpectForm);
}

TSe_Component* BuildKillTracker(TForm1&) {
  return &Make(MS_MissionGuessKillNpcForm);
}

TSe_Component* BuildMissionBranch(TForm1&) {
  TLH_MissionBranch& tree = Make(LH_MissionBranch);
  tree.OnReset = [] {
    if (LH_DelDailyCountForm) LH_DelDailyCountForm->ToggleVisible();
  };
  return &tree;
}

TSe_Component* BuildMissionDesc(TForm1&) {
  return &Make(LH_MissionDesc);
}

TSe_Component* BuildDailyCountForm(TForm1&) {
  return &Make(LH_DelDailyCountForm);
}

TSe_Component* BuildTaskView(TForm1&) {
  return &Make(jo_TaskView);
}

TSe_Component* BuildGetTask(TForm1&) {
  return &Make(jo_GetTask);
}

TSe_Component* BuildMixItem(TForm1&) {
  return &Make(jo_MixItem);
}

// The reverse order of the builders above, so the log, built first, is released last.
void FreeMissionForms() {
  jo_MixItem.reset();
  jo_GetTask.reset();
  jo_TaskView.reset();
  LH_DelDailyCountForm.reset();
  LH_MissionDesc.reset();
  LH_MissionBranch.reset();
  MS_MissionGuessKillNpcForm.reset();
  SM_MissionInSpectForm.reset();
  LH_MissionForm.reset();
}
