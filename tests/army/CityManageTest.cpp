// The city war's state: sides, cities of scenes, siege objects, owners and family 41's texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/CityManage.h"
#include "characters/GarNpc.h"
#include "tables/CityInfo.h"

using namespace army_test;
using ::testing::HasSubstr;

namespace {

// Fixture with five named cities. City c has the ordinary scene 1200 + c and the war scene 47100 +
// c, so a scene number shows at once which city and which of its two maps is meant. The tests feed
// raw messages to the manager and read its state, the chat lines and the boxes.
class CityWar : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    const char* const names[] = {"", "Xu", "Luo", "Chang", "Cheng", "Jian"};
    for (int c = 1; c <= 5; ++c) {
      CityScenes[size_t(c)].CityName = names[c];
      CityScenes[size_t(c)].Places[1].Scene = uint16_t(1200 + c);
      CityScenes[size_t(c)].WarScene = uint32_t(47100 + c);
    }
  }
  void TearDown() override {
    // The city table is global, so it is emptied to keep these names and scenes out of other
    // tests.
    CityScenes.fill({});
    ArmyTest::TearDown();
  }
  // Count engines in slots 21.. of the given camp and army, the first Wrecks of them wrecked.
  void Engines(int count, uint8_t camp, int32_t army, int wrecks = 0) {
    for (int i = 0; i < count; ++i) {
      auto& g = HumManage->Engines[size_t(21 + i)];
      // A fresh engine replaces whatever the slot held; slots beyond count keep theirs, so callers
      // clear them first.
      g = std::make_unique<TGarNpc>(0);
      g->EngineSide = camp;
      g->EngineArmyId = army;
      g->EngineState = i < wrecks ? TGarNpc::kWreck : TGarNpc::kNormal;
    }
  }
  TCityManage city;
};

TEST_F(CityWar, SidesCitiesAndOwners) {
  EXPECT_EQ(city.WarSideOf(3, 77), 2);  // no siege record: an army attacks
  EXPECT_EQ(city.WarSideOf(3, 0), 1);
  // Army 55 of camp 2 holds the city. Camp 2 is now side 1 and camp 3 is side 2, even for army 55
  // itself.
  city.ReceiveSiegeRecord("\x04" + Le32(55) + "\x02");
  EXPECT_EQ(city.WarSideOf(2, 0), 1);  // with one, the camp alone decides
  EXPECT_EQ(city.WarSideOf(3, 55), 2);

  // Kind 3 looks only at the ordinary scene, kind 10 only at the war scene, and kind 250 accepts
  // either. Kind 2 finds no city, and neither does scene 0.
  const struct {
    uint16_t Scene;
    uint8_t Kind;
    uint8_t City;
  } scenes[] = {{1203, 3, 3},   {47103, 3, 0},   {47104, 10, 4}, {1201, 10, 0},
                {1205, 250, 5}, {47102, 250, 2}, {1203, 2, 0},   {0, 250, 0}};
  for (const auto& s : scenes) EXPECT_EQ(TCityManage::CityOfScene(s.Scene, s.Kind), s.City) << s.Scene;

  // Without an army an ownerless city counts as the player's own, but no city is owned.
  EXPECT_TRUE(city.IsOwnCity(1));
  EXPECT_EQ(city.OwnedCityCount(), 0);
  Player->ArmyId = 9;
  // Two city entries. The first gives city 2 to army 9, the player's; the second names city 9,
  // outside 1 to 5, and must leave no trace in the owner list.
  city.ReceiveCityStates("\x05" + std::string("\x02\x07\x01", 3) + Str8("Wolves") + "\x03" + Le32(1) +
                         Le32(2) + Le32(9) + std::string("\x09\x00\x00", 3) + Str8("Bad") + "\x01" + Le32(0) +
                         Le32(0) + Le32(4));
  EXPECT_EQ(city.Cities[2].OwnerName, "Wolves");
  EXPECT_EQ(city.Cities[2].CityByte, 7);
  EXPECT_EQ(city.Cities[2].CampColour, 0x00DB00DB);
  EXPECT_EQ(city.OwnedCityCount(), 1);
  city.ShowCityOwners();
  EXPECT_EQ(boxes.back(), "Xu: " + B5("無人佔領") + "\rLuo: Wolves\rChang: " + B5("無人佔領") +
                              "\rCheng: " + B5("無人佔領") + "\rJian: " + B5("無人佔領") + "\r,15000");
}

TEST_F(CityWar, SiegeObjectsStopAtEightyDefendersAndAHundredAttackers) {
  city.ReceiveSiegeRecord("\x04" + Le32(55) + "\x02");
  // Camp 2 defends, so its limit is 80 and camp 1's is 100. Wrecks don't count: 81 engines with 2
  // wrecks are 79, which leaves room for one more.
  const struct {
    int Count, Wrecks;
    uint8_t Camp;
    bool Allowed;
  } cases[] = {{79, 0, 2, true}, {80, 0, 2, false}, {81, 2, 2, true}, {99, 0, 1, true}, {100, 0, 1, false}};
  for (const auto& c : cases) {
    for (auto& g : HumManage->Engines) g.reset();
    Engines(c.Count, c.Camp, 0, c.Wrecks);
    EXPECT_EQ(city.CanPlaceSiegeObject(c.Camp, 0), c.Allowed) << c.Count << " of camp " << int(c.Camp);
  }
  // The record dyes movable attackers of kinds 2..5 and 7.
  for (auto& g : HumManage->Engines) g.reset();
  Engines(2, 1, 0);
  HumManage->Engines[21]->EngineKind = 7;
  HumManage->Engines[22]->EngineKind = 1;
  // The record is sent again because the dye is applied to the engines present when it arrives.
  // Kind 7 gets it, kind 1 doesn't.
  city.ReceiveSiegeRecord("\x04" + Le32(55) + "\x02");
  EXPECT_EQ(HumManage->Engines[21]->DyeDigits[0], 9);
  EXPECT_EQ(HumManage->Engines[21]->DyeDigits[1], 1);
  EXPECT_NE(HumManage->Engines[22]->DyeDigits[0], 9);
  EXPECT_EQ(HumManage->Engines[22]->NameColour, 2);
}

TEST_F(CityWar, BroadcastsNewsAndCityInformation) {
  int scoreResets = 0;
  army_seams::WindowHooks.ResetCityWarScore = [&] { ++scoreResets; };
  TCityManage::ReceiveSiegeBroadcast(std::string("\x09\x02", 2));
  EXPECT_EQ(scoreResets, 0);
  TCityManage::ReceiveSiegeBroadcast(std::string("\x09\x01", 2));  // the opening empties the score panel
  EXPECT_EQ(scoreResets, 1);
  EXPECT_THAT(LastLine(), HasSubstr(B5("攻城戰活動將於30分鐘後開放入場")));
  TCityManage::ReceiveSiegeBroadcast(std::string("\x09\x0f\x01", 3));
  EXPECT_THAT(LastLine(), HasSubstr("Xu" + B5("城門遭受到猛烈攻擊，城門耐久減少1000！")));
  // The army's name runs to the end of the message, without a length byte in front.
  TCityManage::ReceiveSiegeBroadcast(std::string("\x09\x04\x02", 3) + "Wolves");
  EXPECT_THAT(LastLine(), HasSubstr("Luo" + B5("的城門遭到擊破，敵軍大舉湧入城內，由") + "Wolves" +
                                    B5("佔領") + "Luo" + B5("！")));
  // The next three messages hold a city, a message number and a camp that are not known; none of
  // them may add a chat line.
  const size_t lines = Lines().size();
  TCityManage::ReceiveSiegeBroadcast(std::string("\x09\x03\x06", 3));  // a city out of range
  TCityManage::ReceiveSiegeBroadcast(std::string("\x09\x10", 2));
  TCityManage::ReceiveSiegeNews(std::string("\x35\x06\x01\x07", 4) + Le32(900));  // a camp out of range
  EXPECT_EQ(Lines().size(), lines);
  // The same news with a valid camp does give a line, so it was the camp 7 that silenced the one
  // before.
  TCityManage::ReceiveSiegeNews(std::string("\x35\x06\x01\x02", 4) + Le32(900));
  EXPECT_THAT(LastLine(), HasSubstr("Xu" + B5("的城門耐久剩下900，城門就快被擊破了，請蜀陣營夥伴火速回防") +
                                    "Xu" + B5("！")));

  TCityManage::ReceiveCityRefusal(std::string("\x06\x0c", 2));
  // Reason 13 shows nothing; the comparison with the whole box list proves it.
  TCityManage::ReceiveCityRefusal(std::string("\x06\x0d", 2));
  EXPECT_EQ(boxes, std::vector<std::string>{B5("非攻城時間無法進入!") + ",1200"});

  // The information of a large city, for the city the player stands in (its war scene here).
  Player->MapNo = 47101;
  std::string info = std::string("\x0b\x03", 2) + Str8("Wolves");
  // The five figures are 100 to 500 in order, so farming shows the first and building the last.
  for (int k = 1; k <= 5; ++k) info += Le32(k * 100);
  info += Le16(50) + Le16(60);
  TCityManage::ReceiveCityInfo(info);
  const std::string text = boxes.back();
  EXPECT_NE(text.find(B5("農業:") + "100/------\r"), std::string::npos);
  EXPECT_NE(text.find(B5("主城門: HP ") + "60\r"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), ",15000");
  // The same message with size 1 instead of 3: the limit is now a number, where the large city
  // showed dashes.
  info[1] = '\x01';
  TCityManage::ReceiveCityInfo(info);
  EXPECT_NE(boxes.back().find(B5("修築:") + "500/170000\r"), std::string::npos);
}

}  // namespace
