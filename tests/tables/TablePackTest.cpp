/*
 * Checks the packer from source text to loaded table: JSON or CSV goes in, and the resulting bytes
 * are read by the client's loaders and queried through their lookups. Most lookups take an id,
 * while direct reads through Records take a record index that starts at 1. Further tests cover CSV
 * quoting and the exact messages for sources that are refused. The fixture gathers loading
 * messages, which must stay empty when the files are good.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Big5Text.h"
#include "tablepack/TablePack.h"
#include "tables/FGather.h"
#include "tables/FItem.h"
#include "tables/FMapSw.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/FWeapBody.h"
#include "tables/PlainRecordFile.h"
#include "tables/TableFixtures.h"

using namespace tables_test;

namespace {

using TablePack = TablesTest;

// Works for table classes that have LoadFromBytes. A failed pack returns from Load only, so the
// calling test goes on with the table not loaded; a wrong path is noted and the load still
// happens.
template <typename T>
void Load(T& table, const std::string& json, const char* path) {
  tablepack::PackedTable packed;
  std::string error;
  ASSERT_TRUE(tablepack::PackJson(json, packed, error)) << error;
  EXPECT_EQ(packed.path, path);
  table.LoadFromBytes(packed.bytes);
}

TEST_F(TablePack, SourcesOfEveryTableReadBackThroughTheClientsLoaders) {
  TFItem items;
  Load(items, R"({"table": "item", "keySeed": 9, "records": [
      {"id": 1001, "name": "長劍", "class": 1, "subClass": 2, "maxStack": 1, "checkValue": -5,
       "description": "一把劍", "useValue": 4000000000},
      {"id": 1002, "name": "藥", "class": 16, "maxStack": 99, "raw": [{"offset": 140, "hex": "0a0B"}]}]})",
       "Data\\Item_TW.dat");
  EXPECT_EQ(items.GetName(1001), B5("長劍"));
  EXPECT_EQ(items.Records.ShortString(1, 166, 254), B5("一把劍"));
  EXPECT_EQ(items.CheckValue, -5);
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so the field has to stay
  // unsigned all the way through.
  EXPECT_EQ(items.UseValue(1001), 4000000000u);
  EXPECT_TRUE(items.IsBreakableWeapon(1001));
  EXPECT_EQ(items.MaxStack(1002), 99);
  // The raw bytes 0a and 0B land at offsets 140 and 141; read as a word with the low byte first
  // they give 0x0B0A. The hex text may mix upper and lower case.
  EXPECT_EQ(items.Records.Word(2, 140), 0x0B0A);

  TFNpc npcs;
  Load(npcs, R"({"table": "Npc", "records": [{"id": 30, "name": "趙雲", "level": 40, "innate2": 7}]})",
       "Data\\Npc_TW.dat");
  // The result is a record index, not the id 30.
  EXPECT_EQ(npcs.FindByName(B5("趙雲")), 1u);
  EXPECT_EQ(npcs.GetLevel(30), 40);
  // The skill 7 was given as innate2, so it is found in slot 2.
  EXPECT_EQ(npcs.InnateSkillSlot(30, 7), 2);

  TFNpc_Memoir memoirs;
  Load(memoirs, R"({"table": "Npc_Memoir", "records": [{"id": 30, "text": "常山人"}]})",
       "Data\\Npc_Memoir_TW.dat");
  EXPECT_EQ(memoirs.GetText(30), B5("常山人"));

  TFWeapBody looks;
  Load(looks,
       R"({"table": "WeapBody", "slotZero": {"looks": [5, 6]}, "records": [{"looks": [100, 101, 102]}]})",
       "Data\\WeapBody_TW.Dat");
  // Record 0 comes from slotZero and the listed records start at 1. Looks count from 0, so look 1
  // of [5, 6] is 6.
  EXPECT_EQ(looks.LookNumber(0, 1), 6);
  EXPECT_EQ(looks.LookNumber(1, 2), 102);

  TFSceneSet scenes;
  Load(scenes, R"({"table": "SceneSet", "records": [{"id": 1, "name": "洛陽", "kind": 3, "base": 9,
      "music": "WC0002", "minLevel": 1, "maxLevel": 10}]})",
       "Data\\SceneSet_TW.dat");
  EXPECT_EQ(scenes.GetName(1), B5("洛陽"));
  EXPECT_EQ(scenes.InstanceBase(1), 9);
  EXPECT_EQ(scenes.MusicFile(1), "Sound\\WC0002.ogg");

  TFSceneTable links;
  Load(links, R"({"table": "SceneTable", "records": [{"id": 1, "linkCount": 2}, {"id": 2}]})",
       "Data\\SceneTable_TW.Dat");
  EXPECT_EQ(links.LinkCount(1), 2);
  EXPECT_EQ(links.RecordIndex(2), 2);

  TFMapSw maps;
  Load(maps, R"({"table": "MapSw", "records": [{"id": 4, "scene1": 1, "door1": 3}]})", "Data\\MapSw_TW.dat");
  // Only the first scene and door are given; the unused places must not appear as pairs.
  EXPECT_EQ(maps.Doors(maps.RecordIndex(4)), (std::vector<std::pair<uint16_t, uint8_t>>{{1, 3}}));

  TFGather places;
  Load(places, R"({"table": "Gather", "records": [{"scene": 1, "tool2": 49}]})", "Data\\Gather_TW.dat");
  EXPECT_EQ(places.ToolSlot(places.RecordIndex(1), 49), 2);

  tablepack::PackedTable plain;
  std::string error;
  ASSERT_TRUE(tablepack::PackJson(R"({"plain": "Data\\StageInfo_C.dat", "recordSize": 3,
      "records": [{"raw": [{"offset": 1, "hex": "0a0b"}]}, {}]})",
                                  plain, error))
      << error;
  EXPECT_EQ(plain.path, "Data\\StageInfo_C.dat");
  TPlainRecordFile stages(3, 10);
  ASSERT_TRUE(stages.Read(plain.bytes, ""));
  // The empty object still makes a record. Plain files count records from 0, so the raw bytes at
  // offsets 1 and 2 belong to Record(0).
  ASSERT_EQ(stages.Count(), 2u);
  EXPECT_EQ(stages.Record(0)[2], 0x0B);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TablePack, CsvRowsNameTheirFieldsInTheFirstLine) {
  tablepack::PackedTable packed;
  std::string error;
  // The rows cover a comma inside quotes, doubled quotes that stand for one, both kinds of line
  // end, a blank line that makes no record, and empty cells for a number and a text.
  ASSERT_TRUE(tablepack::PackCsv("Item",
                                 "id,name,class,description\r\n"
                                 "5,\"Bow, long\",1,\"say \"\"hi\"\"\"\r\n"
                                 "\r\n"
                                 "6,Arrow,,\n",
                                 packed, error))
      << error;
  TFItem items;
  items.LoadFromBytes(packed.bytes);
  ASSERT_EQ(items.Count, 2u);
  EXPECT_EQ(items.GetName(5), "Bow, long");
  EXPECT_EQ(items.Records.ShortString(1, 166, 254), "say \"hi\"");
  EXPECT_EQ(items.ItemClass(5), 1);
  EXPECT_EQ(items.GetName(6), "Arrow");
}

TEST_F(TablePack, BadSourcesAreRefusedWithTheReason) {
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {"[1]", "not a JSON object"},
      {R"({"table": "Horse", "records": []})", "unknown table \"Horse\""},
      {R"({"table": "Npc"})", "no \"records\" list"},
      {R"({"table": "Npc", "records": [{"colour": 1}]})", "record 1: table Npc has no field \"colour\""},
      {R"({"table": "Npc", "records": [{"level": 256}]})", "record 1: field \"level\": not a number 0..255"},
      {R"({"table": "Npc", "records": [{"name": "123456789012345"}]})",
       "record 1: field \"name\": longer than 14 bytes"},
      {R"({"table": "Npc", "records": [{"raw": [{"offset": 139, "hex": "0102"}]}]})",
       "record 1: \"raw\": hex text of odd length or past the record"},
      {R"({"plain": "..\\x_C.dat", "recordSize": 3, "records": []})",
       "\"plain\": not a path below the program folder"},
      {R"({"plain": "Data\\x_C.dat", "recordSize": 3, "records": [{"id": 1}]})",
       "record 1: table plain has no field \"id\""},
  };
  // Several cases sit just past a limit: 256 for a byte, 15 bytes for a 14-byte name, and two raw
  // bytes at 139 that would reach byte 140. Record numbers in the messages start at 1.
  for (const auto& c : cases) {
    tablepack::PackedTable packed;
    std::string error;
    EXPECT_FALSE(tablepack::PackJson(c.json, packed, error)) << c.json;
    EXPECT_EQ(error, c.reason) << c.json;
  }
  tablepack::PackedTable packed;
  std::string error;
  EXPECT_FALSE(tablepack::PackCsv("Item", "id,name\n1\n", packed, error));
  EXPECT_EQ(error, "line 2 has 1 cells, not 2");
}

}  // namespace
