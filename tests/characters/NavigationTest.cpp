#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RoutedFixture.h"
#include "characters/MapNpc.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "runtime/Big5Text.h"
#include "shell/MainInputHooks.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using characters_test::RoutedTest;

namespace {

namespace cs = character_seams;

// One exit of a map: destination and its links (kind, value).
struct Exit {
  uint16_t To;
  std::vector<std::pair<uint8_t, uint8_t>> Links;
};

// The local player's navigation over a scene-link table written by the test, with the event
// engine's door list of the current map.
class NavigationTest : public RoutedTest {
 protected:
  void SetUp() override {
    RoutedTest::SetUp();
    EventManage = std::make_unique<TEventManage>();
    // The engine's click marks the press whose release it swallows.
    cs::WorldHooks.ClickNpc = [this](int32_t n) {
      clicked.push_back(n);
      EventManage->NpcSelected = true;
    };
    Player->MapNo = 1;
    Player->SetMapPos(100, 100);
  }
  void TearDown() override {
    FSceneTable.reset();
    EventManage.reset();
    RoutedTest::TearDown();
  }
  void Links(const std::map<uint16_t, std::vector<Exit>>& maps) {
    using namespace tables_test;
    std::vector<std::string> records;
    for (const auto& [map, exits] : maps) {
      std::string r = Record(table_rows::kSceneTable, map);
      PutU8(r, 23, uint8_t(exits.size()));
      for (size_t j = 1; j <= exits.size(); ++j) {
        const size_t at = 24 + 15 * j;
        const Exit& e = exits[j - 1];
        PutU16(r, at, e.To);
        PutU8(r, at + 2, uint8_t(e.Links.size()));
        for (size_t l = 0; l < e.Links.size(); ++l) {
          PutU8(r, at + 5 + 2 * l, e.Links[l].first);
          PutU8(r, at + 6 + 2 * l, e.Links[l].second);
        }
      }
      records.push_back(r);
    }
    FSceneTable = std::make_unique<TFSceneTable>();
    FSceneTable->LoadFromBytes(WriteFile(table_rows::kSceneTable, records));
  }
  // The route as "map:door" steps.
  std::vector<std::string> Route() {
    std::vector<std::string> steps;
    for (const auto& s : Player->NavSteps)
      steps.push_back(std::to_string(s.MapNo) + ":" + std::to_string(s.DoorNo));
    return steps;
  }
  static Exit Door(uint16_t to, uint8_t door) { return Exit{to, {{1, door}}}; }
  void AddDoor(int number, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto door = std::make_unique<TDoor>();
    door->Left = left, door->Top = top, door->Width = width, door->Height = height;
    EventManage->Block.Doors[size_t(number)] = std::move(door);
    EventManage->Block.DoorCount = std::max(EventManage->Block.DoorCount, number);
  }

  std::vector<int32_t> clicked;
};

TEST_F(NavigationTest, TheRouteWithFewestMapsWinsAndTiesKeepTheFirst) {
  struct Case {
    const char* Name;
    std::map<uint16_t, std::vector<Exit>> Maps;
    std::vector<std::string> Want;
  };
  const std::vector<Case> cases = {
      // 1-2-3-5 is found first; the later exit to 3 is a shortcut onto it.
      {"shortcut",
       {{1, {Door(2, 1), Door(3, 2)}}, {2, {Door(3, 1)}}, {3, {Door(5, 4)}}},
       {"1:2", "3:4", "5:0"}},
      {"tie", {{1, {Door(2, 1), Door(3, 2)}}, {2, {Door(5, 1)}}, {3, {Door(5, 1)}}}, {"1:1", "2:1", "5:0"}},
      // An exit whose links name no door of kind 1 ends the look at that map.
      {"no door link", {{1, {Exit{5, {{2, 7}}}, Door(5, 1)}}}, {}},
      {"empty slot passed", {{1, {Exit{9, {}}, Door(5, 3)}}}, {"1:3", "5:0"}},
  };
  for (const Case& c : cases) {
    Links(c.Maps);
    Player->Navigating = 0;
    Player->StartNavigation(5, 300, 400, 0);
    EXPECT_EQ(Route(), c.Want) << c.Name;
    EXPECT_EQ(Player->Navigating, c.Want.empty() ? 0 : 1) << c.Name;
    if (!c.Want.empty()) {
      EXPECT_EQ(Player->NavSteps.back().X, 300);
      EXPECT_EQ(Player->NavSteps.back().Y, 400);
    }
  }
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("導航系統無法從目前地點引導您到達目的地!")});
}

TEST_F(NavigationTest, NoRouteOfMoreThanFiftyMapsIsExplored) {
  std::map<uint16_t, std::vector<Exit>> chain;
  for (uint16_t m = 1; m <= 60; ++m) chain[m] = {Door(uint16_t(m + 1), 1)};
  Links(chain);
  Player->StartNavigation(51, 0, 0, 0);
  EXPECT_EQ(Player->NavStepCount, 51);
  Player->StopNavigation();
  Player->StartNavigation(52, 0, 0, 0);
  EXPECT_EQ(Player->Navigating, 0);
  EXPECT_TRUE(Player->NavSteps.empty());
}

TEST_F(NavigationTest, OnTheTargetMapThePlayerWalksThereAndTalksToTheTaggedNpc) {
  Links({});  // the current map needs no record
  TMapNpc npc(1805);
  HumManage->MapNpcs[5] = &npc;
  Player->StartNavigation(1, 400, 100, 5);
  EXPECT_EQ(Route(), std::vector<std::string>{"1:0"});
  Player->NavigationStep();
  EXPECT_EQ(Player->TargetX, 400);
  EXPECT_TRUE(clicked.empty());
  Player->SetMapPos(385, 115);  // within 20 px on both axes
  Player->NavigationStep();
  EXPECT_EQ(clicked, std::vector<int32_t>{5});
  EXPECT_FALSE(EventManage->NpcSelected) << "no release follows the arrival's click";
  EXPECT_EQ(Player->Navigating, 0);
  EXPECT_EQ(Player->NavNpcTag, 0);
  HumManage->MapNpcs[5] = nullptr;
}

TEST_F(NavigationTest, DoorsLeadFromMapToMapAndAnUnknownDoorStops) {
  Links({{1, {Door(2, 2)}}, {2, {Door(3, 9)}}});
  AddDoor(2, 600, 200, 3, 2);
  Player->StartNavigation(3, 50, 60, 0);
  EXPECT_EQ(Route(), (std::vector<std::string>{"1:2", "2:9", "3:0"}));
  Player->NavigationStep();
  EXPECT_EQ(Player->TargetX, 630);
  EXPECT_EQ(Player->TargetY, 220);
  // The door took the player to map 2, whose door list lacks door 9.
  Player->MapNo = 2;
  Player->SetMapPos(100, 100);
  Player->NavigationStep();
  EXPECT_EQ(Player->Navigating, 0);
  EXPECT_TRUE(Player->NavSteps.empty());
}

TEST_F(NavigationTest, AMapClickCancelsOnlyANavigationNotStartedByAnEvent) {
  Links({});
  for (const uint8_t byEvent : {0, 1}) {
    Player->StartNavigation(1, 400, 100, 0);
    Player->NavByEvent = byEvent;
    MainInputHooks.WalkToMouse();
    EXPECT_EQ(Player->Navigating, byEvent) << int(byEvent);
  }
  // A fight, or a party led by someone else, starts nothing.
  Player->StopNavigation();
  Player->TeamLeaderId = 77;
  Player->StartNavigation(1, 400, 100, 0);
  EXPECT_EQ(Player->Navigating, 0);
}

// Entering an instance map copies the links of its base scenes under its own numbers: routes stay
// inside the instance, and the next instance's copies replace them.
TEST_F(NavigationTest, AnInstanceMapRoutesOverItsBaseScenesUnderItsOwnNumbers) {
  Links({{12000, {Door(12001, 1), Door(13000, 2)}}, {12001, {Door(12000, 3)}}, {13000, {Door(12000, 4)}}});
  FSceneSet = std::make_unique<TFSceneSet>();
  FSceneSet->Records.SetWord(1, 34, 12001);
  FSceneSet->Records.Record(1)[0] = 2;  // an instance kind
  FSceneSet->Records.SetWord(1, 3, 12000);
  FSceneSet->Count = 1;
  uint16_t mapNo = 1001;
  event_engine_seams::Figures.Player = [&mapNo] {
    event_engine_seams::TPlayerView v;
    v.MapNo = mapNo;
    v.SceneNo = 12001;
    return v;
  };
  EventManage->AddInstanceSceneLinks();
  ASSERT_EQ(FSceneTable->Count, 5u);
  EXPECT_EQ(EventManage->InstanceLinkBase, 4u);
  EXPECT_EQ(FSceneTable->LinkCount(1000), 1) << "the exit out of the base scenes is cleared";
  EXPECT_EQ(FSceneTable->RecordIndex(13000 - 11000), 0);
  Player->MapNo = 1001;
  Player->StartNavigation(1000, 300, 400, 0);
  EXPECT_EQ(Route(), (std::vector<std::string>{"1001:3", "1000:0"}));
  Player->StopNavigation();

  mapNo = 2001;  // the next instance of the same scenes
  EventManage->AddInstanceSceneLinks();
  EXPECT_EQ(FSceneTable->Count, 5u);
  EXPECT_EQ(FSceneTable->RecordIndex(1000), 0);
  EXPECT_NE(FSceneTable->RecordIndex(2000), 0);
  EXPECT_NE(FSceneTable->RecordIndex(12000), 0) << "the base scenes keep their links";
  mapNo = 12001;  // no instance: its copies stay
  EventManage->AddInstanceSceneLinks();
  EXPECT_EQ(FSceneTable->Count, 5u);
  event_engine_seams::Figures = {};
  FSceneSet.reset();
}

}  // namespace
