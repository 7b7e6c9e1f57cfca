// The army war: sides, records, the news in both views and the war panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/MR_BattleForm.h"
#include "army/OrganBattleManage.h"

using namespace army_test;
using ::testing::HasSubstr;

namespace {

// Fixture for the war between armies. The local player belongs to army 7, and the tests feed raw
// server messages to the war manager, then read its sides, its stronghold count and the chat
// lines. The side decides the wording of the news and the panel's columns, so a test sends a war
// record before it expects either view.
class ArmyWar : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    OrganBattleManage = std::make_unique<TOrganBattleManage>();
    Army().ArmyName = "Wolves";
    Player->ArmyId = 7;
  }
  void TearDown() override {
    OrganBattleManage.reset();
    ArmyTest::TearDown();
  }
  TOrganBattleManage& War() { return *OrganBattleManage; }
  // Builds a war record: 0x50, the defender's id, the attacker's id, a zero byte and the number of
  // strongholds held. Army 7 is defending when it is named first and attacking when second.
  void Record(uint32_t defender, uint32_t attacker, uint8_t held) {
    War().ReceiveWarRecord("\x50" + Le32(int32_t(defender)) + Le32(int32_t(attacker)) + '\0' + char(held));
  }
};

TEST_F(ArmyWar, SidesFollowTheOwnOrTheHelpedWar) {
  // Side 1 is also the answer while no war is known and for armies that take no part, as army 3
  // shows below.
  EXPECT_EQ(War().SideOfArmy(0), 1);
  Record(7, 9, 5);
  EXPECT_EQ(War().OwnSide, 1);
  EXPECT_EQ(War().SideOfArmy(9), 2);
  EXPECT_EQ(War().SideOfArmy(3), 1);
  // The war of an ally: 20 defends against 21 with 2 strongholds. Its count replaces the 5 of the
  // own war at once, before the hook says that the player is helping.
  War().ReceiveHelpWarRecord("\x57" + Le32(20) + Le32(21) + '\0' + '\x02' + Str8("Ally") + Str8("Foe"));
  EXPECT_EQ(War().Strongholds, 2);
  bool helping = true;
  // While helping, sides are judged by the helped war. Army 21 is now the enemy, and 9, the enemy
  // of the own war, falls back to side 1.
  army_seams::ShellHooks.AllyDefender = [&] { return helping; };
  EXPECT_EQ(War().SideOfArmy(21), 2);
  EXPECT_EQ(War().SideOfArmy(9), 1);
  EXPECT_TRUE(TOrganBattleManage::IsWarScene(47101));
  EXPECT_FALSE(TOrganBattleManage::IsWarScene(47104));
}

TEST_F(ArmyWar, NewsTakesTheViewAndMovesTheStrongholds) {
  War().ReceiveWarNews("\x4f\x02");  // before any record: only the phase line
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_THAT(LastLine(), HasSubstr(B5("軍團之戰已進入戰鬥階段")));

  Record(7, 9, 0);
  // The count stays at 0 instead of going below it, and the loss of the last line of defence adds
  // a second chat line to the usual one.
  War().ReceiveWarNews("\x4f\x15");  // a stronghold falls with none held
  EXPECT_EQ(War().Strongholds, 0);
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_THAT(Lines()[1], HasSubstr(B5("我方的據點已經淪陷")));
  EXPECT_THAT(LastLine(), HasSubstr(B5("敵軍已經突破防線了")));
  // Seven gains from 0 would make 7, so this runs past the limit.
  for (int i = 0; i < 7; ++i) War().ReceiveWarNews("\x4f\x18");
  EXPECT_EQ(War().Strongholds, 5);  // never more than five
  War().ReceiveWarNews("\x4f\x19");
  EXPECT_THAT(LastLine(), HasSubstr(B5("我們是偉大的 Wolves！")));
  War().ReceiveHelpWarRecord("\x57" + Le32(20) + Le32(21) + '\0' + '\x05' + Str8("Ally") + Str8("Foe"));
  army_seams::ShellHooks.AllyDefender = [] { return true; };  // helping: the helped army's name
  War().ReceiveWarNews("\x4f\x19");
  EXPECT_THAT(LastLine(), HasSubstr(B5("我們是偉大的 Ally！")));
  // With the hook gone the news speaks for the own army again, which the next record needs.
  army_seams::ShellHooks.AllyDefender = nullptr;

  Record(9, 7, 3);  // now attacking
  War().ReceiveWarNews("\x4f\x1c");
  EXPECT_THAT(LastLine(), HasSubstr("Wolves " + B5("的驕傲勇士們")));
  std::vector<std::string> taken;
  // Set late on purpose, so that just the victory news is collected. Its code 0x1d arrives as 29.
  army_seams::WindowHooks.TakeWarNews = [&](uint8_t kind, const std::string&) {
    taken.push_back(std::to_string(kind));
  };
  War().ReceiveWarNews("\x4f\x1d" + Str8("Tigers") + Str8("Wolves"));
  EXPECT_THAT(LastLine(), HasSubstr("Tigers " + B5("戰勝了，") + "Wolves " + B5("軍團遭到掠奪破壞！")));
  EXPECT_EQ(taken, std::vector<std::string>{"29"});

  Army().WarDeclaration.RivalArmyId = 5;
  const size_t lines = Lines().size();
  // Neither of these two codes writes a chat line, yet the rival of the declaration is gone
  // afterwards.
  War().ReceiveWarNews("\x4f\x06");
  War().ReceiveWarNews("\x4f\x40");
  EXPECT_EQ(Lines().size(), lines);
  EXPECT_EQ(Army().WarDeclaration.RivalArmyId, 0u);

  // Reason 7 has a notice and reason 8 has none, so a single box is expected for the two.
  War().ReceiveWarRefusal("\x52\x07");
  War().ReceiveWarRefusal("\x52\x08");
  EXPECT_EQ(boxes, std::vector<std::string>{B5("結盟時間未滿72小時，無法協防!") + ",2000"});
}

TEST_F(ArmyWar, ThePanelShowsOnTheBattlefieldsAndCountsOn47103) {
  TMR_BattleForm panel;
  Record(7, 9, 4);
  // The panel finds the rival's name by its id in the relations; the own name comes from Army().
  Army().Relations.push_back({9, 2, 3, "Tigers", "Boss"});
  const struct {
    uint16_t Scene;
    bool Shown;
  } scenes[] = {{47101, true}, {47103, true}, {1001, false}};
  // The ordinary scene comes last, so the panel has to hide again after being shown.
  for (const auto& s : scenes) {
    Player->SceneNumber = s.Scene;
    panel.PreRender();
    EXPECT_EQ(panel.Visible, s.Shown) << s.Scene;
  }
  Player->SceneNumber = 47101;
  // The panel is visible on 47101 too, but fighters are not counted there.
  panel.CountFighters();
  EXPECT_EQ(panel.LeftCount + panel.RightCount, 0);
  Player->SceneNumber = 47103;
  HumManage->ShowPlayer(50)->ArmyId = 9;
  HumManage->ShowPlayer(51)->ArmyId = 7;
  panel.CountFighters();
  // The local player counts as well: he and player 51 are of army 7, player 50 is of army 9.
  EXPECT_EQ(panel.LeftCount, 2);
  EXPECT_EQ(panel.RightCount, 1);
  panel.FillNames();
  EXPECT_EQ(panel.LeftName, "Wolves");
  EXPECT_EQ(panel.RightName, "Tigers");
}

}  // namespace
