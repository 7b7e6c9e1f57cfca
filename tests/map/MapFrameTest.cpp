/*
 * Exercises the map window Tse_MapFrame, with the rest of the program replaced by MapFrameHooks.
 * The first fixture supplies a player, a map and recorders for walks and notices; two others
 * extend it, one with battle posts and marker pictures, one with messages, navigation and a second
 * scene with doors. The window's steps build on one another: a scene is loaded, then the view
 * origin, the markers and the place list are brought up to date. Clicks are then checked by what
 * the hooks recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "MapFixtures.h"
#include "map/EventManage.h"
#include "map/se_MapFrame.h"
#include "platform/Events.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "support/PictureFixtures.h"
#include "tables/FMapSw.h"
#include "tables/FSceneSet.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"

namespace map_test {
namespace {

class MapFrameTest : public MapPackTest {
 protected:
  void SetUp() override {
    MapPackTest::SetUp();
    MapFrameHooks = {};
    // The hooks read the fixture's fields at call time, so a test can move the player or change
    // the scene after the window is built. TearDown clears them because they hold this.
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
    // At scale 4 this makes an image of 750 by 500 pixels, the size the view sums below rest on.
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
    // The press gives the point in screen coordinates, the window's corner plus the case's offset;
    // Click takes no point and works from that press.
    frame.LeftMouseDown(0, 100 + c.x, 50 + c.y);
    frame.Click();
    ASSERT_EQ(walks.size(), c.walks ? 1u : 0u) << c.x << "," << c.y;
    if (!c.walks) continue;
    // For the click at (300, 200), x is (300 + 10 - 14) * 4 - 56 = 1128 and y is (200 + 20 - 48) *
    // 4 - 76 = 612.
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
  // No new press is made: the refusal now comes just from the window showing a scene other than
  // the player's.
  frame.SmallMap.ShownSceneNo = 11000;  // the world map is shown
  frame.Click();
  EXPECT_TRUE(walks.empty());
}

TEST_F(MapFrameTest, FollowingKeepsTheViewInsideTheImage) {
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  // The player is centred in a view of 544 by 328 where there is room: 1500 / 4 - 272 = 103. At
  // 2990 that would be 747 - 272 = 475, which is cut to 750 - 544 = 206, and at 0 a negative
  // origin is cut to 0.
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
  // The last case left ViewX at 0, so a step of 500 finds no room at that edge.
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
  // 3000 / 8 is 375, narrower than the view, so the image keeps the view's width of 544 and the
  // map sits (544 - 375) / 2 = 84 from its left.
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
  // Filled from empty, id n lands in slot n, which the check on slot 7 below relies on.
  for (int32_t id = 1; id <= 500; ++id) EXPECT_TRUE(frame.AddArmyMember(id));
  EXPECT_FALSE(frame.AddArmyMember(501));
  EXPECT_TRUE(frame.AddArmyMember(300));  // shown again, not a second marker
  EXPECT_EQ(frame.ArmyMemberCount, 500);
  frame.RemoveArmyMember(500);
  // Removing the last slot pulls the highest one down to 499, while removing id 7 leaves a gap
  // that the next new member fills.
  EXPECT_EQ(frame.HighestArmySlot, 499);
  frame.RemoveArmyMember(7);
  EXPECT_TRUE(frame.AddArmyMember(501));
  EXPECT_EQ(frame.ArmyMembers[7], 501);
  frame.ClearArmyMembers();
  EXPECT_EQ(frame.ArmyMemberCount, 0);
}

}  // namespace map_test

namespace map_test {
namespace {

// The army battle's scene with five posts of the unit table: 1, 2 and 4 on side 1, 3 and 5 on side 2.
class MapFrameBattleTest : public MapFrameTest {
 protected:
  void SetUp() override {
    MapFrameTest::SetUp();
    scene = Tse_MapFrame::kBattleScene;
    playerX = 1500;
    playerY = 1000;
    for (const char* name : {"GPS_BlueRole", "GPS_RedRole"})
      folder.Write(std::string("menu/skins/default/") + name + ".bmp",
                   pictures_test::SolidBmp24(12, 16, {1, 2, 3}));
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(1024, 768, folder.root());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    // Post n stands at (1400 + 40n, 1000 + 20n), so post 2 is at (1480, 1040). The side follows
    // from the body number: 745 for side 1, 743 for side 2.
    for (int slot = 1; slot <= 5; ++slot)
      units[size_t(slot)] = {true, 1400 + slot * 40, 1000 + slot * 20, "P" + std::to_string(slot),
                             uint16_t(slot == 3 || slot == 5 ? 743 : 745)};
    // Slots run from 1; outside the table the hook answers with a default unit, so the window may
    // ask for more posts than the array holds.
    MapFrameHooks.SiegeUnit = [this](int slot) {
      return slot >= 1 && slot < int(units.size()) ? units[size_t(slot)] : TMapFrameUnit{};
    };
    MapFrameHooks.PlayerBattleSide = [this] { return battleSide; };
    MapFrameHooks.PlayerWarArmy = [this] { return warArmy; };
  }
  void TearDown() override {
    Se_CachePicDB.reset();
    MapFrameTest::TearDown();
  }
  std::array<TMapFrameUnit, 8> units{};
  uint8_t battleSide = 0, warArmy = 0;
};

}  // namespace

TEST_F(MapFrameBattleTest, PostsGetMarkersByScaleAndRowsBySide) {
  struct {
    uint8_t scale;
    int32_t dx, dy, w, h;
  } cases[] = {{4, -28, -65, 76, 66}, {8, -6, -25, 38, 34}};
  for (const auto& c : cases) {
    Tse_MapFrame frame;
    frame.LoadScale(c.scale);
    frame.LoadScene(scene);
    frame.UpdateViewOrigin();
    frame.UpdateMarkers();
    for (int slot = 1; slot <= 5; ++slot) {
      const Tse_MapFrame::TMarker& m = frame.UnitMarkers[size_t(slot)];
      int32_t x = 0, y = 0;
      frame.MapToWindow(units[size_t(slot)].X, units[size_t(slot)].Y, x, y);
      EXPECT_TRUE(m.Shown) << "scale " << int(c.scale) << " post " << slot;
      EXPECT_EQ(m.X, x + c.dx);
      EXPECT_EQ(m.Y, y + c.dy);
      EXPECT_EQ(m.Width, c.w);
      EXPECT_EQ(m.Height, c.h);
      EXPECT_EQ(m.Hint, units[size_t(slot)].Name);
    }
    EXPECT_FALSE(frame.UnitMarkers[6].Shown);
    // After the world row: side 1's posts, then side 2's.
    frame.RefreshPlaceList();
    std::vector<int32_t> rows;
    for (const auto& r : frame.PlaceRows)
      if (r.Kind == Tse_MapFrame::TPlaceKind::Unit) rows.push_back(r.Value);
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 4, 3, 5}));
    EXPECT_FALSE(frame.PlaceListStale());
    // Post 1 taken by side 2: the list is made again with it among side 2's rows.
    units[1].BodyId = 743;
    frame.UpdateMarkers();
    ASSERT_TRUE(frame.PlaceListStale());
    frame.RefreshPlaceList();
    rows.clear();
    for (const auto& r : frame.PlaceRows)
      if (r.Kind == Tse_MapFrame::TPlaceKind::Unit) rows.push_back(r.Value);
    EXPECT_EQ(rows, (std::vector<int32_t>{2, 4, 1, 3, 5}));
    EXPECT_FALSE(frame.PlaceListStale());
    // units belongs to the fixture, so the second scale needs post 1 back on side 1.
    units[1].BodyId = 745;
  }
}

TEST_F(MapFrameBattleTest, APostRowOrMarkerWalksToItsLowerRightPastBlockedCells) {
  // Post 2 stands at (1480, 1040): the cell under (1500, 1060) is blocked, so the target moves on
  // by (5, 5) until (1520, 1080) lies in the next cell.
  Map->Cells[size_t(1500 / 20 + 1) * kGridStride + 1060 / 20 + 1] = kCellObstacle;
  Tse_MapFrame frame;
  frame.SetPosition(0, 0);
  frame.LoadScene(scene);
  frame.UpdateViewOrigin();
  frame.UpdateMarkers();
  frame.RefreshPlaceList();
  const auto row = std::find_if(frame.PlaceRows.begin(), frame.PlaceRows.end(), [](const auto& r) {
    return r.Kind == Tse_MapFrame::TPlaceKind::Unit && r.Value == 2;
  });
  ASSERT_NE(row, frame.PlaceRows.end());
  frame.PlaceClicked(int32_t(row - frame.PlaceRows.begin()));
  // The posts' rectangles overlap; the lower right of post 4's lies outside post 3's.
  const Tse_MapFrame::TMarker& m = frame.UnitMarkers[4];
  frame.LeftMouseDown(0, m.X + m.Width - 2, m.Y + m.Height - 2);
  frame.Click();
  EXPECT_EQ(walks, (std::vector<std::pair<int32_t, int32_t>>{{1520, 1080}, {1560 + 20, 1080 + 20}}));
  // A seat of kind 15 refuses.
  walks.clear();
  MapFrameHooks.WalkRefused = [] { return true; };
  frame.WalkToUnit(2);
  EXPECT_TRUE(walks.empty());
}

TEST_F(MapFrameBattleTest, TheOwnMarkerFollowsTheSideAndLeavingTheBattleClearsIt) {
  const int blue = Se_CachePicDB->FindPicture("GPS_BlueRole"),
            red = Se_CachePicDB->FindPicture("GPS_RedRole");
  // Both must be found, or two equal failure values would let the colour checks pass.
  ASSERT_GE(blue, 0);
  ASSERT_GE(red, 0);
  // A side of 0 falls back to the war army, 1 for blue and 2 for red; with neither set the picture
  // stays. A side of 1 wins over army 2. Except in the third case the marker starts in the other
  // colour, so the change shows.
  struct {
    uint8_t side, army;
    int before, after;
  } cases[] = {{0, 1, red, blue}, {0, 2, blue, red}, {0, 0, red, red}, {1, 2, red, blue}};
  for (const auto& c : cases) {
    Tse_MapFrame frame;
    frame.LoadScene(scene);
    frame.PlayerMarker.Picture = c.before;
    battleSide = c.side;
    warArmy = c.army;
    frame.UpdateMarkers();
    EXPECT_EQ(frame.PlayerMarker.Picture, c.after) << int(c.side) << "/" << int(c.army);
  }
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  battleSide = 0;
  warArmy = 2;
  frame.AddArmyMember(7);
  frame.UpdateMarkers();
  ASSERT_EQ(frame.PlayerMarker.Picture, red);
  ASSERT_TRUE(frame.UnitMarkers[1].Shown);
  frame.ClearWarMarkers();
  EXPECT_EQ(frame.PlayerMarker.Picture, blue);
  EXPECT_FALSE(frame.UnitMarkers[1].Shown);
  EXPECT_EQ(frame.ArmyMemberCount, 1);  // the members go with the scene change only
  frame.HideBattleMarkers();
  EXPECT_EQ(frame.ArmyMemberCount, 0);
  // Off the battle's scene no post is marked or listed.
  scene = 1002;
  frame.LoadScene(scene);
  frame.UpdateMarkers();
  frame.RefreshPlaceList();
  EXPECT_FALSE(frame.UnitMarkers[1].Shown);
  EXPECT_EQ(frame.UnitRowsShown, 0);
  EXPECT_EQ(frame.PlayerMarker.Picture, blue);
}

}  // namespace map_test

namespace map_test {
namespace {

// The window with its own event block standing in for another scene's: door 1 leads to scene 1003.
class MapFrameSceneTest : public MapFrameTest {
 protected:
  void SetUp() override {
    MapFrameTest::SetUp();
    MapFrameHooks.ShowMessage = [this](const std::string& t, uint32_t ms) { messages.push_back({t, ms}); };
    MapFrameHooks.NavigateTo = [this](uint16_t s, int32_t x, int32_t y) { navigations.push_back({s, x, y}); };
    // Scene 1003, where the doors lead, is named.
    FSceneSet = std::make_unique<TFSceneSet>();
    // The word at 34 is the scene number. The name is stored with its length first: 2 at byte 13,
    // then Q and R, which the door's row shows as QR.
    FSceneSet->Records.SetWord(1, 34, 1003);
    FSceneSet->Records.Record(1)[13] = 2;
    FSceneSet->Records.Record(1)[14] = 'Q';
    FSceneSet->Records.Record(1)[15] = 'R';
    FSceneSet->Count = 1;
  }
  void TearDown() override {
    FSceneSet.reset();
    MapFrameTest::TearDown();
  }
  // Shows scene Other with the doors given as (column, row, width, height) cells.
  void ShowOtherScene(Tse_MapFrame& frame, uint16_t Other, std::vector<std::array<int32_t, 4>> Doors) {
    // The window's own map and events are built here and shown without loading a scene, then the
    // doors are put straight into the event block. Markers and rows are made last, since they are
    // drawn from those doors.
    frame.OwnMap = std::make_unique<TMap>(folder.root());
    frame.OwnMap->MapWidth = 3000;
    frame.OwnMap->MapHeight = 2000;
    frame.OwnEvents = std::make_unique<TEventManage>(folder.root());
    frame.SmallMap.ShownSceneNo = Other;
    frame.ShowMap(frame.OwnMap.get(), true);
    TEventBlock& block = frame.OwnEvents->Block;
    for (const auto& d : Doors) {
      auto door = std::make_unique<TDoor>();
      door->Number = uint16_t(++block.DoorCount);
      door->DestSceneNo = 1003;
      door->Column = d[0];
      door->Row = d[1];
      door->Width = d[2];
      door->Height = d[3];
      block.Doors[size_t(block.DoorCount)] = std::move(door);
    }
    frame.FollowPlayer = false;
    frame.UpdateMarkers();
    frame.RefreshPlaceList();
  }
  struct Message {
    std::string text;
    uint32_t ms;
    bool operator==(const Message&) const = default;
  };
  struct Navigation {
    uint16_t scene;
    int32_t x, y;
    bool operator==(const Navigation&) const = default;
  };
  // Hides the base fixture's messages, which still receives Shell.ShowMessage; this one takes the
  // hook's text and duration.
  std::vector<Message> messages;
  std::vector<Navigation> navigations;
};

}  // namespace

TEST_F(MapFrameSceneTest, TheStatusPanelOpensItCentredOrRefusesWithoutSignal) {
  Tse_MapFrame frame;
  Map->SatelliteMap = 0;
  frame.ToggleFromStatusPanel(1024, 768);
  EXPECT_FALSE(frame.Visible);
  EXPECT_EQ(messages, (std::vector<Message>{{B5("這裡收不到訊號，無法使用衛星地圖"), 1500}}));
  Map->SatelliteMap = 1;
  frame.ToggleFromStatusPanel(1024, 768);
  EXPECT_TRUE(frame.Visible);
  // Centred on the given screen: 1024 / 2 - 373 = 139 and 768 / 2 - 189 = 195.
  EXPECT_EQ(frame.X, 512 - 373);
  EXPECT_EQ(frame.Y, 384 - 189);
  frame.ToggleFromStatusPanel(1024, 768);
  EXPECT_FALSE(frame.Visible);
}

TEST_F(MapFrameSceneTest, OnAnotherSceneAClickDoesNothingAndADoorRowNavigates) {
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  ShowOtherScene(frame, 1001, {{11, 6, 2, 1}});
  ASSERT_FALSE(frame.ShowsPlayerScene());
  frame.LeftMouseDown(0, 300, 200);
  frame.Click();
  EXPECT_TRUE(walks.empty());
  EXPECT_TRUE(navigations.empty());
  // Row 0 is the world map, row 1 the door.
  ASSERT_EQ(frame.PlaceRows.size(), 2u);
  EXPECT_EQ(frame.PlaceRows[1].Kind, Tse_MapFrame::TPlaceKind::Door);
  EXPECT_EQ(frame.PlaceList->Lines[1], "QR");
  frame.PlaceClicked(1);
  // The door's centre: cells 11..12 of row 6, one cell high, below the player.
  EXPECT_EQ(navigations, (std::vector<Navigation>{{1001, 200 + 20, 100 + 10}}));
  EXPECT_TRUE(walks.empty());
}

TEST_F(MapFrameSceneTest, TheWorldMapShowsNoDoorsAndIsRefusedInTheArmyBattle) {
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  ShowOtherScene(frame, Tse_MapFrame::kWorldScene, {{11, 6, 2, 1}});
  for (const auto& m : frame.DoorMarkers) EXPECT_FALSE(m.Shown);
  scene = Tse_MapFrame::kBattleScene;
  // Scene 1001 is shown while the player is in the battle; row 0 is the world map, and the refusal
  // has to leave the shown scene alone.
  ShowOtherScene(frame, 1001, {});
  frame.PlaceClicked(0);
  EXPECT_EQ(messages, (std::vector<Message>{{B5("軍團戰中無法點選世界地圖"), 1200}}));
  EXPECT_EQ(frame.SmallMap.ShownSceneNo, 1001);
}

TEST_F(MapFrameSceneTest, TheTerritoryViewListsTheCitiesAndOpensTheOverviewWindows) {
  MapFrameHooks.City = [](int c) {
    TMapFrameCity city;
    city.Name = std::string(1, char('A' + c - 1));
    city.MapX = c == 1 ? 500 : 100;
    city.MapY = c == 1 ? 300 : 100;
    if (c == 1) city.OwnerName = "Owner";
    // Given to each city, though just city 1 has an owner, so the white second row proves that the
    // owner decides.
    city.Colour = 0xFFF551;  // an owner's colour; white without one
    return city;
  };
  bool feature = false;
  int scores = 0, garrisons = 0;
  MapFrameHooks.ArmyFeatureOn = [&] { return feature; };
  MapFrameHooks.ToggleCityScore = [&] { ++scores; };
  MapFrameHooks.ToggleCityGarrison = [&] { ++garrisons; };
  Tse_MapFrame frame;
  frame.ToggleWorldMap();  // hidden: nothing
  EXPECT_FALSE(frame.TerritoryView);
  frame.ToggleFromStatusPanel(1024, 768);
  EXPECT_FALSE(frame.TerritoryButton->Visible);
  frame.ToggleWorldMap();
  ASSERT_TRUE(frame.TerritoryView);
  EXPECT_EQ(frame.SmallMap.ShownSceneNo, Tse_MapFrame::kWorldScene);
  EXPECT_TRUE(frame.TerritoryPanel->Visible);
  EXPECT_FALSE(frame.PlaceList->Visible);
  ASSERT_EQ(frame.CityList->LineCount(), 5);
  EXPECT_EQ(frame.CityList->Lines[0], "A");
  EXPECT_EQ(frame.CityList->ItemTextColor(0), 0xFFF551u);
  EXPECT_EQ(frame.CityList->ItemTextColor(1), 0xFFFFFFu);

  // A row's view, and the city's place inside or outside the view.
  frame.CityClicked(2);
  EXPECT_EQ(frame.ViewX, 416);
  EXPECT_EQ(frame.ViewY, 190);
  EXPECT_FALSE(frame.FollowPlayer);
  frame.CityClicked(5);
  EXPECT_EQ(frame.ViewX, 416);
  int32_t x = 0, y = 0;
  EXPECT_TRUE(frame.CityPoint(MapFrameHooks.City(1), x, y));
  // 500 - 416 + 20 = 104 before the image offset: the view starts 20 right and 33 down in the
  // window. City 2, at (100, 100), lies left of a view starting at 416, so it has no point there.
  EXPECT_EQ(x, 500 + frame.SmallMap.ImageOffsetX - 416 + 20);
  EXPECT_EQ(y, 300 + frame.SmallMap.ImageOffsetY - 190 + 33);
  EXPECT_FALSE(frame.CityPoint(MapFrameHooks.City(2), x, y));

  // The buttons only with the army feature on.
  frame.ScoreQueryClick();
  frame.LastWeekClick();
  EXPECT_EQ(scores + garrisons, 0);
  feature = true;
  frame.ScoreQueryClick();
  frame.LastWeekClick();
  EXPECT_EQ(scores, 1);
  EXPECT_EQ(garrisons, 1);

  // Leaving shows the scene before, and the place list again.
  frame.ToggleWorldMap();
  EXPECT_FALSE(frame.TerritoryView);
  EXPECT_EQ(frame.SmallMap.ShownSceneNo, scene);
  EXPECT_FALSE(frame.TerritoryPanel->Visible);
  EXPECT_TRUE(frame.PlaceList->Visible);
  // Hide is called with the territory view open, and has to end it as a second toggle would.
  frame.ToggleWorldMap();
  frame.Hide();
  EXPECT_FALSE(frame.TerritoryView);
}

TEST_F(MapFrameSceneTest, TheWorldPlaceListStopsAtAMapSwitchRecordOfSceneZero) {
  FMapSw = std::make_unique<TFMapSw>();
  const std::vector<std::pair<std::string, uint16_t>> records = {{"AA", 13000}, {"BB", 0}, {"CC", 14000}};
  for (size_t i = 0; i < records.size(); ++i) {
    uint8_t* r = FMapSw->Records.Record(uint32_t(i + 1));
    r[0] = uint8_t(records[i].first.size());
    std::copy(records[i].first.begin(), records[i].first.end(), r + 1);
    FMapSw->Records.SetWord(uint32_t(i + 1), 15, records[i].second);
  }
  FMapSw->Count = uint32_t(records.size());
  Tse_MapFrame frame;
  frame.LoadScene(scene);
  ShowOtherScene(frame, Tse_MapFrame::kWorldScene, {});
  EXPECT_EQ(frame.PlaceList->Lines, (std::vector<std::string>{B5("幽州"), "AA"}));
  frame.PlaceClicked(1);
  EXPECT_EQ(frame.SmallMap.ShownSceneNo, 13000);
  // A global that these fixtures do not clear, so the test drops it itself.
  FMapSw.reset();
}

TEST_F(MapFrameSceneTest, ArrowsAndTheRightButtonScrollAndStopFollowing) {
  Tse_MapFrame frame;
  frame.SetPosition(0, 0);
  frame.LoadScene(scene);
  playerX = 1500;
  playerY = 1000;
  frame.UpdateViewOrigin();
  const int32_t x0 = frame.ViewX, y0 = frame.ViewY;
  // The right button pressed in the view, then moved 30 px right and 10 px up.
  frame.RightMouseDown(platform::ssRight, 200, 200);
  EXPECT_FALSE(frame.FollowPlayer);
  // The picture follows the pointer, so the view origin goes the other way: 30 right takes x from
  // 103 to 73, and 10 up takes y from 86 to 96.
  frame.MouseMove(platform::ssRight, 230, 190);
  frame.UpdateViewOrigin();
  EXPECT_EQ(frame.ViewX, x0 - 30);
  EXPECT_EQ(frame.ViewY, y0 + 10);
  // The left button held in the view moves nothing.
  frame.MouseMove(platform::ssLeft, 260, 190);
  frame.UpdateViewOrigin();
  EXPECT_EQ(frame.ViewX, x0 - 30);
}

}  // namespace map_test
