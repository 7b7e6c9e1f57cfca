#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixtures.h"
#include "map/se_MapFrame.h"
#include "runtime/Big5Text.h"

namespace map_test {
namespace {

class MapFrameTest : public MapPackTest {
 protected:
  void SetUp() override {
    MapPackTest::SetUp();
    MapFrameHooks = {};
    MapFrameHooks.PlayerScene = [this] { return scene; };
    MapFrameHooks.PlayerPosition = [this](int32_t& x, int32_t& y) {
      x = playerX;
      y = playerY;
      return true;
    };
    MapFrameHooks.CityWarOn = [this] { return cityWar; };
    MapFrameHooks.WalkToMapPoint = [this](int32_t x, int32_t y) { walks.push_back({x, y}); };
    MapFrameHooks.RisingNotice = [this](const std::string& t) { notices.push_back(t); };
    Map = std::make_unique<TMap>(folder.root());
    Map->MapWidth = 3000;
    Map->MapHeight = 2000;
    Map->SatelliteMap = 1;
  }
  void TearDown() override {
    Map.reset();
    MapFrameHooks = {};
    MapPackTest::TearDown();
  }
  uint16_t scene = 1002;
  int32_t playerX = 0, playerY = 0;
  bool cityWar = false;
  std::vector<std::pair<int32_t, int32_t>> walks;
  std::vector<std::string> notices;
};

}  // namespace

TEST_F(MapFrameTest, AClickInTheViewWalksThePlayerThere) {
  Tse_MapFrame frame;
  frame.SetPosition(100, 50);
  frame.LoadScene(scene);
  frame.FollowPlayer = false;
  frame.ViewX = 10;
  frame.ViewY = 20;
  struct {
    int32_t x, y;
    bool walks;
  } cases[] = {{20, 33, true}, {300, 200, true}, {566, 368, true}, {19, 100, false}, {300, 369, false}};
  for (const auto& c : cases) {
    walks.clear();
    frame.LeftMouseDown(0, 100 + c.x, 50 + c.y);
    frame.Click();
    ASSERT_EQ(walks.size(), c.walks ? 1u : 0u) << c.x << "," << c.y;
    if (!c.walks) continue;
    EXPECT_EQ(walks[0].first, (c.x + 10 - 14) * 4 - 56);
    EXPECT_EQ(walks[0].second, (c.y + 20 - 48) * 4 - 76);
  }
}

TEST_F(MapFrameTest, ClicksAreRefusedDuringACityWarOrOnAnotherScene) {
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  frame.LeftMouseDown(0, 200, 200);
  cityWar = true;
  frame.Click();
  EXPECT_TRUE(walks.empty());
  EXPECT_EQ(notices, (std::vector<std::string>{B5("城戰中無法使用GPS走動！")}));
  cityWar = false;
  frame.SmallMap.ShownSceneNo = 11000;  // the world map is shown
  frame.Click();
  EXPECT_TRUE(walks.empty());
}

TEST_F(MapFrameTest, FollowingKeepsTheViewInsideTheImage) {
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  struct {
    int32_t x, y, viewX, viewY;
  } cases[] = {{1500, 1000, 375 - 272, 250 - 164}, {2990, 1990, 750 - 544, 500 - 328}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    playerX = c.x;
    playerY = c.y;
    frame.UpdateViewOrigin();
    EXPECT_EQ(frame.ViewX, c.viewX) << c.x;
    EXPECT_EQ(frame.ViewY, c.viewY) << c.y;
  }
  // Scrolled by hand, the step is cut to what fits.
  frame.FollowPlayer = false;
  frame.ScrollX = 500;
  frame.UpdateViewOrigin();
  EXPECT_EQ(frame.ViewX, 0);
}

TEST_F(MapFrameTest, ZoomHalvesTheImageAndCentresASmallOne) {
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  EXPECT_EQ(frame.SmallMap.ImageWidth, 750);
  frame.ToggleZoom();
  EXPECT_EQ(frame.SmallMap.Scale, 8);
  EXPECT_EQ(frame.SmallMap.ImageWidth, 544);
  EXPECT_EQ(frame.SmallMap.ImageOffsetX, 84);
  frame.ToggleZoom();
  EXPECT_EQ(frame.SmallMap.Scale, 4);
}

TEST_F(MapFrameTest, TheWorldMapOpensOnThePlayersRegion) {
  struct {
    uint16_t scene;
    int32_t x, y;
  } cases[] = {{12001, 416, 0}, {17005, 416, 0}, {16002, 291, 350}, {21000, 50, 550}, {30001, 416, 186}};
  for (const auto& c : cases) {
    scene = c.scene;
    Tse_MapFrame frame;
    frame.PresetWorldView();
    EXPECT_EQ(frame.ViewX, c.x) << c.scene;
    EXPECT_EQ(frame.ViewY, c.y) << c.scene;
  }
}

TEST_F(MapFrameTest, ArmyMembersGetAtMostFiveHundredMarkers) {
  Tse_MapFrame frame;
  for (int32_t id = 1; id <= 500; ++id) EXPECT_TRUE(frame.AddArmyMember(id));
  EXPECT_FALSE(frame.AddArmyMember(501));
  EXPECT_EQ(frame.ArmyMemberCount, 500);
  frame.RemoveArmyMember(500);
  EXPECT_EQ(frame.HighestArmySlot, 499);
  frame.RemoveArmyMember(7);
  EXPECT_TRUE(frame.AddArmyMember(501));
  EXPECT_EQ(frame.ArmyMembers[7], 501);
  frame.ClearArmyMembers();
  EXPECT_EQ(frame.ArmyMemberCount, 0);
}

}  // namespace map_test
