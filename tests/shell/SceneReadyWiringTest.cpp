// The scene change and the server's scene-ready report (5/4) through the started client: walking and
// the buff window wait for 5/4 after each scene change, and the scene change keeps what the new
// scene needs of the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/MR_BuffForm.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "platform/NullPlatform.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "support/Bytes.h"
#include "support/OwnRecord.h"
#include "support/ShellFixture.h"
#include "widgets/MouseInfo.h"

namespace {

using testsupport::Bytes;
using testsupport::OwnRecord;

constexpr int32_t kOwnId = 1001;

// Message 12 (without its family byte): the figure Id to map MapNo of scene set Set at (310, 380).
std::string SceneChange(int32_t id, uint16_t mapNo, uint16_t set) {
  return Bytes().U32(uint32_t(id)).U16(mapNo).U16(310).U16(380).U16(1).U16(set).U16(0).b;
}

// Message 7 (without its family byte): the figure Id on map MapNo at (x, y).
std::string Position(int32_t id, uint16_t mapNo, uint16_t x, uint16_t y) {
  return Bytes().U32(uint32_t(id)).U16(mapNo).U16(x).U16(y).b;
}

const std::string kSceneReady(1, '\x04');

class SceneReadyWiring : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    RecordSends();
    Player->SetId(kOwnId);
    FConnect->RevMsg(3, OwnRecord(kOwnId));
  }
};

TEST_F(SceneReadyWiring, WalkingAndTheBuffWindowWaitForTheReportAfterEachSceneChange) {
  const struct {
    const char* what;
    std::vector<std::pair<uint8_t, std::string>> messages;
    bool ready;
  } cases[] = {
      {"the own record alone", {}, false},
      {"its 5/4", {{5, kSceneReady}}, true},
      {"a scene change after 5/4", {{5, kSceneReady}, {12, SceneChange(kOwnId, 1001, 1001)}}, false},
      {"5/4 after the scene change",
       {{5, kSceneReady}, {12, SceneChange(kOwnId, 1001, 1001)}, {5, kSceneReady}},
       true},
      {"another player's scene change", {{5, kSceneReady}, {12, SceneChange(2001, 1001, 1001)}}, true},
  };
  ASSERT_TRUE(FCtrl->InWorld);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FConnect->RevMsg(12, SceneChange(kOwnId, 1002, 1002));  // every case starts waiting in 1002
    for (const auto& [family, payload] : c.messages) FConnect->RevMsg(family, payload);
    EXPECT_EQ(HumManage->SceneReady, c.ready);
    EXPECT_EQ(MainInputHooks.MayWalkByMouse(), c.ready);
    EXPECT_EQ(MainInputHooks.MayWalkByKeys(), c.ready);
    EXPECT_EQ(BuffFormHooks.WorldShown(), c.ready);
  }
}

TEST_F(SceneReadyWiring, TheReportKeepsItsTickAndDropsTheCursorOfTheSceneLeft) {
  MouseInfo->SetGameCursor(7);  // a skill's cursor
  platform::FakeClockOf(*platform).Advance(12345);
  FConnect->RevMsg(5, kSceneReady);
  EXPECT_EQ(MouseInfo->GameCursor, 0);
  EXPECT_EQ(Player->SceneReadyTick, platform::GetTickCount());
}

TEST_F(SceneReadyWiring, TheSceneChangeKeepsTheNameClearsTheGuestAndFollowsTheArmyBattle) {
  const struct {
    uint16_t scene, set;
    uint8_t armyBattle;
  } cases[] = {{1001, 1001, 0}, {47103, 47103, 1}, {1002, 47101, 1}, {47103, 1002, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scene) + " of set " + std::to_string(c.set));
    Player->CityWarOut = 1;  // listed by 41/51
    Player->WarCityNo = 5;
    Player->ArmyBattleScene = c.armyBattle ? 0 : 1;
    FConnect->RevMsg(12, SceneChange(kOwnId, c.scene, c.set));
    EXPECT_EQ(Player->MapNo, c.scene);
    EXPECT_EQ(Player->CityWarOut, 0) << "a guest no more";
    EXPECT_EQ(Player->WarCityNo, 5) << "the war's city is 41/12's";
    EXPECT_EQ(Player->ArmyBattleScene, c.armyBattle);
    HumManage->SceneName = "kept";
    form->DXTimer1Timer();
    EXPECT_EQ(HumManage->SceneName, "kept") << "the name belongs to the scene the player stands in";
  }
}

// The map number (figures, cities) and the scene set (the block, the scene's name and rules) come
// apart from the own record and from message 12 alike; message 7 moves the player on a map.
TEST_F(SceneReadyWiring, TheMapNumberAndTheSceneSetAreKeptApart) {
  const struct {
    const char* what;
    uint8_t family;
    std::string payload;
    uint16_t mapNo, scene;
  } cases[] = {
      {"an own record on map 2005 of scene 1003", 3, OwnRecord(kOwnId, 2005, 1003), 2005, 1003},
      {"a door to map 2006 of scene 1001", 12, SceneChange(kOwnId, 2006, 1001), 2006, 1001},
      {"a door to map 1001 of its own scene", 12, SceneChange(kOwnId, 1001, 1001), 1001, 1001},
      {"a change that names no scene set", 12, SceneChange(kOwnId, 1003, 0), 1003, 1003},
      {"message 7 moves the player to map 2007", 7, Position(kOwnId, 2007, 40, 60), 2007, 1003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FConnect->RevMsg(c.family, c.payload);
    EXPECT_EQ(Player->MapNo, c.mapNo);
    EXPECT_EQ(Player->SceneNumber, c.scene);
    EXPECT_EQ(EventManage->EventSceneNo, c.scene) << "the block of the scene set";
  }
}

// A set of 0 is the map's own number wherever the scene set is read: the army battle's map without
// a set is the army battle, from the own record as from message 12.
TEST_F(SceneReadyWiring, ASetOfZeroIsTheMapsOwnSceneForItsRules) {
  const struct {
    const char* what;
    uint8_t family;
    std::string payload;
  } cases[] = {
      {"an own record", 3, OwnRecord(kOwnId, 47103, 0)},
      {"a scene change", 12, SceneChange(kOwnId, 47103, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FConnect->RevMsg(12, SceneChange(kOwnId, 1001, 1001));
    ASSERT_EQ(Player->ArmyBattleScene, 0);
    FConnect->RevMsg(c.family, c.payload);
    EXPECT_EQ(Player->SceneNumber, 47103);
    EXPECT_EQ(Player->ArmyBattleScene, 1);
  }
}

}  // namespace
