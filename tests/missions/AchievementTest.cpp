// Achievement values, conditions and the client's own judging and claims.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "missions/AchieveValueRd.h"
#include "missions/AchievementMgr.h"
#include "runtime/Big5Text.h"
#include "tables/TableFixtures.h"

namespace {

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// The four-byte record count that opens both kinds of table. It is separate from File so that a
// test can claim more records than follow.
std::string Count(uint32_t n) {
  std::string s(4, '\0');
  PutU32(s, 0, n);
  return s;
}

// Builds one 11-byte value record. Percent is stored around 100, so 110 means a bonus of 10 and 90
// a loss of 10.
std::string ValueRecord(uint16_t Id, uint8_t Group, uint16_t Counter, uint16_t Threshold, uint16_t Kind,
                        uint16_t Percent) {
  std::string r(11, '\0');
  PutU16(r, 0, Id);
  PutU8(r, 2, Group);
  PutU16(r, 3, Counter);
  PutU16(r, 5, Threshold);
  PutU16(r, 7, Kind);
  PutU16(r, 9, Percent);
  return r;
}

// The defaults describe a counter condition: kind 3 reads role counter 5, and op 3 holds once the
// value is at or above the target of 10. A test names only the fields that matter to it.
struct TAch {
  uint16_t Id = 0;
  uint8_t Tag = 2, SubTag = 1, Order = 1, Kind = 3;
  int32_t Counter = 5;
  uint8_t Op = 3;
  int32_t Target = 10;
  uint16_t Done = 0, Taken = 0;
};

// Writes only the fields that these tests use into a 37-byte record; the other bytes stay zero.
std::string AchRecord(const TAch& a) {
  std::string r(37, '\0');
  PutU16(r, 0, a.Id);
  PutU8(r, 6, a.Tag);
  PutU8(r, 7, a.SubTag);
  PutU8(r, 8, a.Order);
  PutU8(r, 15, a.Kind);
  PutU32(r, 16, uint32_t(a.Counter));
  PutU8(r, 20, a.Op);
  PutU32(r, 21, uint32_t(a.Target));
  PutU16(r, 28, a.Done);
  PutU16(r, 30, a.Taken);
  return r;
}

std::string File(const std::vector<std::string>& Records) {
  std::string f = Count(uint32_t(Records.size()));
  for (const auto& r : Records) f += r;
  return f;
}

class AchievementTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    AchieveValueRd = std::make_unique<TAchieveValueRd>();
    AchievementManager = std::make_unique<AchievementMgr>();
  }
  void TearDown() override {
    AchievementManager.reset();
    AchieveValueRd.reset();
    MissionTest::TearDown();
  }
  void Values(const std::vector<std::string>& Records) { AchieveValueRd->LoadFromBytes(File(Records)); }
  void Achievements(const std::vector<TAch>& List) {
    std::vector<std::string> records;
    for (const TAch& a : List) records.push_back(AchRecord(a));
    AchievementManager->LoadFromBytes(File(records));
    // Judging works from these lists, which depend on the loaded records and the player's flags. A
    // test that changes a flag later has to rebuild them itself.
    AchievementManager->RebuildJudgeLists();
  }
  void Result(uint8_t Which, uint8_t Result, uint16_t Id) {
    // The braces build the string from single characters, so zero bytes in the result or the id
    // stay in the payload. The id goes low byte first.
    std::string p = {char(255), char(Which), char(Result), char(Id & 0xFF), char(Id >> 8)};
    AchievementManager->HandleResult(p);
  }
};

TEST_F(AchievementTest, ConditionsCompareByKindAndOperator) {
  Player->Gold = 500;
  Player->Level = 30;
  // Counters 5 and 4000 exist, while 4001 in the table below does not and has to read as 0 rather
  // than fail.
  Player->RoleCountValues[5] = 12;
  Player->RoleCountValues[4000] = 7;
  const struct {
    TAch a;
    bool expected;
    int32_t actual;
  } cases[] = {
      {{.Id = 1, .Kind = 1, .Op = 0, .Target = 99999}, true, 500},  // op 0 always
      {{.Id = 1, .Kind = 1, .Op = 5, .Target = 500}, true, 500},    // <= on equal
      {{.Id = 1, .Kind = 1, .Op = 7, .Target = 500}, false, 500},   // unknown op
      {{.Id = 1, .Kind = 2, .Op = 2, .Target = 29}, true, 30},
      {{.Id = 1, .Kind = 3, .Counter = 5, .Op = 1, .Target = 12}, true, 12},
      {{.Id = 1, .Kind = 3, .Counter = 4000, .Op = 1, .Target = 7}, true, 7},
      {{.Id = 1, .Kind = 3, .Counter = 4001, .Op = 1, .Target = 0}, true, 0},  // no counter: 0
      {{.Id = 1, .Kind = 0, .Op = 0}, false, 0},                               // no condition
      {{.Id = 0, .Kind = 1, .Op = 0}, false, 500},                             // no record
      {{.Id = 1, .Kind = 9, .Op = 1, .Target = 0}, true, 0},
  };
  for (const auto& c : cases) {
    // The record's bytes last only to the end of this statement, so r has to hold its own values.
    const rAchievement r = rAchievement::Read(reinterpret_cast<const uint8_t*>(AchRecord(c.a).data()));
    rAchieveCond cond;
    BuildCondition(r, cond);
    // The actual value is checked apart from the outcome, since a condition can fail and still
    // read its value: the row with id 0 reads 500 gold but is never met.
    EXPECT_EQ(cond.Actual, c.actual) << int(c.a.Kind) << "/" << int(c.a.Op);
    EXPECT_EQ(CheckCondition(r), c.expected) << int(c.a.Kind) << "/" << int(c.a.Op);
  }
  // Read as unsigned, -1 would be the largest value and the less-than test would fail.
  EXPECT_TRUE(CompareByOp(-1, 0, 4));  // signed
  EXPECT_TRUE(CompareByOp(3, 4, 6));
}

TEST_F(AchievementTest, ValueStepsGiveBonusesUpToTheFirstUnreached) {
  Values({ValueRecord(1, 1, 5, 10, 27, 110), ValueRecord(2, 1, 5, 20, 27, 105), ValueRecord(3, 1, 5, 40, 28, 150),
          ValueRecord(4, 2, 6, 10, 29, 110), ValueRecord(5, 2, 6, 30, 29, 120), ValueRecord(6, 2, 6, 20, 30, 130),
          ValueRecord(7, 3, 7, 1, 31, 100), ValueRecord(8, 3, 7, 1, 0, 150), ValueRecord(9, 3, 7, 1, 32, 90),
          ValueRecord(10, 0, 8, 1, 33, 200)});
  // Counter 5 at 20 reaches the steps at 10 and 20, so effect 27 gets 10 + 5 = 15, and the step at
  // 40 gives effect 28 nothing. Counter 6 at 25 meets its steps in record order, 10, 30, 20, and
  // not sorted by threshold.
  Player->RoleCountValues[5] = 20;
  Player->RoleCountValues[6] = 25;
  Player->RoleCountValues[7] = 3;
  Player->RoleCountValues[8] = 1000;
  TAchieveValueRd::TBlock block{};
  AchieveValueRd->BuildEffectBlock(block);
  EXPECT_EQ(block[27], 15);   // 10 and 20 reached, 20 by equal value
  EXPECT_EQ(block[28], 0);
  EXPECT_EQ(block[29], 10);   // the walk stops at 30 although 20 is reached
  EXPECT_EQ(block[30], 0);
  EXPECT_EQ(block[31], 0);    // percent 100
  EXPECT_EQ(block[32], -10);  // percent 90 takes away
  EXPECT_EQ(block[0], 0);     // kind 0
  EXPECT_EQ(block[33], 100);  // group 0 counts in the block
  EXPECT_EQ(AchieveValueRd->TotalValue(), 20 + 25 + 3);  // but not in the total
  EXPECT_EQ(AchieveValueRd->GroupValue(2), 25);
  EXPECT_EQ(AchieveValueRd->GroupCounterId(9), 0);
  EXPECT_TRUE(AchieveValueRd->GroupRecords(9).empty());
}

TEST_F(AchievementTest, RaisedCounterAddsOnlyTheNewSteps) {
  Values({ValueRecord(1, 1, 5, 10, 27, 110), ValueRecord(2, 1, 5, 20, 27, 105), ValueRecord(3, 1, 5, 40, 27, 150)});
  TAchieveValueRd::TBlock block{};
  // The block already holds the bonus of the step at 10, as if the counter had stood at 15. The
  // rise to 25 crosses only the step at 20, which adds 5. Adding all reached steps again would
  // give 25.
  block[27] = 10;
  block[50] = 3;
  Player->RoleCountValues[5] = 25;
  AchieveValueRd->AddReachedEffects(5, 15, block);
  EXPECT_EQ(block[27], 15);
  EXPECT_EQ(block[50], 3);
  Player->RoleCountValues[5] = 5;  // a fall leaves the block
  AchieveValueRd->AddReachedEffects(5, 25, block);
  EXPECT_EQ(block[27], 15);
  AchieveValueRd->AddReachedEffects(4001, 0, block);  // no role counter: the block stays
  EXPECT_EQ(block[27], 15);
  EXPECT_EQ(block[50], 3);
}

TEST_F(AchievementTest, ValueLoaderKeepsWhatWasReadAndGroupsByNumber) {
  // The count promises three records but only two follow. Max keeps the promised number, while the
  // group holds the two that were read.
  AchieveValueRd->LoadFromBytes(Count(3) + ValueRecord(1, 3, 9, 1, 1, 101) + ValueRecord(2, 3, 8, 2, 1, 101));
  EXPECT_EQ(AchieveValueRd->Max, 3);
  EXPECT_EQ(AchieveValueRd->GroupRecords(3).size(), 2u);
  EXPECT_EQ(AchieveValueRd->GroupCounterId(3), 9);  // the first non-zero counter
  // The addresses are compared, so both lookups must return the same stored list and not a copy.
  // Counter 8 finds nothing, because a group answers only to its first non-zero counter.
  EXPECT_EQ(&AchieveValueRd->FindGroupByCounter(9), &AchieveValueRd->GroupRecords(3));
  EXPECT_TRUE(AchieveValueRd->FindGroupByCounter(8).empty());
  TAchieveValueRd empty;
  empty.LoadFromBytes("");
  EXPECT_FALSE(empty.IsValidGroup(0));
  EXPECT_EQ(empty.TotalValue(), 0);
}

TEST_F(AchievementTest, ReachedAchievementsOfOneListGoOutInOneClaim) {
  Player->RoleCountValues[5] = 30;
  // With counter 5 at 30, ids 1 and 2 are reached and id 3, at 40, is not. Ids 5, 6 and 7 have a
  // target of 0 but must stay out of every claim because of their counter or kind.
  Achievements({{.Id = 1, .Order = 5, .Target = 10, .Done = 101},
                {.Id = 2, .Order = 2, .Target = 20, .Done = 102},
                {.Id = 3, .Order = 9, .Target = 40, .Done = 103},
                {.Id = 4, .Order = 1, .Target = 10, .Done = 104},
                {.Id = 5, .Kind = 3, .Counter = 421, .Target = 0, .Done = 105},
                {.Id = 6, .Kind = 0, .Target = 0, .Done = 106},
                {.Id = 7, .Kind = 5, .Target = 0, .Done = 107}});
  EXPECT_FALSE(Player->FlagBit(104));
  Player->SetFlagBit(104, true);  // done already: never claimed
  // The lists were built before the flag was set, so they are rebuilt here to leave id 4 out.
  AchievementManager->RebuildJudgeLists();
  AchievementManager->JudgeAll();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "89/6 2 0 2 0 1 0");  // count 2, lower Order first
  sent.clear();
  // The claims are still waiting for an answer, so a second judging must not send them again.
  AchievementManager->JudgeAll();
  EXPECT_TRUE(sent.empty());
  // A refused claim is made again at the next judging of its list.
  Result(1, 1, 2);
  // Only id 2 was refused, so it is claimed alone, and id 1 keeps waiting for its answer.
  AchievementManager->JudgeCounter(5);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "89/6 1 0 2 0");
  sent.clear();
  for (uint16_t id : {0, 99, 6}) Result(1, 1, id);  // none, unknown, never judged: no change
  AchievementManager->JudgeAll();
  EXPECT_TRUE(sent.empty());
  AchievementManager->JudgeCounter(0);
  AchievementManager->JudgeCounter(421);
}

TEST_F(AchievementTest, RepeatedFlagLoadDoesNotClaimTwice) {
  Player->RoleCountValues[5] = 30;
  Achievements({{.Id = 1, .Target = 10, .Done = 101}});
  // Achievements has already built the lists once. If this second build added to them instead of
  // starting afresh, the claim would carry id 1 twice with a count of 2.
  AchievementManager->RebuildJudgeLists();
  AchievementManager->JudgeCounter(5);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "89/6 1 0 1 0");
}

TEST_F(AchievementTest, MoneyLevelAndTotalListsJudgeAlone) {
  // The total of kind 4 is summed over the value groups, so it needs this record: group 1 reads
  // counter 5 and gives 50, exactly the target of id 3.
  Values({ValueRecord(1, 1, 5, 10, 27, 110)});
  Player->RoleCountValues[5] = 50;
  Achievements({{.Id = 1, .Kind = 1, .Target = 100}, {.Id = 2, .Kind = 2, .Target = 10},
                {.Id = 3, .Kind = 4, .Target = 50}});
  Player->Gold = 100;
  // The gold is already enough here but the level is not, so a claim at this point would mean that
  // the level judging had looked at the money list.
  AchievementManager->JudgeLevel();
  EXPECT_TRUE(sent.empty());
  AchievementManager->JudgeMoney();
  Player->Level = 10;
  AchievementManager->JudgeLevel();
  AchievementManager->JudgeTotalValue();
  EXPECT_EQ(sent, (std::vector<std::string>{"89/6 1 0 1 0", "89/6 1 0 2 0", "89/6 1 0 3 0"}));
}

TEST_F(AchievementTest, AnswersRefreshTheBookOrTellTheBagIsFull) {
  Achievements({{.Id = 1, .Target = 10}});
  int refreshed = 0;
  AchievementManager->RefreshPanels = [&] { ++refreshed; };
  Result(1, 0, 1);
  Result(2, 0, 1);
  EXPECT_EQ(refreshed, 2);
  // Result 2 on a reward shows the message for a full bag and result 3 shows nothing, so one box
  // is expected for the two calls. Neither refreshes the panels.
  Result(2, 2, 1);
  Result(2, 3, 1);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("身上空間不足") + "/2000"});
  // This payload has four bytes where a full one has five, because the high byte of the id is
  // missing.
  AchievementManager->HandleResult(std::string("\xff\x01\x00\x01", 4));  // short: dropped
  EXPECT_EQ(refreshed, 2);
  AchievementManager->RequestReward(0);
  // Id 0 sends nothing, while 0x0102 goes out low byte first as 2 and 1.
  AchievementManager->RequestReward(0x0102);
  EXPECT_EQ(sent, std::vector<std::string>{"89/7 2 1"});
}

TEST_F(AchievementTest, LoaderSkipsUntaggedRecordsAndMapsIdsToCodes) {
  // The records with tag 0 and id 0 are dropped. Ids 1 and 9 share one list and id 3 has its own,
  // which leaves two lists.
  Achievements({{.Id = 1, .Tag = 2, .SubTag = 1}, {.Id = 2, .Tag = 0}, {.Id = 0}, {.Id = 3, .Tag = 70, .SubTag = 4},
                {.Id = 9, .Tag = 2, .SubTag = 1}});
  ASSERT_EQ(AchievementManager->Objects.size(), 2u);
  EXPECT_EQ(AchievementManager->FindList(2, 1)->size(), 2u);
  // Five records give six places, indexes 0 to 5. Id 9 lies past the end, so it is found through
  // its list and not through this table.
  EXPECT_EQ(AchievementManager->IdToCode.size(), 6u);
  // A code is tag * 1000 + subtag, so tag 2 with subtag 1 gives 2001. Tag 70 gives 70004, which is
  // more than 16 bits can hold.
  EXPECT_EQ(AchievementManager->IdToCode[1], 2001u);
  EXPECT_EQ(AchievementManager->IdToCode[3], 70004u);  // tags above 65 keep their code
  EXPECT_EQ(AchievementManager->FindListByCode(70004)->size(), 1u);
  EXPECT_EQ(AchievementManager->FindListByCode(70000), nullptr);
  // A code with no subtag part is kind 1, one with a subtag is kind 2, and one below 1000 has no
  // tag and is kind 0.
  EXPECT_EQ(CodeKind(2000), 1);
  EXPECT_EQ(CodeKind(2001), 2);
  EXPECT_EQ(CodeKind(5), 0);
}

}  // namespace
