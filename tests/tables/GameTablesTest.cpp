#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "support/ShellFixture.h"
#include "tables/FGather.h"
#include "tables/FItem.h"
#include "tables/FMapSw.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/FWeapBody.h"
#include "tables/GameTables.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using namespace tables_test;

namespace {

TEST(GameTables, StartUpLoadsInOrderAndGoesOnPastMissingFiles) {
  testsupport::TempFolder folder;
  folder.WriteFile("Data/Npc_TW.dat", WriteFile(table_rows::kNpc, {Record(table_rows::kNpc, 321)}));
  RecordingDialogs dialogs;
  Memo1.Clear();
  CreateGameTables(folder.Path(), &dialogs);
  const std::vector<std::string> expected = {B5("Item_TW.dat檔不存在"),       B5("MapSw_TW.dat檔不存在"),
                                             B5("SceneSet_TW.dat檔不存在"),   B5("SceneTable_TW.Dat檔不存在"),
                                             B5("Npc_Memoir_TW.dat檔不存在"), B5("WeapBody_TW.dat檔不存在"),
                                             B5("Gather_TW.dat檔不存在")};
  EXPECT_EQ(dialogs.shown, expected);
  EXPECT_EQ(Memo1.Count(), expected.size());
  ASSERT_TRUE(FItem && FNpc && FMapSw && FSceneSet && FSceneTable && FNpc_Memoir && FWeapBody && FGather);
  EXPECT_EQ(FNpc->RecordIndex(321), 1);
  EXPECT_EQ(FItem->MaxStack(1), 1);

  // A repeated start-up keeps what is there.
  TFNpc* npcs = FNpc.get();
  dialogs.shown.clear();
  CreateGameTables(folder.Path(), &dialogs);
  EXPECT_EQ(FNpc.get(), npcs);
  EXPECT_TRUE(dialogs.shown.empty());

  FreeGameTables();
  EXPECT_FALSE(FItem || FNpc || FGather);
}

}  // namespace
