/*
 * Checks the rules that decide how figures look and move among others: which aura lights they
 * carry and where these are drawn, how a horse, leader or seat changes their speed, when a party
 * member may stand, and whether a player or emblem is shown. The helpers build the surroundings by
 * hand, from world state to horses and seats. Other players are made through HumManage, so a rule
 * that looks up a leader by id can find them. The hooks are global and often read test locals,
 * which is why they are cleared after each test.
 */
#include <gtest/gtest.h>

#include "CharacterFixtures.h"
#include "characters/Horse.h"
#include "characters/Light.h"
#include "render/FigureServices.h"

namespace {

using characters_test::CharacterTest;
namespace cs = character_seams;

class AuraRulesTest : public CharacterTest {
 protected:
  // The world reader and the general hooks are globals. Left in place, they would carry one test's
  // fight state or dangling references into the next.
  void TearDown() override {
    figure_services::ReadWorld = nullptr;
    cs::GeneralHooks = {};
    CharacterTest::TearDown();
  }
  void World(bool fighting, uint8_t mapKind) {
    // Both values are captured by copy, because the reader runs long after this helper has
    // returned.
    figure_services::ReadWorld = [fighting, mapKind](figure_services::WorldState& w) {
      w.InFight = fighting;
      w.LocalMapKind = mapKind;
    };
  }
  // HumManage owns the player, so the reference is good only while that player stays there.
  TPlayers& Other(int32_t id) {
    TPlayers* p = HumManage->ShowPlayer(id);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  void Ride(THuman& f, double factor) {
    f.Riding = 1;
    f.Horse = std::make_unique<THorse>();
    f.Horse->HorseSpeedFactor = factor;
  }
  // Always uses engine place 5, so seating a second figure replaces the engine under the first.
  // That is harmless only if both want the same engine kind.
  void Seat(THuman& f, uint8_t engineKind, uint8_t seatKind = 1) {
    HumManage->Engines[5] = std::make_unique<TGarNpc>(3000);
    HumManage->Engines[5]->EngineKind = engineKind;
    f.Seated = 1;
    f.SeatLink = std::make_unique<TGar>();
    f.SeatLink->Engine = 5;
    f.SeatLink->SeatKind = seatKind;
  }
};

// In these rows the back light is 10000 plus twice the index, and the front light, where there is
// one, is one higher: index 9 gives 10018 and 10019. Indexes 0, 16 and 255 leave no light, yet
// AuraIndex still keeps the number.
TEST_F(AuraRulesTest, TheTableGivesOneOrTwoLightsAndOtherIndexesRemoveThem) {
  struct {
    uint8_t index;
    int32_t behind, front;
  } cases[] = {{1, 10002, 0},      {2, 10004, 0}, {3, 10006, 0}, {4, 10008, 10009}, {9, 10018, 10019},
               {15, 10030, 10031}, {0, 0, 0},     {16, 0, 0},    {255, 0, 0}};
  for (const auto& c : cases) {
    THuman f(5);
    // Aura 4 has two lights, so going on to index 1 also shows that the old front light is
    // dropped.
    f.SetAura(4);  // an aura to replace
    f.SetAura(c.index);
    EXPECT_EQ(f.AuraIndex, c.index);
    EXPECT_EQ(f.Aura1 ? f.Aura1->Number : 0, c.behind) << int(c.index);
    EXPECT_EQ(f.Aura2 ? f.Aura2->Number : 0, c.front) << int(c.index);
    if (f.Aura1) {
      EXPECT_EQ(f.Aura1->LastFrame, 12);
      EXPECT_EQ(f.Aura1->DelayMs, 150u);
      EXPECT_TRUE(f.Aura1->Loop);
      EXPECT_EQ(f.AuraOffsetY, 46);
    }
  }
}

// The aura shrinks only when three things hold: no fight, a local map of kind 0 and a figure whose
// own MapKind is not 255. It is then also drawn 19 higher, at 300 + 46 - 19 = 327 instead of 346.
TEST_F(AuraRulesTest, MapsOfKindZeroHalveTheAuraAndLiftIt) {
  struct {
    bool fighting;
    uint8_t mapKind, figureMapKind;
    double scale;
    int32_t y;
  } cases[] = {
      {false, 0, 1, 0.5, 300 + 46 - 19},
      {false, 1, 1, 1.0, 300 + 46},
      {true, 0, 1, 1.0, 300 + 46},
      {false, 0, 255, 1.0, 300 + 46},
  };
  for (const auto& c : cases) {
    World(c.fighting, c.mapKind);
    THuman f(5);
    f.ScreenX = 200;
    f.ScreenY = 300;
    f.MapKind = c.figureMapKind;
    f.SetAura(5);
    // Scale and position are worked out when drawing, so the checks need this call first.
    f.DrawAuraBehind();
    EXPECT_DOUBLE_EQ(f.Aura1->ScaleFactor, c.scale);
    EXPECT_EQ(f.Aura1->Y, c.y);
    EXPECT_EQ(f.Aura1->X, 200);
  }
}

TEST_F(AuraRulesTest, TheFrontLightFollowsTheBackOneAndHidesWithTheSwitchOrATransformation) {
  THuman f(5);
  f.ScreenX = f.ScreenY = 100;
  f.SetAura(6);
  // A counter unlike a fresh one shows that drawing the front light copies it from the back light,
  // which keeps the two in step.
  f.Aura1->Counter = 7;
  f.DrawAuraInFront();
  EXPECT_EQ(f.Aura2->Counter, 7);

  // Hidden: nothing moves the lights to the figure.
  cs::SceneHooks.AuraShown = [] { return false; };
  f.ScreenX = 400;
  f.DrawAuraBehind();
  EXPECT_NE(f.Aura1->X, 400);
  // With the switch out of the way, the transformation is the only thing left that can hide the
  // lights.
  cs::SceneHooks.AuraShown = nullptr;
  Player->TransformId = 3;
  Player->ScreenX = Player->ScreenY = 100;
  Player->SetAura(6);
  Player->DrawAuraBehind();
  EXPECT_NE(Player->Aura1->X, 100);
}

TEST_F(AuraRulesTest, SpeedBonusFollowsTheRiderTheLeaderAndTheSeat) {
  // The local player needs an id of its own, because a member is later given leader 1.
  Player->Id = 1;
  TPlayers& leader = Other(50);
  TPlayers& member = Other(51);
  Ride(leader, 0.30);
  Ride(member, 0.20);
  leader.TeamLeaderId = 50;
  member.TeamLeaderId = 50;
  // The bonus is the horse's factor less 0.16: 0.30 gives 0.14 and 0.20 gives 0.04.
  EXPECT_NEAR(leader.SpeedBonus(), 0.14, 1e-9);
  EXPECT_NEAR(member.SpeedBonus(), 0.14, 1e-9);  // walks at the leader's horse
  member.TeamLeaderId = 1;                       // the local player leads on foot
  EXPECT_NEAR(member.SpeedBonus(), 0.0, 1e-9);
  member.TeamLeaderId = 0;
  EXPECT_NEAR(member.SpeedBonus(), 0.04, 1e-9);
  // With no leader set the member has its own 0.04, and this seat takes off 0.06, leaving -0.02.
  Seat(member, 2, 3);
  EXPECT_NEAR(member.SpeedBonus(), 0.04 - 0.06, 1e-9);
  // A leader on a slow seat keeps its own speed.
  Seat(leader, 2, 3);
  EXPECT_NEAR(leader.SpeedBonus(), 0.14, 1e-9);
}

TEST_F(AuraRulesTest, PartyMembersStandOnlyWhenTheirLeaderStands) {
  TPlayers& leader = Other(50);
  TPlayers& member = Other(51);
  member.PartyRole = 2;
  member.TeamLeaderId = 50;
  leader.TeamLeaderId = 50;
  leader.Idle = 0;
  EXPECT_FALSE(member.MayStandAtPathEnd());
  leader.Idle = 1;
  EXPECT_TRUE(member.MayStandAtPathEnd());
  // The known leader walks again, so a true result can only come from the unknown id, and after
  // that from role 0.
  leader.Idle = 0;
  member.TeamLeaderId = 77;  // a leader nobody knows
  EXPECT_TRUE(member.MayStandAtPathEnd());
  member.PartyRole = 0;
  member.TeamLeaderId = 50;
  EXPECT_TRUE(member.MayStandAtPathEnd());
}

TEST_F(AuraRulesTest, TheDisplayOptionsHideOtherPlayersExceptMembersAndSeats) {
  Player->Id = 1;
  Player->ArmyId = 0;
  bool othersShown = false;
  uint8_t filterA = 1;
  cs::GeneralHooks.OtherPlayersShown = [&] { return othersShown; };
  cs::SceneHooks.FilterA = [&] { return filterA; };
  TPlayers& stranger = Other(60);
  TPlayers& member = Other(61);
  TPlayers& onCatapult = Other(62);
  TPlayers& onWagon = Other(63);
  // The party is read from the local player's own list, which is what sets player 61 apart from
  // the stranger.
  Player->TeamMembers[2] = {61, 2};
  Seat(onCatapult, 11);
  // A second engine place, because Seat would overwrite the catapult in place 5.
  HumManage->Engines[6] = std::make_unique<TGarNpc>(3001);
  HumManage->Engines[6]->EngineKind = 16;
  onWagon.Seated = 1;
  onWagon.SeatLink = std::make_unique<TGar>();
  onWagon.SeatLink->Engine = 6;
  struct {
    bool others;
    uint8_t filter;
    TPlayers* who;
    bool drawn, overlay;
  } cases[] = {
      {false, 1, &stranger, false, false}, {false, 1, &member, true, true},
      {false, 1, &onCatapult, true, true}, {false, 1, &onWagon, true, false},
      {true, 1, &stranger, true, true},    {true, 6, &stranger, false, false},
      {true, 6, &member, true, true},      {true, 6, &onWagon, true, false},
  };
  for (const auto& c : cases) {
    othersShown = c.others;
    filterA = c.filter;
    // False asks whether the figure is drawn, true whether its overlay is. They differ for the
    // wagon, engine kind 16, which is drawn without an overlay.
    EXPECT_EQ(c.who->ShownByDisplayRules(false), c.drawn) << c.who->Id << " " << int(c.filter);
    EXPECT_EQ(c.who->ShownByDisplayRules(true), c.overlay) << c.who->Id << " " << int(c.filter);
  }
  // Filter 6 with an army shows its soldiers; a fight shows everybody.
  Player->ArmyId = 9;
  // The loop ended with others shown and filter 6, and the checks from here on rely on that.
  stranger.ArmyId = 9;
  EXPECT_TRUE(stranger.ShownByDisplayRules(false));
  // A different army again, so that only the fight can explain why the stranger is shown.
  stranger.ArmyId = 8;
  World(true, 1);
  EXPECT_TRUE(stranger.ShownByDisplayRules(false));
}

TEST_F(AuraRulesTest, EmblemsFollowActivityOptionsAndTheMouse) {
  uint8_t activity = 0, filterA = 1;
  bool othersShown = true;
  cs::PlayerHooks.ActivityType = [&] { return activity; };
  cs::SceneHooks.FilterA = [&] { return filterA; };
  cs::GeneralHooks.OtherPlayersShown = [&] { return othersShown; };
  TPlayers& other = Other(70);
  EXPECT_TRUE(other.EmblemVisible());
  filterA = 2;
  EXPECT_FALSE(other.EmblemVisible());
  EXPECT_TRUE(Player->EmblemVisible());
  // The mouse brings back an emblem hidden by filter 2. It stays over the player below, where it
  // does not help once other players are switched off.
  other.MouseOver = 1;
  EXPECT_TRUE(other.EmblemVisible());
  filterA = 1;
  othersShown = false;
  EXPECT_FALSE(other.EmblemVisible());
  Seat(other, 11);
  EXPECT_TRUE(other.EmblemVisible());
  // Activity 2 overrules the rest and hides the local player's emblem too.
  activity = 2;
  EXPECT_FALSE(other.EmblemVisible());
  EXPECT_FALSE(Player->EmblemVisible());
}

}  // namespace
