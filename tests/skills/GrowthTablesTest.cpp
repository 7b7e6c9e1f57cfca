/*
 * Checks the growth tables by building their files in memory and reading them back through the
 * table classes. Small builders lay out one record each at fixed byte offsets, WriteFile turns a
 * list of records into a file image, and LoadFromBytes takes that image in. Lookups number records
 * from 1 and give 0 for none. The event table differs: it is filled from message bytes and a
 * count.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "skills/FAddExpStyle.h"
#include "skills/FChangeBody.h"
#include "skills/FEventBuff.h"
#include "skills/FHolidayTime.h"
#include "skills/NpcStrengthenFile.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows3.h"

namespace {

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;
using tables_test::WriteFile;

void PutF64(std::string& r, size_t at, double v) {
  std::memcpy(r.data() + at, &v, 8);
}

class GrowthTables : public tables_test::TablesTest {};

// The five values are first to first + 4, so Strengthen(1010, 7) holds 7, 8, 9, 10, 11 and its
// fifth value reads 11.
std::string Strengthen(uint16_t npc, uint8_t first) {
  std::string r(7, '\0');
  PutU16(r, 0, npc);
  for (int k = 0; k < 5; ++k) PutU8(r, 2 + k, static_cast<uint8_t>(first + k));
  return r;
}

TEST_F(GrowthTables, BreakthroughTableFillsTwoHundredRecordsAndRefusesOneMore) {
  std::vector<std::string> records;
  for (uint16_t n = 1; n <= 200; ++n) records.push_back(Strengthen(static_cast<uint16_t>(1000 + n), 1));
  // Index 9 is the tenth record, NPC 1010; values unlike its neighbours' prove that the lookup
  // lands on the right one.
  records[9] = Strengthen(1010, 7);
  TNpcStrengthenFile table;
  table.LoadFromBytes(WriteFile(table_rows::kNpcStrengthen, records));  // 203 records in the file
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(table.Count, 200u);
  EXPECT_EQ(table.RecordIndex(1200), 200u);
  EXPECT_EQ(table.GetValue(1010, 1), 7);
  EXPECT_EQ(table.GetValue(1010, 5), 11);
  // Values are numbered 1 to 5, so 6 and 0 lie outside and give 0, as an unknown NPC does.
  EXPECT_EQ(table.GetValue(1010, 6), 0);
  EXPECT_EQ(table.GetValue(1010, 0), 0);
  EXPECT_EQ(table.GetValue(999, 1), 0);

  std::string file = WriteFile(table_rows::kNpcStrengthen, records);
  // Goes in before the last 14 bytes, so the two seven-byte keys stay at the end.
  file.insert(file.size() - 14, Strengthen(2000, 3));  // 204 records: one more than the table holds
  table.LoadFromBytes(file);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], B5("NpcStrengthen_TW.dat size 錯誤"));
  EXPECT_EQ(table.Count, 200u);  // the first records are kept
  EXPECT_EQ(table.RecordIndex(2000), 0u);
}

TEST_F(GrowthTables, ShortOrMissingFilesLeaveTheTablesEmpty) {
  TNpcStrengthenFile table;
  table.LoadFromBytes(std::string(14, '\x01'));  // the two keys only
  EXPECT_EQ(table.Count, 0u);
  table.LoadFromBytes(std::string(5, '\x01'));
  EXPECT_EQ(table.Count, 0u);
  // 0x0101 is the number the filler bytes would spell, so a fragment taken for a record would be
  // found here.
  EXPECT_EQ(table.RecordIndex(0x0101), 0u);

  const auto folder = std::filesystem::temp_directory_path() / "growth_missing";
  std::filesystem::create_directories(folder);
  dialogs.shown.clear();
  TFHolidayTime holidays;
  holidays.LoadDataFile(folder.string());
  TFAddExpStyle bonuses;
  bonuses.LoadDataFile(folder.string());
  EXPECT_EQ(Shown(), (std::vector<std::string>{B5("HolidayTime_TW.dat檔不存在"), B5("HolidayTime_TW.dat檔不存在"),
                                               B5("AddExpStyle_TW.dat檔不存在")}));
}

// A count of 0 means the number of shapes given; another value lets a record claim more than it
// carries. Shape k, from 0, sits at 5 + 2k, so twenty reach byte 45. The value at 21 must be
// written first, because the ninth shape uses the same two bytes; with seven shapes it survives as
// data past the last one.
std::string Body(uint16_t number, const std::vector<uint16_t>& shapes, uint8_t count = 0) {
  std::string r(TFChangeBody::kRecordSize, '\0');
  PutU16(r, 0, number);
  PutU8(r, 2, count != 0 ? count : static_cast<uint8_t>(shapes.size()));
  PutU16(r, 21, 0x4321);
  for (size_t k = 0; k < shapes.size() && k < 20; ++k) PutU16(r, 5 + 2 * k, shapes[k]);
  return r;
}

TEST_F(GrowthTables, TransformationRecordsRoundTripThroughTheirScrambling) {
  std::vector<uint16_t> seven{51, 52, 53, 54, 55, 56, 57};
  std::vector<uint16_t> twenty;
  for (uint16_t k = 1; k <= 20; ++k) twenty.push_back(static_cast<uint16_t>(100 + k));
  const std::vector<std::string> records{Body(7, seven), Body(9, twenty, 25), Body(7, {99})};
  const std::string file = WriteFile(table_rows::kChangeBody, records);
  ASSERT_NE(file.substr(45, 45), records[0]);  // stored scrambled
  TFChangeBody table;
  table.LoadFromBytes(file);
  ASSERT_EQ(table.Count, 3u);
  for (uint32_t r = 1; r <= 3; ++r) EXPECT_EQ(table.Records.Copy(r), records[r - 1]) << r;
  EXPECT_EQ(table.RecordIndex(7), 1u);  // the first record of a number wins
  EXPECT_EQ(table.RecordIndex(9), 2u);
  EXPECT_EQ(table.RecordIndex(8), 0u);
  EXPECT_EQ(table.ShapeCount(1), 7);
  EXPECT_EQ(table.Shape(1, 7), 57);
  EXPECT_EQ(table.Shape(1, 21), 0);
  EXPECT_EQ(table.ShapeCount(2), 20);  // a record naming 25 shapes offers its 20
}

// Period p starts at 19 + 16p and ends at 27 + 16p. Periods 0 and 5 are filled, the latter ten
// later; its end, at 107, takes the record's last eight bytes.
std::string Holiday(uint32_t number, double start, double end) {
  std::string r(115, '\0');
  PutU32(r, 0, number);
  PutF64(r, 19, start);
  PutF64(r, 27, end);
  PutF64(r, 19 + 16 * 5, start + 10);
  PutF64(r, 27 + 16 * 5, end + 10);
  return r;
}

TEST_F(GrowthTables, HolidayPeriodsIncludeBothEnds) {
  TFHolidayTime table;
  table.LoadFromBytes(WriteFile(table_rows::kHolidayTime, {Holiday(70001, 100.0, 101.5)}));
  ASSERT_EQ(table.RecordIndex(70001), 1u);
  // Period 5 runs from 110.0 to 111.5; periods 6 and -1 are outside the record. The last case asks
  // for holiday 0 at time 0.0, which an unfilled record of zeros would otherwise match.
  struct Case {
    uint32_t holiday;
    int period;
    double time;
    bool in;
  } cases[] = {
      {70001, 0, 100.0, true},  {70001, 0, 101.5, true},  {70001, 0, 99.99, false}, {70001, 0, 101.51, false},
      {70001, 5, 110.0, true},  {70001, 6, 100.0, false}, {70001, -1, 100.0, false}, {70002, 0, 100.0, false},
      {0, 0, 0.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(table.InPeriod(c.holiday, c.period, c.time), c.in) << c.holiday << " " << c.period << " " << c.time;
}

std::string Bonus(double start, double end, uint8_t tens, const std::vector<uint16_t>& items) {
  std::string r(551, '\0');
  PutF64(r, 0, start);
  PutF64(r, 8, end);
  PutU8(r, 16, tens);
  tables_test::PutText(r, 18, "double");
  for (size_t k = 0; k < items.size(); ++k) PutU16(r, 35 + 2 * k, items[k]);
  return r;
}

TEST_F(GrowthTables, ExperienceBonusPeriodsAndTheirCostumeSets) {
  TFAddExpStyle table;
  table.LoadFromBytes(WriteFile(table_rows::kAddExpStyle, {Bonus(10.0, 20.0, 5, {301, 0, 302})}));
  ASSERT_EQ(table.Count, 1u);
  EXPECT_EQ(table.BonusTens(1), 5);
  EXPECT_EQ(table.Title(1), "double");
  EXPECT_EQ(table.SetItem(1, 3), 302);
  EXPECT_TRUE(table.IsActiveNow(10.0));
  EXPECT_TRUE(table.IsActiveNow(20.0));
  EXPECT_FALSE(table.IsActiveNow(20.5));
  // The worn order does not matter: 301 and 302 are found at other positions than in the set.
  // Without 301 the set is incomplete.
  EXPECT_TRUE(table.WearsSet(1, {0, 302, 0, 0, 301, 0, 0}));
  EXPECT_FALSE(table.WearsSet(1, {0, 302, 0, 0, 0, 0, 0}));

  table.Count = 0;  // record 1 still holds a current period
  EXPECT_FALSE(table.IsActiveNow(15.0));
}

// Fills only the third buff, which starts after two leading bytes and two whole buffs. Its
// effects, at 22 and 27, take five bytes each: a one-byte kind and a four-byte amount.
std::string EventEntry(uint8_t kind, uint8_t daily, uint16_t buffAt3) {
  std::string e(TFEventBuff::kEntrySize, '\0');
  PutU8(e, 0, kind);
  PutU8(e, 1, daily);
  const size_t b = 2 + 2 * TFEventBuff::kBuffSize;
  PutU16(e, b, buffAt3);
  tables_test::PutText(e, b + 2, "luck");
  PutU8(e, b + 22, 78);
  PutU32(e, b + 23, 120);
  PutU8(e, b + 27, 5);
  PutU32(e, b + 28, 90);
  return e;
}

TEST_F(GrowthTables, EventBuffsAreFoundByKindAndId) {
  TFEventBuff table;
  table.Fill(1, std::string_view());  // a message that ends before its table
  EXPECT_EQ(table.RecordIndex(4), 0u);
  // The empty entry at the front takes number 0, so the entry with 700 is record 1 and the one
  // with 800 is record 2.
  const std::string data = std::string(TFEventBuff::kEntrySize, '\0') + EventEntry(4, 1, 700) + EventEntry(4, 0, 800);
  table.Fill(2, data);
  EXPECT_EQ(table.RecordIndex(4), 1u);
  EXPECT_EQ(table.RecordIndex(5), 0u);
  EXPECT_EQ(table.FindBuff(4, 700), 3);
  EXPECT_EQ(table.FindBuff(4, 800), 0);  // only the first entry of a kind is searched
  EXPECT_TRUE(table.DailyOnly(1));
  EXPECT_EQ(table.BuffName(1, 3), "luck");
  const auto effects = table.BuffEffects(1, 3);
  EXPECT_EQ(effects[0], (std::pair<uint8_t, int32_t>{78, 120}));
  EXPECT_EQ(effects[1], (std::pair<uint8_t, int32_t>{5, 90}));

  // Each of these counts leaves the table empty although the data holds a kind 4 entry; the first
  // also shows that Fill drops what the call before had stored.
  for (int32_t count : {0, 51, 60, -1}) {
    table.Fill(count, data);
    EXPECT_EQ(table.RecordIndex(4), 0u) << count;
  }
  table.Fill(1, std::string(TFEventBuff::kBytes + 100, '\x04'));  // the bytes beyond the table are not read
  EXPECT_EQ(table.RecordIndex(4), 1u);
}

}  // namespace
