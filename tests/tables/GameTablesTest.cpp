/*
 * Starts the whole set of game tables in a folder that holds a single table file, and follows the
 * set through a second start and its release. The missing files must each be reported, in load
 * order, without stopping the tables after them. The tables are globals, so the test clears the
 * memo before and frees the tables at the end.
 */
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
  // This is the one file present, so its name is not among the expected messages.
  folder.WriteFile("Data/Npc_TW.dat", WriteFile(table_rows::kNpc, {Record(table_rows::kNpc, 321)}));
  RecordingDialogs dialogs;
  // The memo is shared, and its line count is compared below.
  Memo1.Clear();
  CreateGameTables(folder.Path(), &dialogs);
  std::vector<std::string> expected;
  for (const char* text : {"Talk_TW.Dat檔不存在",
                           "Item_TW.dat檔不存在",
                           "Mark_TW.dat檔不存在",
                           "MarkStep_TW.dat檔不存在",
                           "Formula_TW.dat檔不存在",
                           "Skill_TW.dat檔不存在",
                           "StatusSkill_TW.dat檔不存在",
                           "MapSw_TW.dat檔不存在",
                           "SceneSet_TW.dat檔不存在",
                           "NameTso_TW.dat檔不存在",
                           "SceneTable_TW.Dat檔不存在",
                           "LifeSkill_TW.dat檔不存在",
                           "Npc_Memoir_TW.dat檔不存在",
                           "WeapBody_TW.dat檔不存在",
                           "Tso_TW.dat檔不存在",
                           "Suit_TW.dat檔不存在",
                           "PopSuit_TW.dat檔不存在",
                           "Festival_TW.dat檔不存在",
                           "SkillTree1_TW.dat檔不存在",
                           "SkillTree2_TW.dat檔不存在",
                           "SkillTree3_TW.dat檔不存在",
                           "SkillTree4_TW.dat檔不存在",
                           "SkillTree5_TW.dat檔不存在",
                           "SkillTree6_TW.dat檔不存在",
                           "Gather_TW.dat檔不存在",
                           "Prompt_TW.Dat檔不存在",
                           "Stage_TW.dat檔不存在",
                           "Title_TW.dat檔不存在",
                           "Effort_TW.dat檔不存在",
                           "Collect_TW.dat檔不存在",
                           "CollectEffect_TW.dat檔不存在",
                           "SuitCollect_C.dat檔不存在",
                           "SuitCollectEffect_C.dat檔不存在",
                           "CityInfo_TW.dat檔不存在",
                           "BattleField_TW.dat檔不存在"})
    expected.push_back(B5(text));
  // Compares the order as well as the texts, so moving a table in the start-up sequence means
  // moving its line here.
  EXPECT_EQ(dialogs.shown, expected);
  // The memo also notes the missing skill-script pack; mission-graph sheets and game texts say nothing.
  EXPECT_EQ(Memo1.Count(), expected.size() + 1);
  // Stops the test on a null table, because the next lines go through these pointers.
  ASSERT_TRUE(FItem && FNpc && FMapSw && FSceneSet && FSceneTable && FNpc_Memoir && FWeapBody && FGather);
  EXPECT_EQ(FNpc->RecordIndex(321), 1);
  // The item table exists without its file and answers as it does for an absent item.
  EXPECT_EQ(FItem->MaxStack(1), 1);

  // A repeated start-up keeps what is there.
  TFNpc* npcs = FNpc.get();
  dialogs.shown.clear();
  CreateGameTables(folder.Path(), &dialogs);
  EXPECT_EQ(FNpc.get(), npcs);
  // The files are still missing, so a second attempt to load them would have shown messages again.
  EXPECT_TRUE(dialogs.shown.empty());

  // Freed while the dialogs handed to the tables still exist; both they and the folder are locals.
  FreeGameTables();
  EXPECT_FALSE(FItem || FNpc || FGather);
}

}  // namespace
