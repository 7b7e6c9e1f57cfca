/*
 * Builds the global game tables at start-up and tears them down again. Each table lives in a
 * global smart pointer, and a null pointer is the sign that it still has to be created, which is
 * what makes a repeated CreateGameTables call cheap. Most tables go through CreateAndLoad; the
 * rest are written out because their constructor takes an argument, their load method has another
 * name or extra work follows the load. FreeGameTables empties the pointers, so a later create call
 * loads from the files again.
 */
#include "tables/GameTables.h"

#include <memory>

#include "tables/Calculator.h"
#include "tables/CityInfo.h"
#include "tables/FActionList.h"
#include "tables/FBattleFieldData.h"
#include "tables/FBlissBag.h"
#include "tables/FCollect.h"
#include "tables/FCollectEffect.h"
#include "tables/FCollectStyle.h"
#include "tables/FCollectStyleEffect.h"
#include "tables/FEffortData.h"
#include "tables/FGather.h"
#include "tables/FItem.h"
#include "tables/FLifeSkill.h"
#include "tables/FMapSw.h"
#include "tables/FMark.h"
#include "tables/FMarkStep.h"
#include "tables/FMissionGraph.h"
#include "tables/FNameTaboo.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FPopSuit.h"
#include "tables/FPrompt.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/FSkill.h"
#include "tables/FSkillMaker.h"
#include "tables/FSkillTree.h"
#include "tables/FStage.h"
#include "tables/FStatusSkill.h"
#include "tables/FSuit.h"
#include "tables/FTaboo.h"
#include "tables/FTalk.h"
#include "tables/FTitleData.h"
#include "tables/FWeapBody.h"
#include "tables/Festival.h"
#include "tables/Formula.h"
#include "tables/MallLimit.h"
#include "tables/NewBossMgr.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/RoleCountRd.h"
#include "tables/TableMessages.h"
#include "tables/TextDataManager.h"

namespace {

// Fits tables with a default constructor and a LoadDataFile method. The pointer is set before
// loading starts, so a table whose file could not be read still exists, holds whatever its loader
// left in it, and is not tried again by a repeated call.
template <typename T>
void CreateAndLoad(std::unique_ptr<T>& table, const std::string& programFolder) {
  if (table) return;
  table = std::make_unique<T>();
  table->LoadDataFile(programFolder);
}

}  // namespace

void CreateGameTables(const std::string& programFolder, platform::Dialogs* messageBox) {
  // Comes first so that messages from the loads below have their box. It also runs on a repeated
  // call, which therefore replaces the box even when no table is created.
  SetTableMessageBox(messageBox);
  CreateAndLoad(FTalk, programFolder);
  CreateAndLoad(FItem, programFolder);
  CreateAndLoad(FNpc, programFolder);
  CreateAndLoad(FMark, programFolder);
  CreateAndLoad(FMarkStep, programFolder);
  CreateAndLoad(Formula, programFolder);
  // Has no file of its own to load, so creating it is enough.
  if (!Calculator) Calculator = std::make_unique<TCalculator>();
  CreateAndLoad(FSkill, programFolder);
  CreateAndLoad(FStatusSkill, programFolder);  // links itself into the skills
  CreateAndLoad(FMapSw, programFolder);
  // The constructor takes the folder, so there is no separate load call here.
  if (!FBlissBag) FBlissBag = std::make_unique<TFBlissBag>(programFolder);
  CreateAndLoad(FSceneSet, programFolder);
  CreateAndLoad(FNameTaboo, programFolder);
  if (!FSkillMaker) FSkillMaker = std::make_unique<TFSkillMaker>(programFolder);
  // Sheet i is made from entry i of kMissionGraphSheets, so the two arrays must keep the same
  // order. Each sheet is tested by itself, and only the empty places are filled.
  for (size_t i = 0; i < FMissionGraphSheets.size(); ++i) {
    if (FMissionGraphSheets[i]) continue;
    FMissionGraphSheets[i] = MakeMissionGraphSheet(kMissionGraphSheets[i]);
    FMissionGraphSheets[i]->LoadDataFile(programFolder);
  }
  CreateAndLoad(FSceneTable, programFolder);
  CreateAndLoad(FLifeSkill, programFolder);
  CreateAndLoad(FNpc_Memoir, programFolder);
  CreateAndLoad(FWeapBody, programFolder);
  CreateAndLoad(FTaboo, programFolder);
  CreateAndLoad(FSuit, programFolder);
  CreateAndLoad(FPopSuit, programFolder);
  CreateAndLoad(Festival, programFolder);
  // Trees are numbered from 1 but stored from 0: tree 1 goes to FSkillTree[0].
  for (int tree = 1; tree <= TFSkillTree::kTrees; ++tree) {
    auto& table = FSkillTree[static_cast<size_t>(tree - 1)];
    if (table) continue;
    table = std::make_unique<TFSkillTree>(tree);
    table->LoadDataFile(programFolder);
  }
  CreateAndLoad(FGather, programFolder);
  CreateAndLoad(FPrompt, programFolder);
  CreateAndLoad(FStage, programFolder);
  CreateAndLoad(FTitleData, programFolder);
  CreateAndLoad(FEffortData, programFolder);
  CreateAndLoad(FCollect, programFolder);
  CreateAndLoad(FCollectEffect, programFolder);
  CreateAndLoad(FCollectStyle, programFolder);
  CreateAndLoad(FCollectStyleEffect, programFolder);
  CreateAndLoad(RoleCountRd, programFolder);
  // The outer test is there for BuildCityScenes, which must run only after a fresh load;
  // CreateAndLoad alone would not tell whether it had created anything.
  if (!FCityInfo) {
    CreateAndLoad(FCityInfo, programFolder);
    BuildCityScenes(*FCityInfo);
  }
  if (!TextData) TextData = std::make_unique<TextDataManager>(programFolder);
  if (!RD_FightSoulMgr) RD_FightSoulMgr = std::make_unique<TRD_FightSoulMgr>(programFolder);
  if (!FActionList) FActionList = std::make_unique<TFActionList>(programFolder);
  if (!NewBossMgr) NewBossMgr = std::make_unique<TNewBossMgr>(programFolder);
  if (!FBattleFieldData) {
    FBattleFieldData = std::make_unique<TFBattleFieldData>();
    FBattleFieldData->Load(programFolder);
  }
  // Kind 1 selects Data\MallLimit_C.dat, the client's file.
  if (!MallLimit) {
    MallLimit = std::make_unique<TMallLimit>(1);
    MallLimit->LoadDataFile(programFolder);
  }
}

// Calling it twice does no harm, since resetting an empty pointer does nothing. A table added to
// CreateGameTables needs its reset here too, or the next create call would keep the old one.
void FreeGameTables() {
  FBattleFieldData.reset();
  NewBossMgr.reset();
  FActionList.reset();
  MallLimit.reset();
  RD_FightSoulMgr.reset();
  TextData.reset();
  RoleCountRd.reset();
  FCityInfo.reset();
  // A plain array with no pointer to reset, so its entries are put back to their defaults by hand.
  CityScenes.fill({});
  FCollectStyleEffect.reset();
  FCollectStyle.reset();
  FCollectEffect.reset();
  FCollect.reset();
  FEffortData.reset();
  FTitleData.reset();
  FStage.reset();
  FPrompt.reset();
  FGather.reset();
  for (auto& tree : FSkillTree) tree.reset();
  Festival.reset();
  FPopSuit.reset();
  FSuit.reset();
  FTaboo.reset();
  FWeapBody.reset();
  FNpc_Memoir.reset();
  FLifeSkill.reset();
  FSceneTable.reset();
  for (auto& sheet : FMissionGraphSheets) sheet.reset();
  FSkillMaker.reset();
  FNameTaboo.reset();
  FSceneSet.reset();
  FBlissBag.reset();
  FMapSw.reset();
  FStatusSkill.reset();
  FSkill.reset();
  Calculator.reset();
  Formula.reset();
  FMarkStep.reset();
  FMark.reset();
  FNpc.reset();
  FItem.reset();
  FTalk.reset();
  // Stays last, after the tables are gone, and drops the pointer to a box that this code does not
  // own.
  SetTableMessageBox(nullptr);
}
