// The city table: the scrambled file, its key block as the last two records, and CityScenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "tables/CityInfo.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"

using namespace tables_test;

namespace {

using CityTable = TablesTest;

// A plain city record: name, minimap point, main scene, war scene and one point triple.
std::string City(const std::string& name, uint16_t scene, uint32_t warScene) {
  std::string r(TFCityInfo::kRecordSize, '\0');
  r[0] = char(name.size());
  r.replace(1, name.size(), name);
  auto word = [&](size_t at, uint16_t v) {
    r[at] = char(v & 0xFF);
    r[at + 1] = char(v >> 8);
  };
  word(15, 300);
  word(17, 200);
  word(19, scene);
  word(21, 400);
  word(23, 500);
  word(31, uint16_t(warScene));
  word(33, uint16_t(warScene >> 16));
  word(175 + 6 * 59 + 4, 777);  // the last point's third value
  return r;
}

std::vector<std::string> Cities(int n) {
  std::vector<std::string> records;
  for (int c = 1; c <= n; ++c)
    records.push_back(City("City" + std::to_string(c), uint16_t(1200 + c), 47100 + c));
  return records;
}

TEST_F(CityTable, AScrambledFileFillsTheFiveCities) {
  TFCityInfo table;
  table.LoadFromBytes(WriteFile(table_rows::kCityInfo, Cities(5)));
  EXPECT_TRUE(Shown().empty());
  ASSERT_EQ(table.Count, 5u);
  BuildCityScenes(table);
  EXPECT_EQ(CityScenes[1].CityName, "City1");
  EXPECT_EQ(CityScenes[5].CityName, "City5");
  EXPECT_EQ(CityScenes[3].Places[1].Scene, 1203);
  EXPECT_EQ(CityScenes[3].Places[1].Y, 500);
  EXPECT_EQ(CityScenes[3].MapX, 300);
  EXPECT_EQ(CityScenes[4].WarScene, 47104u);
  EXPECT_EQ(CityScenes[2].Points[60][2], 777);
  CityScenes.fill({});
}

TEST_F(CityTable, AMissingOrOversizedFileIsShownAndCut) {
  TFCityInfo missing;
  missing.LoadFromBytes(std::nullopt);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("CityInfo_TW.dat檔不存在")});
  BuildCityScenes(missing);
  EXPECT_EQ(CityScenes[1].Places[1].Scene, 0);

  // Nine records: six kept, the keys still the file's last two.
  dialogs.shown.clear();
  TableRow roomy = table_rows::kCityInfo;
  roomy.capacity = 10;
  std::string file, error;
  ASSERT_TRUE(table_writer::WriteTable(roomy, Cities(6), Keys(roomy), file, error)) << error;
  TFCityInfo cut;
  cut.LoadFromBytes(file);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("CityInfo_TW.dat size 錯誤")});
  ASSERT_EQ(cut.Count, 5u);
  BuildCityScenes(cut);
  EXPECT_EQ(CityScenes[5].CityName, "City5");
  EXPECT_EQ(CityScenes[5].WarScene, 47105u);

  // Three records: no city.
  TFCityInfo empty;
  empty.LoadFromBytes(WriteFile(table_rows::kCityInfo, {}));
  EXPECT_EQ(empty.Count, 0u);
  CityScenes.fill({});
}

}  // namespace
