// The condition text reads a special fight's lists from the loaded map's fight records: the first
// fight event holds the victory conditions, the second the defeat conditions; a number the map
// defines no fight for reads as none.
#include <gtest/gtest.h>

#include "fight/FightManage.h"
#include "map/EventManage.h"
#include "missions/LH_Kibitzer.h"
#include "shell/KibitzerWiring.h"

bool operator==(const TFightCondition& A, const TFightCondition& B) {
  return A.CondKind == B.CondKind && A.Position == B.Position && A.Value == B.Value &&
         A.AndFlag == B.AndFlag && A.Compare == B.Compare;
}

namespace {

TWinCondition Win(uint8_t Kind, uint16_t Position, int32_t Value, uint16_t Join, uint8_t Compare) {
  TWinCondition w;
  w.Lead = 9;  // kept bytes the text never reads
  w.Spare = 9;
  w.Type = Kind;
  w.Operand = Position;
  w.Value = Value;
  w.JoinFlag = Join;
  w.Comparison = Compare;
  return w;
}

TEST(KibitzerWiring, TheMapsFightRecordGivesTheVictoryAndDefeatLists) {
  FightManage = std::make_unique<TFightManage>();
  EventManage = std::make_unique<TEventManage>();
  const auto fight = [](size_t slot, uint16_t number, std::vector<std::vector<TWinCondition>> events) {
    auto& f = EventManage->Block.Fights[slot];
    f = std::make_unique<TFight>();
    f->Number = number;
    for (auto& list : events) f->FightEvents.emplace_back().Conditions = list;
  };
  fight(3, 40, {{Win(2, 7, 0, 0, 3), Win(3, 0, 10, 1, 1)}, {Win(8, 1, 0, 0, 0)}});
  fight(200, 41, {{Win(1, 0, 0, 0, 0)}});
  fight(5, 42, {});

  const struct {
    uint8_t number;
    bool found;
    std::vector<TFightCondition> victory, defeat;
  } cases[] = {
      {40, true, {{2, 7, 0, 0, 3}, {3, 0, 10, 1, 1}}, {{8, 1, 0, 0, 0}}},
      {41, true, {{1, 0, 0, 0, 0}}, {}},  // no second event: no defeat list
      {42, true, {}, {}},
      {43, false, {}, {}},  // the map defines no such fight
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.number));
    TFightConditions out;
    EXPECT_EQ(EventFightConditions(c.number, out), c.found);
    EXPECT_EQ(out.Victory, c.victory);
    EXPECT_EQ(out.Defeat, c.defeat);
  }
  EventManage.reset();
  FightManage.reset();
}

}  // namespace
