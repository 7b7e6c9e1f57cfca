/*
 * Builds scene, scene link, map switch and gathering records by hand, packs them with WriteFile,
 * loads them through LoadFromBytes and asks the tables for values. Data records start at 1, so a
 * look-up that answers 0 means no match. The link tests start from the same four records and then
 * change that table in place, so each expectation there depends on the adds and removals before
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tables/FGather.h"
#include "tables/FMapSw.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using namespace tables_test;

namespace {

using SceneTables = TablesTest;

// The number goes into the name and into the id word at 34, so a test can tell which record
// answered. The flag bytes at 43, 44 and 45 are the same for each scene.
std::string Scene(uint16_t number, uint8_t kind, uint16_t base, const std::string& music = "") {
  std::string r(51, '\0');
  PutU8(r, 0, kind);
  PutU16(r, 3, base);
  PutText(r, 13, "scene" + std::to_string(number));
  PutU16(r, 34, number);
  PutText(r, 36, music);
  PutU8(r, 43, 0x0C);
  PutU8(r, 44, 0x11);
  PutU8(r, 45, 0xFF);
  PutU16(r, 47, 10);
  PutU16(r, 49, 20);
  return r;
}

TEST_F(SceneTables, SceneSettingsByScanningTheRecords) {
  TFSceneSet scenes;
  scenes.LoadFromBytes(WriteFile(
      table_rows::kSceneSet,
      {Scene(100, 1, 0, "WC0002"), Scene(101, 2, 100, "../x"), Scene(102, 7, 100), Scene(100, 6, 5)}));
  EXPECT_EQ(scenes.RecordIndex(100), 1u);  // the first match
  EXPECT_EQ(scenes.GetName(101), "scene101");
  EXPECT_EQ(scenes.SceneKind(102), 7);
  EXPECT_EQ(scenes.InstanceBase(101), 100);
  EXPECT_EQ(scenes.InstanceBase(102), 0);  // kind 7 has no base scene
  EXPECT_TRUE(scenes.HasUseFlags(100, 0x04));
  // Each bit asked for must be set: 0x0C holds 0x04 but not the 0x02 that is also in 0x06.
  EXPECT_FALSE(scenes.HasUseFlags(100, 0x06));
  EXPECT_TRUE(scenes.HasRuleFlags(100, 0x10));
  EXPECT_FALSE(scenes.HasRuleFlags(999, 0));
  EXPECT_EQ(scenes.WeatherFlags(100), 0x3F);
  EXPECT_EQ(scenes.MinLevel(100), 10);
  EXPECT_EQ(scenes.MaxLevel(100), 20);
  EXPECT_EQ(scenes.MusicFile(100), "Sound\\WC0002.ogg");
  EXPECT_EQ(scenes.MusicFile(101), "");  // a name that would lead out of the sound folder
  EXPECT_EQ(scenes.MusicFile(102), "");
  EXPECT_EQ(scenes.GetName(999), "");
}

// Loads ids 10, 20, 30 and 40 into slots 1 to 4, each with id / 10 as its link count, so a record
// can be followed when it changes slot.
class SceneLinks : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    std::vector<std::string> records;
    for (uint16_t id : {10, 20, 30, 40}) {
      std::string r = Record(table_rows::kSceneTable, id);
      PutU8(r, 23, static_cast<uint8_t>(id / 10));
      records.push_back(r);
    }
    links.LoadFromBytes(WriteFile(table_rows::kSceneTable, records));
    ASSERT_EQ(links.Count, 4u);
  }
  TFSceneTable links;
};

TEST_F(SceneLinks, RemovingMovesTheLastRecordIntoTheHole) {
  links.RemoveEntry(20);
  EXPECT_EQ(links.Count, 3u);
  EXPECT_EQ(links.RecordIndex(20), 0);
  EXPECT_EQ(links.RecordIndex(40), 2);
  EXPECT_EQ(links.LinkCount(40), 4);
  // Slot 4, which 40 moved out of, is left zeroed.
  EXPECT_EQ(links.Records.Copy(4), std::string(1539, '\0'));

  links.RemoveEntry(99);  // absent: nothing changes
  EXPECT_EQ(links.Count, 3u);

  // The order is now 10, 40, 30, so 30 sits in slot 3.
  links.RemoveEntry(30);  // the last record itself
  EXPECT_EQ(links.Count, 2u);
  EXPECT_EQ(links.RecordIndex(30), 0);
  EXPECT_EQ(links.RecordIndex(10), 1);
  EXPECT_EQ(links.RecordIndex(40), 2);
}

TEST_F(SceneLinks, AddingFillsTheNextSlotUntilTheTableIsFull) {
  links.RemoveEntry(40);
  EXPECT_EQ(links.AddEntry(10040), 4u);
  EXPECT_EQ(links.RecordIndex(10040), 4);
  EXPECT_EQ(links.LinkCount(10040), 0);  // removal zeroed the slot
  // The ids run from 10005 to 15000 and meet 10040 again at n = 40; that add still takes slot 40,
  // so a duplicate id is not refused.
  for (uint32_t n = 5; n <= 5000; ++n) ASSERT_EQ(links.AddEntry(static_cast<uint16_t>(10000 + n)), n);
  EXPECT_EQ(links.AddEntry(60000), 0u);
  EXPECT_EQ(links.Count, 5000u);
  EXPECT_EQ(links.RecordIndex(60000), 0);
  EXPECT_EQ(Memo1.Count(), 1u);
  EXPECT_EQ(links.AddEntry(0), 0u);
}

TEST_F(SceneTables, MapSwitchDoorsAndGatheringTools) {
  std::string map = Record(table_rows::kMapSw, 77);
  PutU16(map, 20, 300);
  PutU8(map, 22, 1);
  PutU16(map, 23, 301);
  PutU8(map, 25, 2);
  // Doors are three bytes each, a word and a byte, from 20 on; the zero entry at 26 ends the list
  // before this one.
  PutU16(map, 29, 303);  // after the end marker
  TFMapSw maps;
  maps.LoadFromBytes(WriteFile(table_rows::kMapSw, {map}));
  ASSERT_EQ(maps.RecordIndex(77), 1);
  EXPECT_EQ(maps.Doors(1), (std::vector<std::pair<uint16_t, uint8_t>>{{300, 1}, {301, 2}}));
  EXPECT_TRUE(maps.Doors(99).empty());

  auto gather = [](uint16_t scene, uint16_t a, uint16_t b, uint16_t c) {
    std::string r(65, '\0');
    PutU16(r, 16, a);
    PutU16(r, 31, b);
    PutU16(r, 46, c);
    PutU16(r, 61, scene);
    return r;
  };
  TFGather places;
  places.LoadFromBytes(WriteFile(table_rows::kGather, {gather(5, 1, 2, 2), gather(0, 1, 1, 1)}));
  EXPECT_EQ(places.RecordIndex(5), 1u);
  EXPECT_EQ(places.RecordIndex(6), 0u);
  // Tool 2 stands in slots 2 and 3 of record 1, and the first one wins. Record 2 has tool 1 in
  // each slot but scene 0, and answers 0 like the records past the end.
  const struct {
    uint32_t record;
    uint16_t tool;
    int slot;
  } cases[] = {{1, 1, 1}, {1, 2, 2}, {1, 3, 0}, {2, 1, 0}, {3, 1, 0}, {300, 1, 0}, {5000, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(places.ToolSlot(c.record, c.tool), c.slot) << c.record << "/" << c.tool;
}

}  // namespace
