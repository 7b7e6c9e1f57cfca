#include <string>
#include <vector>

#include "RoutedFixture.h"
#include "characters/Light.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/PromptSeams.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"

using characters_test::RoutedTest;

namespace {

namespace cs = character_seams;
namespace es = event_engine_seams;

struct Cond {
  uint8_t Type;
  uint8_t Head;
  uint8_t Size;
  uint8_t Prompt = 0;
};

// The quest prompt over the NPC of role 1, whose one event holds the conditions a case writes; the
// event engine evaluates them against the local player through the seams start-up wires.
class PromptTest : public RoutedTest {
 protected:
  void SetUp() override {
    RoutedTest::SetUp();
    EventManage = std::make_unique<TEventManage>();
    TRole role;
    role.Events = {1};
    EventManage->Block.Roles[1] = std::make_unique<TRole>(role);
    EventManage->Block.RoleCount = 1;
    npc = &MapNpcFigures->Enter(1, role, 0, 0);
    npc->HideMode = 0;
  }
  void TearDown() override {
    MapNpcFigures->Clear();
    EventManage.reset();
    cs::PromptHooks = {};
    RoutedTest::TearDown();
  }
  // Type 0 is always met, type 6 never.
  std::string Evaluate(const std::vector<Cond>& conditions) {
    auto event = std::make_unique<TEvent>();
    for (const Cond& c : conditions) {
      TCondition t;
      t.Type = c.Type;
      t.GroupHead = c.Head;
      t.GroupSize = c.Size;
      t.PromptKind = c.Prompt;
      event->Conditions.push_back(t);
    }
    EventManage->Block.Events[1] = std::move(event);
    npc->PromptTick = 0;
    npc->NpcLights = {};
    EventManage->EvaluatePrompt(1);
    return npc->NpcLights[0] ? npc->NpcLights[0]->PictureName : std::string();
  }
  uint8_t Check(uint8_t type, uint16_t operand, uint8_t selector, uint8_t comparison, double time = 0) {
    TCondition c;
    c.Type = type;
    c.Operand = operand;
    c.Selector = selector;
    c.Comparison = comparison;
    c.Time = time;
    return Player->EvaluateCondition(c);
  }

  TMapNpc* npc = nullptr;
};

TEST_F(PromptTest, GroupsHoldWhenAllTheirConditionsDoAndAFailedOneSkipsItsGroup) {
  // A false group of one, then a true group of two: the prompt shows.
  EXPECT_EQ(Evaluate({{6, 1, 1}, {0, 2, 2}, {0, 2, 2, 1}}), "Light_MissionPrompt01");
  EXPECT_EQ(npc->AreaState, 1);
  EXPECT_EQ(npc->NpcLights[1]->PictureName, "Light_MissionPrompt03");
  // The second condition of a group of three fails: its third (prompt 2) is passed over, the next
  // group is still tested.
  EXPECT_EQ(Evaluate({{0, 1, 3}, {6, 1, 3}, {0, 1, 3, 2}, {0, 4, 1, 1}}), "Light_MissionPrompt01");
  EXPECT_EQ(Evaluate({{0, 1, 1, 2}}), "Light_MissionPrompt02");
  // A group that holds without a prompt goes on; nothing after it: no light.
  EXPECT_EQ(Evaluate({{0, 1, 1}, {6, 2, 1, 1}}), "");
  EXPECT_EQ(npc->AreaState, 1) << "the event still counts as fulfilled";
  // An NPC whose name is hidden is not evaluated.
  npc->ShowName = 0;
  EXPECT_EQ(Evaluate({{0, 1, 1, 1}}), "");
}

TEST_F(PromptTest, ConditionsOfEquipmentAndTime) {
  EXPECT_EQ(Check(7, 3, 14, 5), es::kConditionNotMet) << "no equipment: no slot holds an item";
  EXPECT_EQ(Check(7, 3, 15, 5), es::kConditionMet);
  Player->Equip[4].Record[0] = 9;
  EXPECT_EQ(Check(7, 3, 14, 5), es::kConditionMet);
  EXPECT_EQ(Check(7, 20, 8, 5), es::kConditionEndsEvent) << "a slot outside 1..7 ends the event";

  const double now = 46000.25;  // a weekday at 06:00
  cs::PromptHooks.ServerNow = [now] { return now; };
  struct Case {
    double Time;
    uint8_t Comparison;
    uint8_t Want;
  };
  const Case cases[] = {
      {now + 7 + 0.1, 6, es::kConditionNotMet},  // same weekday, other time
      {now + 1 + 0.1, 6, es::kConditionMet},    {now + 14, 5, es::kConditionMet},
      {now + 1 + 0.1, 1, es::kConditionMet},  // both earlier
      {now + 1 - 0.1, 1, es::kConditionNotMet}, {now, 9, es::kConditionNotMet},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check(14, 1, 0, c.Comparison, c.Time), c.Want) << c.Time << "/" << int(c.Comparison);
}

TEST_F(PromptTest, QuestAndPartyConditions) {
  TCondition c;
  c.Type = 2;
  c.Operand = 10005;
  c.Selector = 1;
  c.SecondOperand = 1;
  EXPECT_EQ(Player->EvaluateCondition(c), es::kConditionMet) << "neither active nor done";
  Player->SetQuestDone(10005, 1);
  EXPECT_EQ(Player->EvaluateCondition(c), es::kConditionNotMet);
  c.SecondOperand = 2;
  EXPECT_EQ(Player->EvaluateCondition(c), es::kConditionNotMet) << "selector 1 asks second operand 1";
  c = TCondition{};
  c.Type = 12;
  c.Selector = 1;
  c.Comparison = 5;
  c.Value = 3;
  Player->TeamMemberCount = 2;
  EXPECT_EQ(Player->EvaluateCondition(c), es::kConditionMet) << "party size counts the leader";
  c.Type = 16;
  c.Operand = 0;
  EXPECT_EQ(Player->EvaluateCondition(c), es::kConditionMet);
  c.Comparison = 6;
  EXPECT_EQ(Player->EvaluateCondition(c), es::kConditionNotMet);
}

}  // namespace

TEST_F(PromptTest, TheSexConditionReadsThePlayersWorldRecord) {
  WHumManage = std::make_unique<TWHumManage>();
  Player->SetId(77);
  EXPECT_EQ(Check(7, 7, 1, 0), es::kConditionNotMet) << "no world record: no sex";
  WHumManage->Entries[5] = std::make_unique<TWorldPlayer>(5, WHumManage.get());
  WHumManage->Entries[5]->SetId(77);
  for (const uint8_t set : {1, 2, 3}) {
    WHumManage->Entries[5]->BodySet = set;
    EXPECT_EQ(Check(7, 7, 1, 0), set == 1 ? es::kConditionMet : es::kConditionNotMet) << int(set);
    EXPECT_EQ(Check(7, 7, 2, 0), set == 2 ? es::kConditionMet : es::kConditionNotMet) << int(set);
  }
  WHumManage.reset();
}
