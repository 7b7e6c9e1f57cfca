// The stage challenge's three files as the table packer writes them from their readable form,
// read back by the stage tables.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Big5Text.h"
#include "tablepack/TablePack.h"
#include "tables/StageDataManager.h"

namespace {

// Packs one JSON source and returns the file bytes. The JSON gives no path, so comparing it checks
// what the packer worked out from the table name. Both checks are non-fatal: after a failure the
// caller still loads whatever bytes there are.
std::string Pack(const std::string& Json, const char* Path) {
  tablepack::PackedTable packed;
  std::string error;
  EXPECT_TRUE(tablepack::PackJson(Json, packed, error)) << error;
  EXPECT_EQ(packed.path, Path);
  return packed.bytes;
}

TEST(StageTables, PackedFilesReadBackWithTheirTextsInBig5) {
  TStageDataManager m;
  m.LoadActs(Pack(R"({"table": "StageActInfo", "records": [{"id": 3, "tab": 2, "name": "異象", "picture1": 11,
                      "picture2": 12, "start": [2026, 1, 2, 3, 4], "end": [2026, 5, 6, 7, 8]}]})",
                  "Data\\StageActInfo_C.dat"));
  m.LoadStages(Pack(R"({"table": "StageInfo", "records": [{"act": 3, "stage": 101, "kind": 2, "name": "黃巾",
                        "repeatLimit": 3, "counter": 2, "refreshDays": 129, "minLevel": 100, "jobLimit": 1,
                        "prerequisite": 9, "ticket": 700, "ticketCount": 2, "rounds": 30, "groups": [1, 2, 3],
                        "firstAward": 4, "firstClear": 5, "firstClaimed": 6, "repeatAward": 7, "repeatA": 8,
                        "repeatB": 10}]})",
                    "Data\\StageInfo_C.dat"));
  m.LoadGroups(
      Pack(R"({"table": "NpcLimitGroup", "records": [{"id": 1, "name": "蜀國", "members": [8, 9]}]})",
           "Data\\NpcLimitGroup_C.dat"));
  const TStageActInfo* a = m.FindAct(3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Tab, 2);
  EXPECT_EQ(a->Name, B5("異象"));
  EXPECT_EQ(a->EndYear, 2026);
  EXPECT_EQ(a->EndMinute, 8);
  // The JSON gives only date parts, so this checks that the combined times keep their order: month
  // 1 must come before month 5 of the same year.
  EXPECT_LT(a->StartTime, a->EndTime);
  const TStageData* s = m.FindStage(101);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Name, B5("黃巾"));
  // 129 is above 127, so a read as a signed byte would show up here as a negative number.
  EXPECT_EQ(s->RefreshDays, 129);
  EXPECT_EQ(s->TicketItem, 700);
  // Index 2 is the third of the groups 1, 2, 3, as the array counts from 0.
  EXPECT_EQ(s->GeneralGroups[2], 3);
  EXPECT_EQ(s->RepeatFlagB, 10);
  ASSERT_NE(m.FindGeneralGroup(1), nullptr);
  EXPECT_EQ(m.FindGeneralGroup(1)->Members[1], 9);
  EXPECT_EQ(StageKindColour(s->Kind), 0x008080u);
}

}  // namespace
