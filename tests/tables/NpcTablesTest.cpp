/*
 * Checks the NPC, memoir and weapon-look tables on files written from plain records. Each test
 * loads one table and then asks for entries that exist, entries that don't, and values at the edge
 * of the range. A miss is expected to come back as zero or an empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FWeapBody.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using namespace tables_test;

namespace {

using NpcTables = TablesTest;

std::string Npc(uint16_t number, const std::string& name, std::vector<uint16_t> skills = {}) {
  std::string r = Record(table_rows::kNpc, number);
  PutText(r, 0, name);
  PutU8(r, 15, 22);
  PutU8(r, 45, 30);
  PutU8(r, 115, 3);
  // The skills sit in two groups, three words from 78 and four from 87, with a gap between them.
  // The order of the vector decides which group a skill joins.
  const size_t offsets[] = {78, 80, 82, 87, 89, 91, 93};
  for (size_t i = 0; i < skills.size() && i < 7; ++i) PutU16(r, offsets[i], skills[i]);
  return r;
}

TEST_F(NpcTables, NpcLookUpsByNumberAndByName) {
  TFNpc npcs;
  npcs.LoadFromBytes(
      WriteFile(table_rows::kNpc,
                {Npc(500, B5("張飛")), Npc(700, "", {1, 0, 3, 11, 0, 13, 14}), Npc(800, B5("張飛"))}));
  ASSERT_EQ(npcs.Count, 3u);
  EXPECT_EQ(npcs.GetLevel(500), 30);
  EXPECT_EQ(npcs.NpcKind(500), 22);
  EXPECT_EQ(npcs.GetJob(500), 3);
  EXPECT_EQ(npcs.GetLevel(501), 0);
  EXPECT_EQ(npcs.FindByName(B5("張飛")), 1u);  // a record number, the first of equal names
  // An empty name is searched like any other and finds the NPC stored without one.
  EXPECT_EQ(npcs.FindByName(""), 2u);
  EXPECT_EQ(npcs.FindByName(B5("關羽")), 0u);
}

TEST_F(NpcTables, InnateSkillsAndSkillCounts) {
  TFNpc npcs;
  npcs.LoadFromBytes(WriteFile(table_rows::kNpc, {Npc(700, "a", {1, 0, 3, 11, 0, 13, 14})}));
  const struct {
    uint16_t number, skill;
    int slot;
  } cases[] = {{700, 11, 1}, {700, 13, 3}, {700, 14, 4}, {700, 0, 0}, {700, 1, 0}, {0, 11, 0}, {701, 11, 0}};
  for (const auto& c : cases) EXPECT_EQ(npcs.InnateSkillSlot(c.number, c.skill), c.slot) << c.skill;
  // Five of the seven skills are not zero; true counts all five, false one fewer.
  EXPECT_EQ(npcs.SkillCount(700, false), 4);
  EXPECT_EQ(npcs.SkillCount(700, true), 5);
  EXPECT_EQ(npcs.SkillCount(701, true), 0);
}

TEST_F(NpcTables, MemoirFilesHaveNoSlotZeroRecord) {
  auto memoir = [](uint16_t number, const std::string& text) {
    std::string r = Record(table_rows::kNpcMemoir, number);
    PutText(r, 2, text);
    return r;
  };
  const std::string file = WriteFile(table_rows::kNpcMemoir, {memoir(500, "first"), memoir(9, "second")});
  // Two records and two key records of 203 bytes, with no slot zero in front, yet record numbers
  // still start at 1.
  ASSERT_EQ(file.size(), 4u * 203);
  TFNpc_Memoir memoirs;
  memoirs.LoadFromBytes(file);
  EXPECT_EQ(memoirs.Count, 2u);
  EXPECT_EQ(memoirs.RecordIndex(500), 1);
  EXPECT_EQ(memoirs.GetText(9), "second");
  EXPECT_EQ(memoirs.GetText(10), "");
}

TEST_F(NpcTables, WeaponLooksOutsideTheTableAndRowsBeyondAShortFile) {
  std::vector<std::string> rows;
  for (uint16_t kind = 1; kind <= 3; ++kind) {
    // A row is 101 words, for index 0 to 100. Each value is kind * 1000 + index, so it tells where
    // it was read from.
    std::string r(202, '\0');
    for (uint16_t index = 0; index <= 100; ++index)
      PutU16(r, index * 2, static_cast<uint16_t>(kind * 1000 + index));
    rows.push_back(r);
  }
  std::string rowZero(202, '\0');
  PutU16(rowZero, 0, 42);  // row 0 is read as stored
  TFWeapBody looks;
  looks.LoadFromBytes(WriteFile(table_rows::kWeapBody, rows, rowZero));
  EXPECT_EQ(looks.Count, 3u);
  EXPECT_EQ(looks.LookNumber(2, 100), 2100);
  EXPECT_EQ(looks.LookNumber(0, 0), 42);
  // Rows 0 to 40 and indexes 0 to 100 are valid; anything outside gives 0.
  EXPECT_EQ(looks.LookNumber(41, 0), 0);
  EXPECT_EQ(looks.LookNumber(0, 101), 0);
  EXPECT_EQ(looks.LookNumber(-1, 5), 0);
  // Rows 4..40 are decoded too: the zeros they held become the bytes of their key record.
  const std::string keys = Keys(table_rows::kWeapBody);
  for (int kind : {4, 5, 40}) {
    // The two key records take turns by row number: even rows use the first, odd rows the second.
    const std::string& key = keys.substr((kind % 2) * 202, 202);
    EXPECT_EQ(looks.Records.Copy(static_cast<uint32_t>(kind)), key) << kind;
  }
}

}  // namespace
