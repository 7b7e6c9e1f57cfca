// The PK board, the attribute reset and the teleport scroll: what their messages fill, the
// refusals, and the requests they send.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/MR_AttrRegressForm.h"
#include "hud/MR_FlyScrollSForm.h"
#include "hud/MR_PKBoardDataForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/WidgetFixture.h"
#include "widgets/WidgetHooks.h"

namespace {

// Feeds three forms hand-built byte messages and compares what they store, say and send. The
// fixture replaces the send queue and the short-message hook with lambdas that append to sent and
// boxes, so a form's output can be read back as text in the order it came. Payloads are kept as
// spaced hex pairs, short messages as the text, a comma and the duration. Tests that need a table
// build it from records in memory and put it in the global the form reads.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

class SmallFormsTest : public widgets_test::WidgetTest {
 protected:
  // The base fixture is set up first; the player and the connection are globals and must exist
  // before a test builds its form.
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(Hex(p)); };
    SendGate = 1;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
  }
  void TearDown() override {
    FSceneSet.reset();
    FConnect.reset();
    SendGate = 0;
    Player.reset();
    WidgetTest::TearDown();
  }
  std::vector<std::string> sent, boxes;
};

// A board message of 36/9 with rank 1 named Name (length byte as given) and valued Value.
std::string Board(uint8_t board, uint8_t length, const std::string& name, uint16_t value) {
  // Offsets are counted without the two leading bytes. The name has room from 13 to 26, and the
  // value follows at 27 and 28, low byte first: 512 is stored as 00 02.
  std::string bytes(TMR_PKBoardDataForm::kBoardBytes, '\0');
  bytes[12] = char(length);
  // The name goes in before the value on purpose. A name of 20 characters runs from 13 to 32, and
  // the value then overwrites 27 and 28, so the rank keeps a valid value behind an overlong name.
  bytes.replace(13, name.size(), name);
  bytes[27] = char(value & 0xFF);
  bytes[28] = char(value >> 8);
  // The braces matter: with parentheses the string would be nine copies of the board byte.
  return std::string{char(9), char(board)} + bytes;
}

TEST_F(SmallFormsTest, PkBoardLinesNameEveryRank) {
  TMR_PKBoardDataForm w;
  w.ReceiveBoard(Board(1, 3, "Amy", 512));
  ASSERT_EQ(w.List->LineCount(), 20);
  EXPECT_EQ(w.List->Lines[0], "   1        512              Amy ");
  // A rank with an empty name gets a placeholder and value 0. Names are right-aligned in 16 bytes,
  // and the two Big5 characters take 4 of them, hence the padding of 16 - 4.
  EXPECT_EQ(w.List->Lines[1], "   2          0 " + std::string(16 - 4, ' ') + B5("佚名") + " ");
  // A length above 14 counts as 14: the name stays inside its entry.
  w.ReceiveBoard(Board(1, 200, std::string(20, 'x'), 1));
  EXPECT_EQ(w.List->Lines[0], "   1          1   " + std::string(14, 'x') + " ");
}

TEST_F(SmallFormsTest, PkBoardKeepsItsDataOnOtherBoardsAndShortMessages) {
  TMR_PKBoardDataForm w;
  w.ReceiveBoard(Board(1, 3, "Amy", 5));
  w.ReceiveBoard(Board(3, 3, "Bob", 6));
  // Rank 1 lies wholly inside the first 100 bytes, so a form that took what it could from a short
  // message would show Cid here.
  w.ReceiveBoard(Board(1, 3, "Cid", 7).substr(0, 100));
  EXPECT_EQ(w.List->Lines[0], "   1          5              Amy ");
  EXPECT_TRUE(Memo1.Contains("36/9"));
  // Board 2 arrives while the first tab is active and is shown only after the switch: each board
  // is kept separately, and tab 1 shows board 2.
  w.ReceiveBoard(Board(2, 3, "Bob", 6));
  w.SelectTab(1);
  EXPECT_EQ(w.List->Lines[0], "   1          6              Bob ");
  // The active tab again does not refill the list.
  w.List->AddLine("mark");
  // The added line is the 21st; a refill would bring the count back to 20.
  w.SelectTab(1);
  EXPECT_EQ(w.List->LineCount(), 21);
}

TEST_F(SmallFormsTest, AttributeResetTakesBackWithinItsLimits) {
  Player->SixAttrs = {10, 12, 5, 5, 5, 5};  // Intelligence, Strength, Spirit, Agility, Constitution, Energy
  Player->Name = "Reset";
  TMR_AttrRegressForm w;
  // Two points, reset value 0x0102, initial values 10, 10, 5, 5, 5, 5.
  w.OpenForPlayer(std::string("\x01\x02\x02\x01\x0A\x0A\x05\x05\x05\x05", 10));
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.Preview->GetName(), Player->Name);
  w.Confirm();
  // The argument is a button number, not an index into SixAttrs: button 1 is Strength and button 2
  // Intelligence, whereas the array starts with Intelligence.
  w.TakeBack(2);  // Intelligence is at its initial value
  w.TakeBack(1);  // Strength 12 -> 11
  w.GiveBack(3);  // nothing taken from Constitution
  w.TakeBack(1);  // -> 10
  // Strength now stands at its initial 10 as well, yet the message is the one about points, so the
  // points are checked before the initial value.
  w.TakeBack(1);  // no points left
  EXPECT_EQ(w.Reductions[1], 2);
  EXPECT_EQ(w.PointsLeft, 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("未做任何變更") + ",1000", B5("該數值不可比初始角色數值還低") + ",1000",
                                             B5("該數值不可比目前六圍還高") + ",1000",
                                             B5("可消除點數以分配完") + ",1000"}));
  w.SendChange();
  // After 2A 01 and a zero byte come the reset value 0x0102, low byte first, and six two-byte
  // reductions in SixAttrs order. The amounts taken back are sent, not the resulting attributes:
  // Strength goes out as 02 00.
  EXPECT_EQ(sent, std::vector<std::string>{"2A 01 00 02 01 00 00 02 00 00 00 00 00 00 00 00 00"});
}

TEST_F(SmallFormsTest, OnlyATopGradeGeneralOpensTheReset) {
  TMR_AttrRegressForm w;
  // The explicit length keeps the zero bytes, at which a plain literal would end. Bytes 1 and 2
  // name general 8, whom this player was not given.
  w.OpenForGeneral(std::string("\x04\x08\x00\x03\x00\x00", 6));
  EXPECT_FALSE(w.Visible);
  w.OpenForPlayer(std::string("\x01\x02", 2));
  EXPECT_FALSE(w.Visible);
  EXPECT_TRUE(Memo1.Contains("42/1"));
}

TEST_F(SmallFormsTest, ATopGradeGeneralResetsFromHisNpcRecord) {
  constexpr uint16_t kNpc = 3001;
  std::string record = tables_test::Record(table_rows::kNpc, kNpc);
  // Constitution at 59, Energy at 61, then Intelligence, Strength, Spirit, Agility from 63.
  const uint16_t stored[6] = {7, 8, 9, 10, 11, 12};
  // The record starts with Constitution and Energy, the form with Intelligence, so 7 to 12 as
  // stored must come out as 9, 10, 11, 12, 7, 8.
  for (size_t i = 0; i < 6; ++i) tables_test::PutU16(record, 59 + 2 * i, stored[i]);
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {record}));
  TFollowNpc& g = *Player->General(2);
  g.Id = kNpc;
  g.NpcNo = kNpc;
  g.Present = 1;
  g.Talent = 4;
  g.GeneralState = 1;
  g.Name = "Guan";
  TMR_AttrRegressForm w;
  // B9 0B is 3001, low byte first; then come 3 points and the reset value 5.
  w.OpenForGeneral(std::string("\x04\xB9\x0B\x03\x05\x00", 6));
  // The table is dropped before the first ASSERT, which would leave the test early and let the
  // global reach the next one. The form must have copied the initial values by now.
  FNpc.reset();
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.GeneralSlot, 2);
  EXPECT_EQ(w.InitialValues, (std::array<uint16_t, 6>{9, 10, 11, 12, 7, 8}));
  EXPECT_EQ(w.PointsLeft, 3);
  EXPECT_EQ(w.ResetValue, 5);
  EXPECT_EQ(w.Preview->GetName(), "Guan");
  // Name colours by class; classes beyond 2 and the player share one.
  const std::pair<int, uint32_t> colours[] = {{0, 0x6666FF}, {1, 0x00FFE0}, {2, 0xFF7BFF}, {3, 16185078}};
  for (const auto& [cls, colour] : colours) {
    g.GeneralState = uint8_t(cls);
    EXPECT_EQ(TMR_AttrRegressForm::NameColour(&g), colour) << cls;
  }
  EXPECT_EQ(TMR_AttrRegressForm::NameColour(nullptr), 16185078u);
}

TEST_F(SmallFormsTest, TeleportPointsSkipIndexesOutsideOneToThree) {
  TMR_FlyScrollSForm w;
  auto record = [](uint8_t index, uint16_t scene) {
    return std::string{char(index), char(scene & 0xFF), char(scene >> 8), 10, 0, 20, 0};
  };
  // The records with index 0 and 4 are skipped without ending the scan, since the one between them
  // is stored. The last one is cut to 5 of its 7 bytes: its index and scene are complete, but
  // nothing of it may be stored.
  w.ReceivePoints(std::string{char(117), 4} + record(0, 1001) + record(2, 1002) + record(4, 1003) +
                  record(3, 1004).substr(0, 5));
  EXPECT_EQ(w.Points[1].Scene, 0);
  EXPECT_EQ(w.Points[2].Scene, 1002);
  EXPECT_EQ(w.Points[2].Y, 20);
  EXPECT_EQ(w.Points[3].Scene, 0);
  EXPECT_TRUE(Memo1.Contains("23/117"));
}

TEST_F(SmallFormsTest, TeleportRefusesEmptyPointsAndForbiddenScenes) {
  FSceneSet = std::make_unique<TFSceneSet>();
  std::string open = tables_test::Record(table_rows::kSceneSet, 1001);
  tables_test::PutU16(open, 34, 1001);
  std::string closed = tables_test::Record(table_rows::kSceneSet, 1002);
  tables_test::PutU16(closed, 34, 1002);
  // Ids aside, this byte is the only difference between the two records, and it is what makes
  // scene 1002 refuse.
  closed[43] = 4;
  FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, {open, closed}));
  TMR_FlyScrollSForm w;
  w.ScrollSlot = 6;
  Player->SceneNumber = 1001;
  w.SelectPoint(2);
  w.Fly();
  w.SaveHere();
  Player->SceneNumber = 1002;
  w.Fly();
  w.SaveHere();
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("尚未儲存紀錄點") + ",2000", B5("此場景不可使用") + ",2000",
                                             B5("此場景不可使用") + ",2000"}));
  // Four calls give three refusals, so the one payload is that of SaveHere in scene 1001. Its
  // third byte is the scroll's slot, 6.
  EXPECT_EQ(sent, std::vector<std::string>{"17 49 06 02 02"});
}

}  // namespace
