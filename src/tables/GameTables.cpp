#include "tables/GameTables.h"

#include <memory>

#include "tables/FGather.h"
#include "tables/FItem.h"
#include "tables/FMapSw.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/FWeapBody.h"
#include "tables/TableMessages.h"

namespace {

template <typename T>
void CreateAndLoad(std::unique_ptr<T>& table, const std::string& programFolder) {
  if (table) return;
  table = std::make_unique<T>();
  table->LoadDataFile(programFolder);
}

}  // namespace

void CreateGameTables(const std::string& programFolder, platform::Dialogs* messageBox) {
  SetTableMessageBox(messageBox);
  // The talk table comes first.
  CreateAndLoad(FItem, programFolder);
  CreateAndLoad(FNpc, programFolder);
  // The mission, mission-step, formula, skill and status-skill tables come here.
  CreateAndLoad(FMapSw, programFolder);
  // The lucky-bag table comes here.
  CreateAndLoad(FSceneSet, programFolder);
  // The name filter, the skill scripts and the mission graph sheets come here.
  CreateAndLoad(FSceneTable, programFolder);
  // The life-skill table comes here.
  CreateAndLoad(FNpc_Memoir, programFolder);
  CreateAndLoad(FWeapBody, programFolder);
  // The word filter, set, festival and skill-tree tables come here.
  CreateAndLoad(FGather, programFolder);
  // The prompt, title, achievement and collection tables come here.
}

void FreeGameTables() {
  FGather.reset();
  FWeapBody.reset();
  FNpc_Memoir.reset();
  FSceneTable.reset();
  FSceneSet.reset();
  FMapSw.reset();
  FNpc.reset();
  FItem.reset();
  SetTableMessageBox(nullptr);
}
