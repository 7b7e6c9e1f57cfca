#include "shell/AchievementWiring.h"

#include <memory>

#include "characters/PurseSeams.h"
#include "missions/AchieveValueRd.h"
#include "missions/AchievementMgr.h"
#include "net/EventReplySeams.h"
#include "missions/MissionHooks.h"
#include "missions/ReelForm.h"
#include "net/FConnect.h"
#include "shell/SharedUtils.h"

namespace ps = purse_seams;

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

void FreeAchievementTables() {
  AchieveValueRd.reset();
  AchievementManager.reset();
}

void WireAchievements(TFConnect& Connect) {
  Connect.Routes().Register("AchievementMgr.HandleResult", [](const TRouteCall& call) {
    if (AchievementManager) AchievementManager->HandleResult(call.Text);
  });
  ps::AchievementHooks.FillAchieveValues = [](std::array<int32_t, 256>& block) {
    if (AchieveValueRd) AchieveValueRd->BuildEffectBlock(block);
  };
  ps::AchievementHooks.LoadAchieveValue = [](std::array<int32_t, 256>& block, uint16_t counter, int32_t old) {
    if (AchieveValueRd) AchieveValueRd->AddReachedEffects(counter, old, block);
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
  event_seams::Feedback.RefreshAchievements = [] {
    if (AchievementManager) AchievementManager->JudgeMoney();
  };
  MissionHooks.ShowAchievementBook = [] {
    if (ReelForm) ReelForm->Show();
  };
}

TSe_Component* BuildReelForm(TForm1&) {
  if (!ReelForm) {
    ReelForm = std::make_unique<TReelForm>();
    ReelForm->LoadTags(ProgramFolder());
  }
  if (AchievementManager)
    AchievementManager->RefreshPanels = [] {
      if (ReelForm) ReelForm->RefreshPanels();
    };
  return ReelForm.get();
}

void FreeAchievementForms() {
  if (AchievementManager) AchievementManager->RefreshPanels = nullptr;
  ReelForm.reset();
}
