// The city-war score panel (41/54, 41/56, the gate line, the own score by side, the troop icon
// and its tip) and the minimap's two overview windows (41/5, 41/57, the camp counts).
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/CL_CityWarScore.h"
#include "army/CityManage.h"
#include "army/JD_GPSCityScoreForm.h"
#include "army/WarWindowSeams.h"
#include "tables/CityInfo.h"

using namespace army_test;

namespace {

// City 1's main scene; the fixture gives cities 2 to 5 the scenes that follow.
constexpr uint16_t kMainScene = 2001;

std::string ScoreRecord(const std::string& name, uint16_t score) {
  return Str8(name) + Le16(score);
}

// One 41/57 city block.
std::string Block(uint8_t city, const std::vector<std::tuple<std::string, uint8_t, uint16_t>>& lines) {
  std::string b{char(city), char(lines.size())};
  for (const auto& [name, camp, score] : lines) b += Str8(name) + char(camp) + Le16(score);
  return b;
}

// Fixture for the score panel and the two overview windows. They read the global city manager, the
// city table and the player's map, so those are set before the windows are made, and the windows
// are destroyed before the manager.
class CityWarPanels : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    CityScenes = {};
    const char* names[] = {"", "A", "B", "C", "D", "E"};
    for (int c = 1; c <= 5; ++c) {
      CityScenes[size_t(c)].CityName = names[c];
      CityScenes[size_t(c)].Places[1].Scene = uint16_t(kMainScene + c - 1);
    }
    CityManage = std::make_unique<TCityManage>();
    Player->MapNo = kMainScene;
    CL_CityWarScore = std::make_unique<TCL_CityWarScore>();
    JD_GPSCityScoreForm = std::make_unique<TJD_GPSCityScoreForm>();
    JD_GPSCityGarForm = std::make_unique<TJD_GPSCityGarForm>();
    // The hook captures the fixture and is therefore the first thing TearDown clears.
    war_window_seams::WarHooks.ShowMissionTracker = [this] { ++trackerShown; };
  }
  void TearDown() override {
    war_window_seams::WarHooks = {};
    JD_GPSCityGarForm.reset();
    JD_GPSCityScoreForm.reset();
    CL_CityWarScore.reset();
    CityManage.reset();
    CityScenes = {};
    ArmyTest::TearDown();
  }
  TCL_CityWarScore& P() { return *CL_CityWarScore; }
  TJD_GPSCityScoreForm& S() { return *JD_GPSCityScoreForm; }
  TJD_GPSCityGarForm& G() { return *JD_GPSCityGarForm; }
  int trackerShown = 0;
};

TEST_F(CityWarPanels, ScoresFillTheirLinesAndShowThePanel) {
  P().ReceiveScores("\x36" + ScoreRecord("One", 30) + ScoreRecord("Two", 20));
  EXPECT_TRUE(P().Visible);
  EXPECT_EQ(P().Scores[1].Name, "One");
  EXPECT_EQ(P().Scores[2].Score, 20);
  // Lines without a record must be empty, not left over.
  for (int i = 3; i <= 5; ++i) EXPECT_TRUE(P().Scores[size_t(i)].Name.empty());
  // Six records: five are read.
  std::string six = "\x36";
  for (int i = 0; i < 6; ++i) six += ScoreRecord("N" + std::to_string(i), uint16_t(i));
  P().ReceiveScores(six);
  EXPECT_EQ(P().Scores[5].Name, "N4");
  // A record cut short is dropped with those after it.
  P().ReceiveScores("\x36" + ScoreRecord("One", 30) + "\x05Tw");
  EXPECT_EQ(P().Scores[1].Name, "One");
  EXPECT_TRUE(P().Scores[2].Name.empty());
}

TEST_F(CityWarPanels, OffTheMainMapThePanelStaysClosedAndCleared) {
  // Both are set to non-zero values so that the reset can be seen.
  P().OwnScore = 9;
  P().BackgroundOff = 1;
  // Map 1 is no city's scene. The scores are then dropped, the panel is reset and the mission
  // tracker is shown in its place.
  Player->MapNo = 1;
  P().ReceiveScores("\x36" + ScoreRecord("One", 30));
  EXPECT_FALSE(P().Visible);
  EXPECT_TRUE(P().Scores[1].Name.empty());
  EXPECT_EQ(P().OwnScore, 0);
  EXPECT_EQ(P().BackgroundOff, 0);
  EXPECT_EQ(trackerShown, 1);
  // In a fight it hides without a reset.
  Player->MapNo = kMainScene;
  Player->InFight = 1;
  P().ReceiveScores("\x36" + ScoreRecord("One", 30));
  EXPECT_FALSE(P().Visible);
  EXPECT_EQ(P().Scores[1].Name, "One");
}

TEST_F(CityWarPanels, OwnScoreLineOnlyOnSideTwoAndTheGateInThousands) {
  Army().ArmyName = "Mine";
  P().ReceiveOwnScore(std::string("\x38") + Le16(77));
  EXPECT_EQ(P().OwnScore, 77);
  CityManage->SiegeArmyId = 5;
  // Camp 2 holds the city, so camp 2 is side 1 and camp 3 side 2. The own score needs side 2 and
  // also an army name.
  CityManage->SiegeCamp = 2;
  Player->CityCamp = 2;
  EXPECT_FALSE(TCL_CityWarScore::ShowsOwnScore());  // side 1
  Player->CityCamp = 3;
  EXPECT_TRUE(TCL_CityWarScore::ShowsOwnScore());
  Army().ArmyName.clear();
  EXPECT_FALSE(TCL_CityWarScore::ShowsOwnScore());
  // The stored value counts thousands, so 37 reads 37000.
  CityManage->GateDurability = 37;
  EXPECT_EQ(TCL_CityWarScore::GateLine(), B5("城門耐久:37000"));
}

TEST_F(CityWarPanels, TroopIconHidesWithoutTokensAndItsTipOpensLeftAtTheEdge) {
  P().ReceiveScores("\x36" + ScoreRecord("One", 30));
  Player->DispatchedTroopItem = 5001;
  // Made visible by hand, so that Paint itself has to hide it.
  P().BuffPanel->Visible = true;
  P().Paint();
  EXPECT_FALSE(P().BuffPanel->Visible);  // no token carried
  P().PlaceBuffTip();
  // At the panel's starting place the tip's right edge lines up with the icon's, so it extends to
  // the left. With the panel moved to x 0 it starts at the icon's left edge instead.
  EXPECT_EQ(P().TipPanel->X, P().BuffPanel->Width - P().TipPanel->Width);
  P().SetPosition(0, 100);
  P().PlaceBuffTip();
  EXPECT_EQ(P().TipPanel->X, 0);
  P().ToggleBackground();
  EXPECT_EQ(P().Picture, -1);
  EXPECT_EQ(P().BackgroundOff, 1);
}

TEST_F(CityWarPanels, OverviewWindowsStayClosedWhileACityIsAtWar) {
  // One city at war is enough to keep both windows closed, each with its own box, and nothing is
  // requested.
  CityManage->Cities[3].SiegeState = 1;
  S().Show();
  G().Show();
  EXPECT_FALSE(S().Visible);
  EXPECT_FALSE(G().Visible);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], B5("城戰活動進行中") + ",1200");
  EXPECT_TRUE(sent.empty());
  // A city without a name does not count.
  CityScenes[3].CityName.clear();
  S().Show();
  EXPECT_TRUE(S().Visible);
  EXPECT_EQ(sent.back(), std::string("\x29\x05"));
  // The two windows exclude each other: opening one closes the other.
  G().Show();
  EXPECT_TRUE(G().Visible);
  EXPECT_FALSE(S().Visible);
  S().Show();
  EXPECT_FALSE(G().Visible);
}

TEST_F(CityWarPanels, ScoreBlocksAndBrowsing) {
  // City 9 doesn't exist, but its line must still be read past, or the blocks for 4 and 5 would be
  // misread.
  const std::string p = "\x39" + Block(1, {{"Red", 1, 30}, {"Blue", 3, 0}}) + Block(2, {}) +
                        Block(9, {{"Lost", 1, 5}}) +
                        Block(4, {{"a", 0, 1}, {"b", 0, 2}, {"c", 7, 3}, {"d", 0, 4}, {"e", 0, 5}}) +
                        Block(5, {{"Five", 4, 8}});
  S().ReceiveScores(p);
  EXPECT_FALSE(S().Visible);  // the message does not show the window
  EXPECT_EQ(S().CityLines[1][1].Name, "Red");
  // The colour follows the camp, here 1 and then 3.
  EXPECT_EQ(S().CityLines[1][1].Color, 0xFFF551);
  EXPECT_EQ(S().CityLines[1][2].Color, 0xDB00DB);
  EXPECT_TRUE(S().CityLines[2][1].Name.empty());  // only the name and DefendSuccess
  EXPECT_EQ(S().CityLines[4][2].Name, "b");
  EXPECT_TRUE(S().CityLines[4][3].Name.empty());  // camp 7: skipped
  EXPECT_EQ(S().CityLines[4][4].Name, "d");       // the fifth line is beyond the table
  EXPECT_EQ(S().CityLines[5][1].Name, "Five");
  // The next message clears the table as a whole.
  S().ReceiveScores("\x39" + Block(1, {}) + Block(2, {}) + Block(3, {}) + Block(4, {}) + Block(5, {}));
  EXPECT_TRUE(S().CityLines[1][1].Name.empty());
  // Direction 2 goes up and stops at 5, direction 1 goes down and stops at 1. An unnamed neighbour
  // blocks the step and is not skipped: with city 4 unnamed the selection stays at 5.
  S().SelectedCity = 5;
  S().BrowseCity(2);
  EXPECT_EQ(S().SelectedCity, 5);
  CityScenes[4].CityName.clear();
  S().BrowseCity(1);
  EXPECT_EQ(S().SelectedCity, 5);
  CityScenes[4].CityName = "D";
  S().BrowseCity(1);
  EXPECT_EQ(S().SelectedCity, 4);
  S().SelectedCity = 1;
  S().BrowseCity(1);
  EXPECT_EQ(S().SelectedCity, 1);
}

TEST_F(CityWarPanels, GarrisonCountsByCamp) {
  // Index 0 is a filler. Cities 1, 3 and 5 belong to camp 1 and cities 2 and 4 to camp 3, hence
  // the counts 3 and 2.
  const uint8_t camps[] = {0, 1, 3, 1, 3, 1};
  for (int c = 1; c <= 5; ++c) CityManage->Cities[size_t(c)].OwnerCamp = camps[c];
  G().Show();
  EXPECT_EQ(G().CampCounts, (std::array<uint8_t, 5>{0, 3, 0, 2, 0}));
  // The counts have places for camps 0 to 4 only, so a 9 must not be used as an index. Showing
  // again counts afresh: camp 1 falls from 3 to 2.
  CityManage->Cities[1].OwnerCamp = 9;  // counts for no camp
  G().Show();
  EXPECT_EQ(G().CampCounts, (std::array<uint8_t, 5>{0, 2, 0, 2, 0}));
}

}  // namespace
