/*
 * Packs JSON sources into table files in memory and loads the bytes with the client's table
 * classes, so packer and loaders are checked against each other. Tables described by a field
 * layout share one loop that fills in values and expects them back at their offsets; formats with
 * nested parts have sources written by hand. The last test feeds sources that must be refused. The
 * fixture collects loading messages, and an empty list shows that no loader complained.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/Big5Text.h"
#include "tablepack/TableLayouts.h"
#include "tablepack/TablePack.h"
#include "tables/FCollectStyle.h"
#include "tables/FCollectStyleEffect.h"
#include "tables/FMarkStep.h"
#include "tables/FMissionGraph.h"
#include "tables/FSkillMaker.h"
#include "tables/ScrambledTable.h"
#include "tables/TableFixtures.h"
#include "tables/TextDataManager.h"

using namespace tables_test;

namespace {

using TablePack2 = TablesTest;

// A failed pack is noted without stopping the test. The path is left for the caller to compare.
tablepack::PackedTable Pack(const std::string& json) {
  tablepack::PackedTable packed;
  std::string error;
  EXPECT_TRUE(tablepack::PackJson(json, packed, error)) << error;
  return packed;
}

// Every field of every layout gets a value of its own in two records; the client's loader must
// give back exactly those bytes.
TEST_F(TablePack2, EveryTableReadsBackItsRecords) {
  for (const tablepack::TableLayout& layout : tablepack::MoreLayouts()) {
    nlohmann::json records = nlohmann::json::array();
    for (int r = 1; r <= 2; ++r) {
      nlohmann::json record = nlohmann::json::object();
      // Record 1 numbers its fields from 17 and record 2 from 33, so mixing up the two records or
      // two neighbouring fields gives a wrong number. The checking loop below must start and count
      // in the same way.
      int n = r * 16;
      for (const tablepack::FieldLayout& f : layout.fields) {
        ++n;
        switch (f.kind) {
          case tablepack::FieldKind::Text:
          case tablepack::FieldKind::ZText:
            record[f.name] = "字" + std::to_string(n);
            break;
          case tablepack::FieldKind::F64:
            record[f.name] = n + 0.5;
            break;
          case tablepack::FieldKind::U16Array:
            record[f.name] = {n, n + 1000};
            break;
          default:
            record[f.name] = n;
        }
      }
      records.push_back(record);
    }
    const nlohmann::json source = {{"table", layout.name}, {"records", records}};
    const tablepack::PackedTable packed = Pack(source.dump());
    EXPECT_EQ(packed.path, layout.row->path) << layout.name;
    TScrambledTable table(*layout.row);
    table.LoadFromBytes(packed.bytes);
    ASSERT_EQ(table.Count, 2u) << layout.name;
    for (uint32_t r = 1; r <= 2; ++r) {
      int n = static_cast<int>(r) * 16;
      for (const tablepack::FieldLayout& f : layout.fields) {
        ++n;
        const uint8_t* p = table.Records.Record(r) + f.offset;
        // The JSON holds UTF-8 but the table stores Big5; digits are the same in both, so only the
        // character is converted.
        const std::string text = B5("字") + std::to_string(n);
        double d = 0;
        switch (f.kind) {
          case tablepack::FieldKind::Text:
            EXPECT_EQ(table.Records.ShortString(r, f.offset, f.size), text) << layout.name << "." << f.name;
            break;
          case tablepack::FieldKind::ZText:
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(p)), text) << layout.name << "." << f.name;
            break;
          case tablepack::FieldKind::F64:
            // Copied out because a field's offset need not be aligned for a double. n + 0.5 has an
            // exact binary form, so it can be compared for equality.
            std::memcpy(&d, p, sizeof d);
            EXPECT_EQ(d, n + 0.5) << layout.name << "." << f.name;
            break;
          case tablepack::FieldKind::U8:
            EXPECT_EQ(p[0], n) << layout.name << "." << f.name;
            break;
          case tablepack::FieldKind::U16:
            EXPECT_EQ(table.Records.Word(r, f.offset), n) << layout.name << "." << f.name;
            break;
          case tablepack::FieldKind::U16Array:
            EXPECT_EQ(table.Records.Word(r, f.offset), n) << layout.name << "." << f.name;
            EXPECT_EQ(table.Records.Word(r, f.offset + 2), n + 1000) << layout.name << "." << f.name;
            EXPECT_EQ(table.Records.Word(r, f.offset + 4), 0) << layout.name << "." << f.name;
            break;
          default:
            EXPECT_EQ(table.Records.Long(r, f.offset), static_cast<uint32_t>(n)) << layout.name << "." << f.name;
        }
      }
    }
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TablePack2, FilesOfTheirOwnLayoutReadBack) {
  TFMarkStep steps;
  tablepack::PackedTable packed = Pack(R"({"table": "MarkStep", "records": [{"id": 500, "steps": [
      {"number": 2, "title": "找人", "text": "去找村長", "byte47": 3, "goals": "0102"}]}]})");
  EXPECT_EQ(packed.path, "Data\\MarkStep_TW.dat");
  steps.LoadFromBytes(packed.bytes);
  // StepTitle takes a record index and a step's position, while GetStepGoals below takes the
  // record id and the step's own number: the only step is at position 1 but has number 2.
  EXPECT_EQ(steps.StepTitle(steps.RecordIndex(500), 1), B5("找人"));
  EXPECT_EQ(steps.StepText(1, 1), B5("去找村長"));
  // Steps start at byte 3 of the record, so byte 47 of the first step is byte 50.
  EXPECT_EQ(steps.Records.Byte(1, 3 + 47), 3);
  std::array<uint8_t, 28> goals{};
  steps.GetStepGoals(500, 2, goals.data());
  EXPECT_EQ(goals[1], 2);

  packed = Pack(R"({"table": "MissionGraph", "sheet": "4_11", "head": "0a", "nodes": ["", "ff00ee"],
      "values": [1, 2, 3]})");
  EXPECT_EQ(packed.path, "Data\\MissionGraph4_11_TW.dat");
  TFMissionGraph sheet("MissionGraph4_11");
  sheet.LoadFromBytes(packed.bytes);
  // The empty first node still counts, so ff00ee is node 2 and its third byte is EE.
  EXPECT_EQ(sheet.NodeCount, 2u);
  EXPECT_EQ(sheet.Node(2)[2], 0xEE);
  EXPECT_EQ(sheet.Block()[0], 0x0A);
  EXPECT_EQ(sheet.Rows, 3);

  packed = Pack(R"({"table": "TextData", "texts": [{"id": 4488, "text": "獲得 %d 兩"}]})");
  TextDataManager texts;
  texts.LoadFromBytes(packed.bytes);
  EXPECT_EQ(texts.GetText(4488), B5("獲得 %d 兩"));

  TFCollectStyle styles;
  styles.LoadFromBytes(Pack(R"({"table": "SuitCollect", "pairs": [[3, 1234]]})").bytes);
  EXPECT_EQ(styles.SlotOfItem(1234), 0u);  // one pair: slot 3 lies past the count
  styles.LoadFromBytes(Pack(R"({"table": "SuitCollect", "pairs": [[1, 1234], [2, 5], [3, 6]]})").bytes);
  EXPECT_EQ(styles.SlotOfItem(6), 3u);

  TFCollectStyleEffect effects;
  effects.LoadFromBytes(Pack(R"({"table": "SuitCollectEffect", "records": [{"id": 9, "hex": "0102"}]})").bytes);
  std::array<uint8_t, 20> record{};
  effects.GetRecord(9, record.data());
  EXPECT_EQ(record[3], 2);

  packed = Pack(R"({"script": "Skill\\S1.skl", "general": "0000000000", "steps": [
      {"blockA": "0102", "subEntries": ["aa", "bb"]}], "tails": ["cc"]})");
  EXPECT_EQ(packed.path, "Skill\\S1.skl");
  TFSkillMaker maker(::testing::TempDir());
  ASSERT_TRUE(maker.LoadSkillScriptFromBytes(packed.bytes));
  EXPECT_EQ(maker.StepSlot(1)[1], 2);
  EXPECT_EQ(maker.StepSlot(1)[87], 1);
  // Sub-entries lie 54 bytes apart from byte 88 of the step, which puts the second one, bb, at 88
  // + 54 = 142.
  EXPECT_EQ(maker.StepSlot(1)[88 + 54], 0xBB);
  EXPECT_EQ(maker.Tail(0)[0], 0xCC);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TablePack2, BadSourcesAreRefused) {
  // In order: no id, a title of 25 bytes, a sheet name that leaves the folder, a pair with one
  // number, a script path that leaves the folder, a blockA of six bytes and a word of 31 bytes.
  // Only the refusal and some error text are required, not its wording.
  for (const char* source : {
           R"({"table": "MarkStep", "records": [{"steps": []}]})",
           R"({"table": "MarkStep", "records": [{"id": 1, "steps": [{"number": 1, "title": "0123456789012345678901234"}]}]})",
           R"({"table": "MissionGraph", "sheet": "../x"})",
           R"({"table": "SuitCollect", "pairs": [[1]]})",
           R"({"script": "../S1.skl"})",
           R"({"script": "S1.skl", "steps": [{"blockA": "010203040506"}]})",
           R"({"table": "Tso", "records": [{"word": "0123456789012345678901234567890"}]})",
       }) {
    // Both are made anew for each source, so an error left by an earlier one cannot satisfy the
    // check.
    tablepack::PackedTable packed;
    std::string error;
    EXPECT_FALSE(tablepack::PackJson(source, packed, error)) << source;
    EXPECT_FALSE(error.empty()) << source;
  }
}

}  // namespace
