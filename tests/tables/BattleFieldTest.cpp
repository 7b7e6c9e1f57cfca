// The war fields' battlefield table: written scrambled with the table's own constants, read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "tables/FBattleFieldData.h"
#include "tables/TableFixtures.h"

using namespace tables_test;

namespace {

using BattleField = TablesTest;

// The two capacities sit 16 bytes apart, at 23 and 39, and the kind follows at 55; tests use
// different capacities so that mixing them up shows.
std::string Field(int32_t Id, const std::string& Name, int32_t Side1, int32_t Side2, int32_t Kind) {
  std::string r(TFBattleFieldData::kRecordSize, '\0');
  PutU32(r, 0, uint32_t(Id));
  PutText(r, 4, Name);
  PutU32(r, 23, uint32_t(Side1));
  PutU32(r, 39, uint32_t(Side2));
  PutU32(r, 55, uint32_t(Kind));
  PutText(r, 63, "desc");
  return r;
}

// Ids run from 1 in file order, so a record's number equals its id; a count of 0 gives an empty
// list.
std::vector<std::string> Fields(int Count) {
  std::vector<std::string> records;
  for (int i = 1; i <= Count; ++i) records.push_back(Field(i, "F" + std::to_string(i), 6, 10, 1));
  return records;
}

TEST_F(BattleField, AWholeFileReadsBackItsBattlefieldsByTheirIds) {
  TFBattleFieldData table;
  table.LoadBytes(WriteFile(table_rows::kBattleField, Fields(10)));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(table.Count, 10u);
  const uint32_t r = table.FindRecord(7);
  ASSERT_EQ(r, 7u);
  EXPECT_EQ(table.FieldName(r), "F7");
  EXPECT_EQ(table.SideCapacity1(r), 6);
  EXPECT_EQ(table.SideCapacity2(r), 10);
  EXPECT_EQ(table.FieldKind(r), 1);
  EXPECT_EQ(table.FieldDescription(r), "desc");
  EXPECT_EQ(table.FindRecord(11), 0u);
  EXPECT_EQ(table.FindRecord(0), 0u);
}

// The table expects exactly ten battlefields. Fewer are reported but still counted, and with two
// extra records the count stops at 10.
TEST_F(BattleField, OtherLengthsAreReportedAndStayInsideTheRecordArea) {
  struct Case {
    int Fields;
    int Extra;  // records put in before the key rows of a whole file
    uint32_t Count;
    bool Reported;
  };
  for (const Case c :
       {Case{9, 0, 9, true}, Case{0, 0, 0, true}, Case{10, 2, 10, true}, Case{10, 0, 10, false}}) {
    SCOPED_TRACE(c.Fields + c.Extra);
    // Messages pile up across loads, so without clearing them the last case, which expects none,
    // would see those of the earlier ones.
    dialogs.shown.clear();
    std::string file = WriteFile(table_rows::kBattleField, Fields(c.Fields));
    // The extra records go in front of the last two, because the key rows must remain at the end
    // of the file. With Extra 0 the inserted string is empty.
    file.insert(file.size() - 2 * TFBattleFieldData::kRecordSize,
                std::string(size_t(c.Extra) * TFBattleFieldData::kRecordSize, '\x5A'));
    TFBattleFieldData table;
    table.LoadBytes(file);
    EXPECT_EQ(table.Count, c.Count);
    EXPECT_EQ(!Shown().empty(), c.Reported);
    if (c.Reported) { EXPECT_EQ(Shown()[0], B5("BattleField_TW.dat size 錯誤")); }
  }
}

TEST_F(BattleField, TheFirstRecordOfAnIdIsFound) {
  std::vector<std::string> records = Fields(10);
  // Index 5 is the sixth record, so id 3 now stands in records 3 and 6, and the lookup must return
  // 3.
  records[5] = Field(3, "again", 1, 1, 1);
  TFBattleFieldData table;
  table.LoadBytes(WriteFile(table_rows::kBattleField, records));
  EXPECT_EQ(table.FindRecord(3), 3u);
}

}  // namespace
