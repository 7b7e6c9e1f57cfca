/*
 * Checks the station table, the fees it gives and the window in which the player picks a station
 * to travel to. Records are built byte by byte, loaded into the global FStage, and combined with
 * the mission table and the player's finished quests to decide which stations the window lists.
 * Clicking to go either sends a request, caught in sent, or shows a message, caught in boxes.
 * Tables and quest bits must be in place before the window is shown.
 */
#include <gtest/gtest.h>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "map/CC_SelectText.h"
#include "map/CC_StageForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/FMark.h"
#include "tables/FStage.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"

namespace {

namespace cs = character_seams;
using tables_test::PutText;
using tables_test::PutU16;
using tables_test::PutU8;

// Fills in the fields used here at their byte positions: id at 0, tier at 2, name at 13 and quest
// at 28. The rest of the record stays zero.
std::string Station(uint16_t id, uint8_t tier, const char* name, uint16_t quest) {
  std::string r(TFStage::kRecordSize, '\0');
  PutU16(r, 0, id);
  PutU8(r, 2, tier);
  PutText(r, 13, name);
  PutU16(r, 28, quest);
  return r;
}

class StageTest : public tables_test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    Player = std::make_unique<TPlayer>();
    FConnect = std::make_unique<TFConnect>();
    SendGate = 1;
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "/" + std::to_string(ms));
    };
  }
  void TearDown() override {
    CC_StageForm.reset();
    FStage.reset();
    FMark.reset();
    // The message hook captures this fixture, so it has to go before the fixture does.
    cs::HudHooks = {};
    SendGate = 0;
    FConnect.reset();
    Player.reset();
    TablesTest::TearDown();
  }
  // Missions 10001..10000 + count in the mission table.
  static void LoadMissions(uint16_t count) {
    std::vector<std::string> marks;
    for (uint16_t i = 1; i <= count; ++i) marks.push_back(tables_test::Record(table_rows::kMark, 10000 + i));
    FMark = std::make_unique<TFMark>();
    FMark->LoadFromBytes(tables_test::WriteFile(table_rows::kMark, marks));
  }
  static void LoadStations(const std::vector<std::string>& stations) {
    FStage = std::make_unique<TFStage>();
    FStage->LoadFromBytes(tables_test::WriteFile(table_rows::kStage, stations));
  }
  static void Done(uint16_t quest) {
    // Quest 10001 is bit 0 of byte 0. Quest 10018 gives bit 17, which is bit 1 of byte 2.
    const int bit = quest - 10001;
    Player->QuestDoneBits[size_t(bit / 8)] |= uint8_t(1 << (bit % 8));
  }
  static TCC_StageForm& Window(uint16_t current) {
    CC_StageForm = std::make_unique<TCC_StageForm>();
    // The station is set before the window is shown, because the list leaves it out and its fees
    // start from it. The returned reference holds until the next call replaces the window or
    // TearDown frees it.
    CC_StageForm->SetCurrentStation(current);
    CC_StageForm->Show();
    return *CC_StageForm;
  }

  std::vector<std::string> sent, boxes;
};

TEST_F(StageTest, TheTableGivesFeesQuestsAndRecords) {
  LoadStations({Station(2, 2, "A", 10001), Station(5, 5, "B", 10002), Station(10, 2, "C", 10003),
                Station(9, 7, "D", 10002)});
  EXPECT_EQ(FStage->Count, 4u);
  // The expected fees fit 500 plus 100 for each tier between the stations, in either direction:
  // tiers 2 and 5 are three apart, so 800.
  EXPECT_EQ(FStage->FeeBetween(2, 5), 800);
  EXPECT_EQ(FStage->FeeBetween(5, 2), 800);
  EXPECT_EQ(FStage->FeeBetween(2, 10), 500) << "the same tier";
  EXPECT_EQ(FStage->FeeBetween(2, 77), 0) << "not in the table";
  // Record numbers count from 1 in file order, which leaves 0 free to mean that the station is not
  // there.
  EXPECT_EQ(FStage->RecordOf(10), 3u);
  EXPECT_EQ(FStage->RecordOf(9), 4u) << "\"10\" and \"9\" are distinct keys";
  EXPECT_EQ(FStage->QuestOf(5), 10002);
  EXPECT_EQ(FStage->QuestOf(77), 0);
  EXPECT_EQ(FStage->FindByQuest(10002), 2u) << "the first record";
  // Takes a record number, not a station id: the third record is station 10.
  EXPECT_EQ(FStage->StationName(3), "C");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(StageTest, BadFilesAreReportedAndBounded) {
  FStage = std::make_unique<TFStage>();
  FStage->LoadFromBytes(std::nullopt);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Stage_TW.dat檔不存在")});
  EXPECT_EQ(FStage->Count, 0u);

  // Drops the message about the missing file, so that the next check sees the size error alone.
  dialogs.shown.clear();
  std::vector<std::string> full;
  for (uint16_t i = 1; i <= 100; ++i) full.push_back(Station(i, 1, "S", 10001));
  // Twenty more records before the two key records: more than the table holds.
  std::string file = tables_test::WriteFile(table_rows::kStage, full);
  file.insert(file.size() - 2 * TFStage::kRecordSize, std::string(20 * TFStage::kRecordSize, 'x'));
  FStage->LoadFromBytes(file);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Stage_TW.dat size 錯誤")});
  EXPECT_EQ(FStage->Count, 100u) << "the first 101 records are kept";
  EXPECT_EQ(FStage->RecordOf(100), 100u);
  EXPECT_EQ(FStage->RecordOf(101), 0u);
}

TEST_F(StageTest, TheWindowListsKnownStationsPageByPage) {
  LoadMissions(20);
  std::vector<std::string> stations;
  for (uint16_t i = 1; i <= 20; ++i) stations.push_back(Station(i, uint8_t(i % 4), "S", uint16_t(10000 + i)));
  stations.push_back(Station(21, 1, "Far", 12000));  // its mission is not in the table
  LoadStations(stations);
  // Eighteen of the twenty listed missions are done, which leaves stations 19 and 20 unknown.
  // Station 21 has its quest done too, but stays out for want of a mission record.
  for (uint16_t q = 10001; q <= 10018; ++q) Done(q);
  Done(12000);

  TCC_StageForm& w = Window(1);  // stands at station 1: 17 others are known
  TCC_SelectText& list = *w.StationList;
  ASSERT_EQ(list.LineCount(), 17);
  EXPECT_EQ(list.VisibleRows, 8);
  // 17 lines at 8 rows a page make pages of 8, 8 and 1.
  EXPECT_EQ(list.PageCount(), 3);
  for (int32_t i = 0; i < list.LineCount(); ++i) EXPECT_NE(list.ItemTag(i), 1) << "the current station";
  EXPECT_EQ(list.ItemTag(16), 18);
  // The first line is station 2 of tier 2, seen from station 1 of tier 1: one tier apart costs
  // 600.
  EXPECT_EQ(list.GetLine(0), " S" + std::string(20, ' ') + "600") << "tiers 1 and 2";
  w.PageClicked(-1);
  EXPECT_EQ(list.Page, 1);
  w.PageClicked(1);
  w.PageClicked(1);
  w.PageClicked(1);
  EXPECT_EQ(list.Page, 3) << "no page after the last";
  list.HoverRow = 0;
  EXPECT_EQ(list.PagedIndex(), 16);
  list.HoverRow = 1;
  EXPECT_EQ(list.PagedIndex(), -1) << "below the last row";
}

TEST_F(StageTest, GoSendsTheChosenStationWhenThePlayerCanPay) {
  LoadMissions(3);
  LoadStations({Station(1, 2, "A", 10001), Station(2, 5, "B", 10002), Station(3, 2, "C", 10003)});
  Done(10002);
  Done(10003);
  TCC_StageForm& w = Window(1);
  ASSERT_EQ(w.StationList->LineCount(), 2);
  w.StationList->SelectItem(0);  // station 2: 800

  // One short of the fee of 800. Further down exactly 800 is enough.
  Player->Gold = 799;
  w.GoClicked();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(boxes, std::vector<std::string>{B5("金錢不足") + "/2000"});

  w.StationList->SelectedItem = -1;  // nothing chosen: no tag
  Player->Gold = 800;
  w.GoClicked();
  EXPECT_TRUE(sent.empty());

  w.StationList->SelectItem(0);
  w.GoClicked();
  ASSERT_EQ(sent.size(), 1u);
  // The length 4 is given because the text ends in a zero byte, which would otherwise be cut off.
  // Bytes three and four are station id 2, low byte first.
  EXPECT_EQ(sent[0].substr(0, 4), std::string("\x17\x57\x02\x00", 4));
  EXPECT_FALSE(w.Visible);
}

}  // namespace
