/*
 * Connects achievements and titles to the rest of the client: loads their tables, fills the hooks
 * other modules call, and builds and frees their windows. The lambdas look up global pointers when
 * they fire, not when they are installed, so wiring may come before the tables and windows, and a
 * call whose target is absent does nothing. The reel window's refresh callback is stored in the
 * achievement manager itself, so the tables must exist before BuildReelForm runs.
 */
#include "shell/AchievementWiring.h"

#include <memory>

#include "characters/PurseSeams.h"
#include "missions/AchieveValueRd.h"
#include "missions/AchievementMgr.h"
#include "net/EventReplySeams.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_StatusInfoForm.h"
#include "map/FT_EffectManage.h"
#include "missions/JD_EffortInfoForm.h"
#include "missions/JD_QueryEffortForm.h"
#include "tables/FEffortData.h"
#include "missions/JD_TitleInfoForm.h"
#include "missions/MissionHooks.h"
#include "missions/ReelForm.h"
#include "net/FConnect.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "shell/WindowRoutes.h"
#include "characters/Player.h"

namespace ps = purse_seams;

// Each table is created and loaded once; a repeated call keeps the existing object and does not
// read its file again.
void CreateAchievementTables(const std::string& ProgramFolder) {
  if (!AchievementManager) {
    AchievementManager = std::make_unique<AchievementMgr>();
    AchievementManager->LoadDataFile(ProgramFolder);
  }
  if (!AchieveValueRd) {
    AchieveValueRd = std::make_unique<TAchieveValueRd>();
    AchieveValueRd->LoadDataFile(ProgramFolder);
  }
}

// The installed hooks stay in place afterwards and do nothing, because each tests its table
// pointer first.
void FreeAchievementTables() {
  AchieveValueRd.reset();
  AchievementManager.reset();
}

void WireAchievements(TFConnect& Connect) {
  Connect.Routes().Register("AchievementMgr.HandleResult", [](const TRouteCall& call) {
    if (AchievementManager) AchievementManager->HandleResult(call.Text);
  });
  // Without the value table the block stays as the caller passed it.
  ps::AchievementHooks.FillAchieveValues = [](std::array<int32_t, 256>& block) {
    if (AchieveValueRd) AchieveValueRd->BuildEffectBlock(block);
  };
  ps::AchievementHooks.LoadAchieveValue = [](std::array<int32_t, 256>& block, uint16_t counter, int32_t old) {
    if (AchieveValueRd) AchieveValueRd->AddReachedEffects(counter, old, block);
  };
  ps::AchievementHooks.RecalcStats = [] {
    if (Player) Player->RecalcStats();
  };
  ps::AchievementHooks.RefreshManager = [] {
    if (AchievementManager) AchievementManager->RebuildJudgeLists();
  };
  ps::AchievementHooks.CounterChanged = [](uint16_t counter) {
    if (AchievementManager) AchievementManager->JudgeCounter(counter);
  };
  ps::AchievementHooks.TotalValueChanged = [] {
    if (AchievementManager) AchievementManager->JudgeTotalValue();
  };
  ps::AchievementHooks.LevelChanged = [] {
    if (AchievementManager) AchievementManager->JudgeLevel();
  };
  // The money check hangs on the event reply seam, unlike the counter, total value and level
  // checks above.
  event_seams::Feedback.RefreshAchievements = [] {
    if (AchievementManager) AchievementManager->JudgeMoney();
  };
  MissionHooks.ShowAchievementBook = [] {
    if (ReelForm) ReelForm->Show();
  };
  ps::AchievementHooks.ShowNewTitle = [](uint16_t title) {
    if (!JD_GetTitleForm) return;
    // An open window is hidden first, so the new title is set before Show runs again.
    if (JD_GetTitleForm->Visible) JD_GetTitleForm->Hide();
    JD_GetTitleForm->GainedTitle = title;
    JD_GetTitleForm->Show();
  };
  ps::AchievementHooks.RefreshTitleRow = [](uint16_t title) {
    // With no player the title counts as not held.
    if (JD_TitleInfoForm) JD_TitleInfoForm->TitleChanged(title, Player && Player->HasTitle(title));
  };
  MainStatusHooks.ToggleTitles = [] {
    if (JD_TitleInfoForm) JD_TitleInfoForm->ToggleVisible();
  };
  StatusFormHooks.ToggleAchievements = [] {
    if (JD_EffortInfoForm) JD_EffortInfoForm->ToggleVisible();
  };
  // A changed achievement that is hidden until done appears in its open page.
  ps::AchievementHooks.RefreshInfoPanel = [](uint16_t id) {
    TJD_EffortInfoForm* w = JD_EffortInfoForm.get();
    // Nothing is rebuilt unless the window and its sub-kind panel are both visible.
    if (!w || !w->Visible || !w->SubKindPanel->Visible || !FEffortData) return;
    const uint32_t r = FEffortData->RecordIndex(id);
    // Index 0 means no record, so it is ruled out before the byte is read. The rebuild keeps the
    // kind and sub-kind now open.
    if (r != 0 && FEffortData->Records.Byte(r, 59) == 2) w->SubKindPanel->Rebuild(w->Kind, w->SubKind);
  };
  window_routes::On(Connect.Routes(), "TJD_QueryEffortForm.RevQuery", JD_QueryEffortForm,
                    &TJD_QueryEffortForm::RevQuery);
  // The character menu's query: the answer (89/13) shows this player.
  window_routes::Chain(MainStatusHooks.SendViewEffort, [](int32_t id) {
    if (JD_QueryEffortForm) JD_QueryEffortForm->PlayerId = id;
  });
}

TSe_Component* BuildEffortInfoForm(TForm1&) {
  TJD_EffortInfoForm* window = window_routes::Make(JD_EffortInfoForm);
  window->ToggleTitles = [] {
    if (JD_TitleInfoForm) JD_TitleInfoForm->ToggleVisible();
  };
  return window;
}

TSe_Component* BuildQueryEffortForm(TForm1&) {
  return window_routes::Make(JD_QueryEffortForm);
}

// The window is created only when missing, but its callbacks are set on every call. The global
// keeps ownership; the returned pointer is valid until FreeAchievementForms.
TSe_Component* BuildTitleInfoForm(TForm1&) {
  if (!JD_TitleInfoForm) JD_TitleInfoForm = std::make_unique<TJD_TitleInfoForm>();
  // Without the time manager the answer is 0.0, which the run-time's date rules treat as no date.
  JD_TitleInfoForm->ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  JD_TitleInfoForm->ShowAchievementWindow = [] {
    // This only opens the achievement window, whereas that window's own ToggleTitles can also
    // close the title window.
    if (JD_EffortInfoForm && !JD_EffortInfoForm->Visible) JD_EffortInfoForm->Show();
  };
  return JD_TitleInfoForm.get();
}

TSe_Component* BuildGetTitleForm(TForm1&) {
  if (!JD_GetTitleForm) JD_GetTitleForm = std::make_unique<TJD_GetTitleForm>();
  // The light starts past its opening frames.
  JD_GetTitleForm->StartTitleEffect = [] {
    if (FT_EffectManage) FT_EffectManage->StartTitleEffect(15);
  };
  JD_GetTitleForm->DrawTitleEffect = [] {
    if (FT_EffectManage) FT_EffectManage->DrawTitleEffect();
  };
  return JD_GetTitleForm.get();
}

TSe_Component* BuildReelForm(TForm1&) {
  // Tags are loaded only together with a new window.
  if (!ReelForm) {
    ReelForm = std::make_unique<TReelForm>();
    ReelForm->LoadTags(ProgramFolder());
  }
  // A manager created after this point has no refresh callback until this function runs again.
  if (AchievementManager)
    AchievementManager->RefreshPanels = [] {
      if (ReelForm) ReelForm->RefreshPanels();
    };
  return ReelForm.get();
}

void FreeAchievementForms() {
  // The manager can outlive these windows, so its callback is dropped before the reel window goes.
  if (AchievementManager) AchievementManager->RefreshPanels = nullptr;
  ReelForm.reset();
  JD_QueryEffortForm.reset();
  JD_EffortInfoForm.reset();
  JD_GetTitleForm.reset();
  JD_TitleInfoForm.reset();
}
