#include "CharacterFixtures.h"
#include "characters/WHumManage.h"
#include "widgets/WindowKinds.h"

using characters_test::CharacterTest;

class FigureIdsTest : public CharacterTest {};

TEST_F(FigureIdsTest, OnlyOtherPlayersKeepTheIdIndex) {
  TPlayers* p = HumManage->ShowPlayer(500);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HumManage->FindHumanSlot(500), p->PickIndex);
  // Another figure holds the index entry of 600: clearing a figure whose id is not its own entry
  // changes only the id.
  TPlayers* q = HumManage->ShowPlayer(600);
  p->Id = 600;
  p->SetId(0);
  EXPECT_EQ(p->Id, 0);
  EXPECT_EQ(HumManage->FindHumanSlot(600), q->PickIndex);
  EXPECT_EQ(HumManage->FindHumanSlot(500), p->PickIndex);  // left for the reuse to clear
  // From one id to another the old entry goes too.
  q->SetId(700);
  EXPECT_EQ(HumManage->FindHumanSlot(600), 0);
  EXPECT_EQ(HumManage->FindHumanSlot(700), q->PickIndex);
  // A plain figure (a speaker in a message box) never touches the index.
  THuman speaker(q->PickIndex);
  speaker.SetId(800);
  speaker.SetId(0);
  EXPECT_EQ(HumManage->IdIndex.size(), 2u);
}

TEST_F(FigureIdsTest, WorldRecordsKeepTheirIndexThroughTheirLife) {
  TWHumManage world;
  auto& slot = world.Entries[3];
  slot = std::make_unique<TWorldPlayer>(3, &world);
  slot->SetId(42);
  EXPECT_EQ(world.FindWorldSlot(42), 3);
  slot->SetId(43);
  EXPECT_EQ(world.FindWorldSlot(42), 0);
  EXPECT_EQ(world.FindWorldSlot(43), 3);
  slot.reset();
  EXPECT_TRUE(world.WorldIndex.empty());
  // The local player's entry 0 is never indexed.
  world.Entries[0]->SetId(77);
  EXPECT_TRUE(world.WorldIndex.empty());
}

TEST(SceneWindows, AfterASceneChangeTheSceneWindowsCloseInOrderAndOthersStay) {
  std::vector<std::string> hidden;
  std::map<std::string, bool> shown;
  TWindowKinds& kinds = WindowKinds();
  kinds.Clear();
  for (const char* kind :
       {"TSM_BankForm", "TThingSaleForm", "TINNAskForm", "TCL_Gather", "TCY_InviteTeamMenu",
        "TSe_TalkMsgFormPlus 2", "TSM_StatusForm", "TSe_TalkMsgFormPlus"}) {
    shown[kind] = true;
    kinds.Register(kind, {[&shown, kind] { return shown[kind]; },
                          [&shown, &hidden, kind] {
                            hidden.push_back(kind);
                            shown[kind] = false;
                          }});
  }
  shown["TINNAskForm"] = false;  // not shown: not hidden again
  TPlayer player;
  player.CloseSceneWindows();
  EXPECT_EQ(hidden, (std::vector<std::string>{"TSe_TalkMsgFormPlus 2", "TSM_BankForm", "TThingSaleForm",
                                              "TCL_Gather", "TCY_InviteTeamMenu"}));
  EXPECT_TRUE(shown["TSM_StatusForm"]);
  EXPECT_TRUE(shown["TSe_TalkMsgFormPlus"]);
  kinds.Clear();
}
