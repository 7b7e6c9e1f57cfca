/*
 * Turns small JSON sources into packed table bytes, then feeds those bytes to the game's own table
 * classes and checks what they read back. Plain tables go straight into the loaders; the two
 * server messages lose their first byte first, because their receivers start at the second. The
 * readers are thus the measure of the packer, down to field widths, padding and numbering. The
 * last test runs the other way and expects bad sources to be refused with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "tablepack/TablePack.h"
#include "tables/Calculator.h"
#include "tables/FBlissBag.h"
#include "tables/Formula.h"
#include "tables/MallLimit.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/RoleCountRd.h"
#include "tables/StoreValueData.h"
#include "tables/TableFixtures.h"
#include "trade/FGoodsSale.h"

using namespace tables_test;

namespace {

using FormulaPack = TablesTest;

// A function that returns a value cannot use ASSERT, so a failed pack is only recorded here and
// the caller goes on with whatever is in the result. That is why callers that cut into the bytes
// check the size first.
tablepack::PackedTable Pack(const std::string& json) {
  tablepack::PackedTable out;
  std::string error;
  EXPECT_TRUE(tablepack::PackJson(json, out, error)) << error;
  return out;
}

// Offset 456 holds the level coefficient of maximum HP. With constitution 0 and no flat part,
// level 10 gives 10 * 2.5 = 25. The value at 1834 lies in the upgrade table and does not enter
// that sum. Experience 4000000000 needs all 32 bits unsigned, and 301 is the last level the source
// may name.
TEST_F(FormulaPack, FormulaFileReadsBack) {
  const auto file = Pack(R"({"table": "Formula", "keySeed": 9,
      "coefficients": [{"offset": 456, "value": 2.5}, {"offset": 1834, "value": 7}],
      "levels": [{"level": 2, "exp": 120}, {"level": 301, "exp": 4000000000}]})");
  EXPECT_EQ(file.path, "Data\\Formula_TW.dat");
  EXPECT_EQ(file.bytes.size(), 2 * TFormula::kBlockSize);
  TFormula formula;
  formula.LoadFromBytes(file.bytes);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(formula.C(456), 2.5);
  const TCalculator calc({&formula});
  EXPECT_EQ(calc.LevelExp(2), 120u);
  EXPECT_EQ(calc.LevelExp(301), 4000000000u);
  EXPECT_EQ(calc.CalcMaxHP(10, 0, 1, 0), 25);
}

// Values sit at or near the edge of their fields where that matters: badge 255 fills its byte.
// Souls and their levels carry no id in the source, so they are numbered from 1 by position.
TEST_F(FormulaPack, PlainFilesReadBack) {
  const auto store = Pack(R"({"table": "StoreValue", "records": [
      {"category": 3, "amount": 6001, "price": 990, "itemId": 1234, "counterId": 17, "badge": 255}]})");
  EXPECT_EQ(store.path, "Data\\StoreValue_C.dat");
  TStoreValueData data;
  data.LoadFromBytes(store.bytes);
  ASSERT_EQ(data.Count, 1u);
  EXPECT_EQ(data.Records[0].Price, 990u);
  EXPECT_EQ(data.Records[0].Badge, 255);

  const auto limit =
      Pack(R"({"table": "MallLimit", "records": [{"itemId": 77, "counterId": 3, "limit": 5}]})");
  TMallLimit limits(1);
  limits.LoadFromBytes(limit.bytes);
  EXPECT_EQ(limits.GetRecord(77).Limit, 5);

  const auto counters = Pack(R"({"table": "RoleCount", "records": [
      {"id": 12, "limit": 300, "resetKind": 2, "textId": 9001}]})");
  EXPECT_EQ(counters.path, "Data\\RoleCount_Info_C.dat");
  TRoleCountRd rd;
  rd.LoadFromBytes(counters.bytes);
  EXPECT_EQ(rd.CounterLimit(12), 300u);
  EXPECT_EQ(rd.GetRecord(12).TextId, 9001);
  // Reset kind 2 is filed at index 1, so the list of kinds counts from zero while the field counts
  // from one.
  EXPECT_EQ(rd.Kinds[1].Ids, std::vector<uint16_t>{12});

  const auto souls =
      Pack(R"({"table": "BattleSoul", "records": [{"effect1": 4, "effect2": 4, "effect3": 4}]})");
  const auto levels = Pack(R"({"table": "BattleSoulEXP", "records": [{"hex": "0102"}, {}]})");
  TRD_FightSoulMgr mgr;
  mgr.LoadSouls(souls.bytes);
  mgr.LoadLevels(levels.bytes);
  // Three equal effects count as a single effect.
  EXPECT_TRUE(mgr.IsSingleEffectSoul(1));
  std::string r;
  ASSERT_TRUE(mgr.GetLevelRecord(1, r));
  // The two hex bytes are followed by zero padding. The length 3 is given because a plain literal
  // would end at the zero byte.
  EXPECT_EQ(r.substr(0, 3), std::string("\x01\x02\x00", 3));
  // The empty object still takes up a record, so two levels are counted.
  EXPECT_EQ(mgr.LevelCount(), 2u);
  EXPECT_TRUE(Shown().empty());
}

// Page 2 with 2 bags a page starts at record (2 - 1) * 2 + 1 = 3, which is where bag 40001 must
// land. The count of 3 comes from the total, although one record has arrived.
TEST_F(FormulaPack, LuckyBagPageIsAMessage) {
  const auto page = Pack(R"({"table": "BlissBagPage", "page": 2, "perPage": 2, "total": 3,
      "records": [{"bagId": 40001, "needSlots": 2}]})");
  EXPECT_EQ(page.path, "Server\\BlissBagPage2.bin");
  ASSERT_GT(page.bytes.size(), 12u);
  EXPECT_EQ(page.bytes.substr(0, 2), "\x17\x7A");
  TFBlissBag bags;
  bags.ReceivePage(std::string_view(page.bytes).substr(1));
  EXPECT_EQ(bags.Count, 3u);
  EXPECT_EQ(bags.RecordIndex(40001), 3u);
  EXPECT_EQ(bags.GetNeedSlots(40001), 2);
}

// An end date may be a date text, a day number with a fraction, or left out, which reads back as
// 0. Records are found by category and position, so position 1 may occur once in each category.
TEST_F(FormulaPack, MallCatalogueIsAMessage) {
  const auto sale = Pack(R"({"table": "GoodsSale", "records": [
      {"category": 1, "position": 1, "itemId": 4, "quantity": 1, "priceSilver": 20},
      {"category": 1, "position": 2, "itemId": 5, "quantity": 5, "priceSilver": 5, "priceFiveZhu": 3,
       "endDate": "2027-01-31"},
      {"category": 2, "position": 1, "itemId": 6, "endDate": 46000.5}]})");
  EXPECT_EQ(sale.path, "Server\\GoodsSale.bin");
  ASSERT_GT(sale.bytes.size(), 8u);
  EXPECT_EQ(sale.bytes.substr(0, 2), "\x42\x06");
  TFGoodsSale catalogue;
  catalogue.LoadCatalogue(std::string_view(sale.bytes).substr(1));
  EXPECT_EQ(catalogue.RecordCount, 3);
  EXPECT_EQ(catalogue.CategoryCount(1), 2);
  EXPECT_EQ(catalogue.Record(catalogue.FindRecord(1, 2)).PriceFiveZhu, 3);
  EXPECT_EQ(catalogue.Record(catalogue.FindRecord(1, 1)).EndDate, 0.0);
  EXPECT_EQ(catalogue.Record(catalogue.FindRecord(1, 2)).EndDate, 46418.0);  // 2027-01-31
  EXPECT_EQ(catalogue.Record(catalogue.FindRecord(2, 1)).EndDate, 46000.5);
}

// Several cases miss by the smallest step: a double at 14612 would end at 14620, one byte past the
// block of 14619; level 302 follows the last level; 65536 needs a 17th bit. February 30 has the
// form of a date but is no day.
TEST_F(FormulaPack, BadSourcesAreRefused) {
  const char* bad[] = {
      R"({"table": "Formula", "coefficients": [{"offset": 14612, "value": 1}]})",
      R"({"table": "Formula", "levels": [{"level": 302, "exp": 1}]})",
      R"({"table": "MallLimit", "records": [{"limit": 65536}]})",
      R"({"table": "GoodsSale", "records": [{"itemId": 4, "endDate": "2027-02-30"}]})",
      R"({"table": "RoleCount", "records": [{"hex": "00112233445566778899aabbccdd"}]})",
      R"({"table": "BlissBagPage", "page": 1, "perPage": 1, "records": []})",
  };
  for (const char* json : bad) {
    // Result and error are new for each source, so an error text left by the case before cannot
    // satisfy the check.
    tablepack::PackedTable out;
    std::string error;
    EXPECT_FALSE(tablepack::PackJson(json, out, error)) << json;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
