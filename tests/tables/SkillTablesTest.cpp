/*
 * Loads skill, status, life skill and skill tree tables from hand-built records and checks the
 * values worked out from them. The skill table is loaded first, because loading the status table
 * writes links into it and reports status records whose skill is absent. Costs and effects come
 * from a level multiplied by one stored double plus another, so their cases are chosen around
 * halves and the first and last levels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/RunTime.h"
#include "tables/FLifeSkill.h"
#include "tables/FSkill.h"
#include "tables/FSkillTree.h"
#include "tables/FStatusSkill.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"

using namespace tables_test;

namespace {

using SkillTables = TablesTest;

// Copies the bytes because offsets such as 75 are not aligned for a double. The record must
// already have eight bytes from this offset on.
void PutDouble(std::string& r, size_t at, double v) {
  std::memcpy(r.data() + at, &v, sizeof v);
}

std::string Skill(uint16_t id, uint8_t maxLevel, uint16_t learnCost, double a, double b) {
  std::string r = Record(table_rows::kSkill, id);
  PutText(r, 0, "skill" + std::to_string(id));
  PutU8(r, 21, 17);
  PutU8(r, 28, 3);
  PutU8(r, 66, 6);
  PutU16(r, 73, learnCost);
  // The factor fills 75 to 82 and the addend 91 to 98, right before the highest level at 99.
  PutDouble(r, 75, a);
  PutDouble(r, 91, b);
  PutU8(r, 99, maxLevel);
  return r;
}

std::string Status(uint16_t skillId, uint8_t kind, double a1, double b1) {
  std::string r = Record(table_rows::kStatusSkill, skillId);
  PutU8(r, 2, kind);
  // The first effect starts at 55, with its factor 3 bytes in and its addend 11 bytes in; the
  // effects after it are not filled.
  PutDouble(r, 55 + 3, a1);
  PutDouble(r, 55 + 11, b1);
  return r;
}

TEST_F(SkillTables, LevelUpCosts) {
  TFSkill skills;
  // (level + 1) * 2.5 + 0.5 gives halves at odd levels: 3 -> 10.5 -> 10, 4 -> 13.0, 5 -> 15.5 -> 16.
  skills.LoadFromBytes(WriteFile(table_rows::kSkill, {Skill(100, 10, 77, 2.5, 0.5)}));
  EXPECT_EQ(skills.GetName(100), "skill100");
  EXPECT_EQ(skills.SkillClass(100), 17);
  EXPECT_EQ(skills.CastKind(100), 3);
  EXPECT_EQ(skills.TargetKind(100), 6);
  // Level 0 costs the learning price, the highest level costs 0 as there is nothing above it, and
  // an unknown skill costs the largest 32-bit value.
  const struct {
    uint16_t id;
    int level;
    int32_t cost;
  } cases[] = {{100, 0, 77}, {100, 3, 10}, {100, 4, 13}, {100, 5, 16}, {100, 10, 0}, {101, 1, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(skills.LevelUpCost(c.id, c.level), c.cost) << c.id << " " << c.level;
  EXPECT_TRUE(Shown().empty());
}

TEST_F(SkillTables, CoupleSkillsAreTheEightFrom29001) {
  for (const auto& [id, couple] :
       std::vector<std::pair<uint16_t, bool>>{{29000, false}, {29001, true}, {29008, true}, {29009, false}})
    EXPECT_EQ(TFSkill::IsCoupleSkill(id), couple) << id;
}

TEST_F(SkillTables, ASkillFileOfAnotherSizeBuildsNoIndex) {
  TFSkill skills;
  std::string file = WriteFile(table_rows::kSkill, {Skill(100, 10, 1, 1, 1)});
  skills.LoadFromBytes(file + "x");
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Skill_TW.dat size 錯誤")});
  EXPECT_EQ(skills.RecordIndex(100), 0);
}

TEST_F(SkillTables, StatusRecordsLinkIntoTheirSkills) {
  TFSkill skills;
  skills.LoadFromBytes(WriteFile(table_rows::kSkill, {Skill(100, 10, 1, 1, 1), Skill(200, 10, 1, 1, 1)}));
  // Loading the status table fills in the skills' StatusRecord through this pointer, so the skills
  // must be loaded before it.
  TFStatusSkill status(&skills);
  status.LoadFromBytes(WriteFile(table_rows::kStatusSkill, {Status(200, 9, 1.5, 2.0), Status(300, 4, 1, 1)}));
  EXPECT_EQ(skills.StatusRecord(200), 1);
  EXPECT_EQ(skills.StatusRecord(100), 0);
  // The missing skill is named with its position + 2, and stays unlinked.
  EXPECT_EQ(Shown(),
            std::vector<std::string>{rtl::Format(B5("StatusSkill 第%d項 SkillID(%u)不存在"), 4, 300)});
  EXPECT_EQ(status.StatusKind(200), 9);
  EXPECT_EQ(status.StatusKind(0), 0);
  EXPECT_EQ(status.EffectValue(200, 1, true, 2), 5);  // 2 * 1.5 + 2
  EXPECT_EQ(status.EffectValue(200, 3, true, 2), 0);
  // The record's own numbers would give 2 * 1 + 1 = 3, but without a skill the answer is 0.
  EXPECT_EQ(status.EffectValue(300, 1, true, 2), 0);  // no such skill
  EXPECT_EQ(status.EffectValue(200, 1, true, 0), 0);
}

TEST_F(SkillTables, AStatusTableOfMissingSkillsShowsAHandfulOfMessages) {
  TFSkill skills;
  skills.LoadFromBytes(WriteFile(table_rows::kSkill, {Skill(100, 10, 1, 1, 1)}));
  std::vector<std::string> records;
  for (uint16_t id = 1000; id < 1500; ++id) records.push_back(Status(id, 1, 1, 1));
  // Empties the memo after the skills are loaded, so the count below takes in only what the status
  // table writes.
  Memo1.Clear();
  TFStatusSkill status(&skills);
  status.LoadFromBytes(WriteFile(table_rows::kStatusSkill, records));
  // None of the 500 skills exists: three get a message of their own and the last line counts the
  // other 497.
  EXPECT_EQ(Shown().size(), 3u);
  EXPECT_TRUE(Memo1.Contains("StatusSkill: 497 more like these not shown"));
  EXPECT_LE(Memo1.Count(), 4u);
}

TEST_F(SkillTables, LevelValueRoundsAwayAndStepsFurtherAtLevel100) {
  // The value is level * a + b, with halves rounded away from zero, so -0.5 gives -1. At level
  // 100, unless exact is asked for, it goes one further from zero: -50 becomes -51 and 0 becomes
  // 1. Level 99 gives 49.5, which rounds to 50 with no further step.
  const struct {
    int level;
    double a, b;
    bool exact;
    int32_t value;
  } cases[] = {
      {0, 5, 5, true, 0},       {1, 0.5, 0, true, 1},       {1, -0.5, 0, true, -1},  {100, 0.5, 0, true, 50},
      {100, 0.5, 0, false, 51}, {100, -0.5, 0, false, -51}, {100, 0, -3, false, -4}, {100, 0, 3, false, 4},
      {100, 0, 0, false, 1},    {99, 0.5, 0, false, 50},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TFStatusSkill::LevelValue(c.level, c.a, c.b, c.exact), c.value)
        << c.level << " " << c.a << " " << c.b;
}

TEST_F(SkillTables, LifeSkillRecipesByKindAndNumber) {
  EXPECT_EQ(TFLifeSkill::LifeSkillKind(25001), 1);
  EXPECT_EQ(TFLifeSkill::LifeSkillKind(25006), 6);
  EXPECT_EQ(TFLifeSkill::LifeSkillKind(25007), 0);
  auto recipe = [](uint16_t id, uint16_t number, uint8_t tag) {
    std::string r(40, '\0');
    PutU8(r, 0, tag);
    PutU16(r, 35, id);
    PutU16(r, 37, number);
    return r;
  };
  TFLifeSkill life;
  // The kind is the id less 25000 for 25001 to 25006. Number 401 in the third record is passed
  // over without a message and is not pulled back to 400, where the look-up below finds nothing.
  life.LoadFromBytes(WriteFile(table_rows::kLifeSkill,
                               {recipe(25002, 7, 0xA1), recipe(1234, 3, 0xB2), recipe(25002, 401, 0xC3)}));
  EXPECT_EQ(life.GetRecipe(2, 7)[0], '\xA1');
  EXPECT_EQ(life.RecipeRecord(0, 3), 2u);  // an id that is no life skill goes to row 0
  EXPECT_EQ(life.RecipeRecord(2, 400), 0u);
  EXPECT_EQ(life.RecipeRecord(7, 7), 0u);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(SkillTables, SkillTreesNameTheirFilesAndMessages) {
  TFSkillTree tree(4);
  EXPECT_EQ(tree.Name(), "SkillTree4");
  // No bytes stand for a file that is not there; the tree's number goes into the message.
  tree.LoadFromBytes(std::nullopt);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("SkillTree4_TW.dat檔不存在")});
  std::string r(17, '\0');
  PutU16(r, 1, 100);
  PutU8(r, 15, 2);
  PutU8(r, 16, 5);
  // The same object can load again after the failure, and the record's row at 16 becomes the last
  // row.
  tree.LoadFromBytes(WriteFile(table_rows::kSkillTree4, {r}));
  EXPECT_EQ(tree.SkillId(1), 100);
  EXPECT_EQ(tree.Column(1), 2);
  EXPECT_EQ(tree.LastRow(), 5);
}

}  // namespace
