/*
 * Gives TFuncsManage hand-built payloads for the flag block (sub-code 15), the mark switches (16)
 * and the map switches (17). Results are read through its getters or through the callbacks in
 * Windows, which the tests fill with recorders. A payload of the wrong length makes it fall back
 * to defaults or an empty list without calling those callbacks. The door tests also load a table
 * into the global FMapSw, where the doors of a switched-off map are looked up, and the last test
 * goes through TDispatcher and the global FuncsManage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "army/JD_GPSCityScoreForm.h"
#include "map/se_MapFrame.h"
#include "net/Dispatcher.h"
#include "net/ReplySeams.h"
#include "shell/FuncsManage.h"
#include "shell/FuncsWiring.h"
#include "tables/FMapSw.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/Se_FixedButton.h"

using namespace tables_test;

namespace {

// Payload after the family byte: sub-code, then the 51 flag bytes.
std::string FlagBlock(std::vector<std::pair<size_t, uint8_t>> set = {}) {
  std::string p(52, '\0');
  p[0] = 15;
  // A later pair overwrites an earlier one for the same byte, which the window-order test uses to
  // switch off bytes 3 and 49 again.
  for (const auto& [byte, value] : set) p[byte + 1] = static_cast<char>(value);
  return p;
}

std::string Switches(uint8_t sub, const std::vector<std::pair<uint16_t, uint8_t>>& entries) {
  std::string p(1, static_cast<char>(sub));
  // An entry takes three bytes: the key low byte first, then the state. Key 300 is 0x012C and goes
  // out as 2C 01.
  for (const auto& [key, state] : entries) {
    p.push_back(static_cast<char>(key));
    p.push_back(static_cast<char>(key >> 8));
    p.push_back(static_cast<char>(state));
  }
  return p;
}

TEST(FuncsManage, DefaultsBeforeTheServerSpeaks) {
  TFuncsManage f;
  for (size_t b = 0; b < TFuncsManage::kFlagBytes; ++b) {
    // Bytes 33 to 36 hold two 16-bit numbers with defaults of their own, checked below as 300 and
    // 30.
    if (b >= 33 && b <= 36) continue;
    EXPECT_EQ(f.Flag(b), b >= 1 && b <= 19 ? 1 : 0) << "byte " << b;
  }
  EXPECT_EQ(f.FlagWord(33), 300);
  EXPECT_EQ(f.MinTradeLevel(), 30);
  EXPECT_EQ(f.MarkSwitchOn(7), 1);
  EXPECT_EQ(f.MapSwitchOn(7), 1);
  EXPECT_FALSE(f.IsDoorSwitchedOff(0, 0));
  EXPECT_TRUE(f.IsDoorAvailable(1, 2));
}

TEST(FuncsManage, FlagBlockOfTheWrongLengthOnlyRestoresTheDefaults) {
  for (size_t extra : {size_t{0}, size_t{2}}) {  // 50 and 52 bytes after the sub-code
    SCOPED_TRACE(extra);
    TFuncsManage f;
    int applied = 0;
    f.Windows.ApplyByte[5] = [&](bool) { ++applied; };
    // A valid block comes first, so that the bad one has changed values to restore: byte 5 off,
    // byte 25 on, trade level 45.
    f.SetFlags(FlagBlock({{5, 0}, {25, 1}, {35, 45}}));
    ASSERT_EQ(applied, 1);
    ASSERT_EQ(f.MinTradeLevel(), 45);

    std::string bad = FlagBlock({{5, 0}, {25, 0}});
    // The block is 52 bytes with its sub-code, so 51 is one flag short and 53 one too many.
    bad.resize(extra == 0 ? 51 : 53);
    f.SetFlags(bad);
    EXPECT_EQ(applied, 1);     // windows untouched
    EXPECT_EQ(f.Flag(5), 1);   // default back
    EXPECT_EQ(f.Flag(25), 1);  // not a reset byte: keeps the last block
    EXPECT_EQ(f.MinTradeLevel(), 30);
  }
}

TEST(FuncsManage, ZeroNumbersReadAsTheirDefaults) {
  TFuncsManage f;
  // Bytes 33 to 36 stay zero here and read as their defaults, while 0x10 and 0x27, low byte first,
  // make 0x2710 = 10000.
  f.SetFlags(FlagBlock({{37, 0x10}, {38, 0x27}}));
  EXPECT_EQ(f.MinTradeLevel(), 30);
  EXPECT_EQ(f.FlagWord(33), 300);
  EXPECT_EQ(f.FlagLong(37), 10000u);
  // 0x2C in byte 35 and 1 in byte 36 make 44 + 256 = 300, so both bytes of the trade level are
  // read.
  f.SetFlags(FlagBlock({{33, 5}, {35, 0x2C}, {36, 1}}));
  EXPECT_EQ(f.FlagWord(33), 5);
  EXPECT_EQ(f.MinTradeLevel(), 300);
}

TEST(FuncsManage, AppliesTheWindowsInOrderAfterTheMall) {
  TFuncsManage f;
  std::vector<int> calls;
  // Each call is noted as the byte's number, negative when it was switched off; 100 stands for the
  // mall layout.
  for (int b = 0; b < 51; ++b)
    f.Windows.ApplyByte[b] = [&calls, b](bool on) { calls.push_back(on ? b : -b); };
  f.Windows.ApplyMallLayout = [&](const TMallLayout&) { calls.push_back(100); };
  std::vector<TStatusLayout> status;
  f.Windows.ApplyStatusLayout = [&](const TStatusLayout& s) { status.push_back(s); };

  std::vector<std::pair<size_t, uint8_t>> on;
  for (size_t b = 1; b <= 50; ++b) on.push_back({b, 1});
  on.push_back({3, 0});
  on.push_back({49, 0});
  f.SetFlags(FlagBlock(on));
  // The mall comes first, and the bytes follow in their own order and not by number: 10 comes
  // after 14, and 49 after 50. Bytes such as 4 and 12 are on in the block too, but get no call.
  EXPECT_EQ(calls, (std::vector<int>{100, 1,  2,  -3, 5,  6,  7,  8,  9,  11, 14, 10,
                                     15,  17, 23, 24, 25, 29, 30, 31, 32, 50, -49}));
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].Buttons[0].Y, 182);  // titles on

  // With byte 25 off the first button moves from 182 up to 170. The last two buttons share the
  // position 142.
  f.SetFlags(FlagBlock({{25, 0}}));
  ASSERT_EQ(status.size(), 2u);
  const std::vector<std::pair<std::string, int>> off = {
      {"btn_Skill", 170}, {"btn_Equip", 198}, {"btn_Couple", 142}, {"Btn_NpcUpgrade2", 142}};
  for (size_t i = 0; i < off.size(); ++i) {
    EXPECT_EQ(status[1].Buttons[i].Button, off[i].first);
    EXPECT_EQ(status[1].Buttons[i].X, 275);
    EXPECT_EQ(status[1].Buttons[i].Y, off[i].second);
  }
}

TEST(FuncsManage, TheTerritorySwitchTakesTheMinimapsCityPanelAndTheOverviewWindows) {
  TFuncsManage f;
  // This puts the real callbacks in, so calling ApplyByte[24] below acts on the windows without a
  // flag block being sent.
  WireFeatureSwitches(f);
  se_MapFrame = std::make_unique<Tse_MapFrame>();
  JD_GPSCityScoreForm = std::make_unique<TJD_GPSCityScoreForm>();
  se_MapFrame->Visible = true;
  se_MapFrame->TerritoryView = true;
  JD_GPSCityScoreForm->Visible = true;
  f.Windows.ApplyByte[24](false);
  EXPECT_FALSE(se_MapFrame->TerritoryView);
  EXPECT_FALSE(se_MapFrame->TerritoryButton->Visible);
  EXPECT_FALSE(JD_GPSCityScoreForm->Visible);
  f.Windows.ApplyByte[24](true);
  EXPECT_TRUE(se_MapFrame->TerritoryButton->Visible);
  // Both windows are globals and are released here, so later tests do not find them.
  JD_GPSCityScoreForm.reset();
  se_MapFrame.reset();
}

TEST(FuncsManage, MarkSwitches) {
  TFuncsManage f;
  int changed = 0;
  f.Windows.MarkSwitchesChanged = [&] { ++changed; };
  // Key 300 needs both key bytes, and its state 2 must come back as 2, not reduced to 1.
  f.SetMarkSwitches(Switches(16, {{7, 0}, {9, 0}, {9, 1}, {300, 2}}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(f.MarkSwitchOn(7), 0);
  EXPECT_EQ(f.MarkSwitchOn(8), 1);
  EXPECT_EQ(f.MarkSwitchOn(9), 0);  // the first entry wins
  EXPECT_EQ(f.MarkSwitchOn(300), 2);

  // Four bytes after the sub-code are not a whole number of three-byte entries, so the list is
  // emptied and every mark reads as on again, without a change call.
  std::string four = Switches(16, {{7, 0}});
  four.push_back('\0');
  f.SetMarkSwitches(four);
  EXPECT_TRUE(f.MarkSwitches.empty());
  EXPECT_EQ(f.MarkSwitchOn(7), 1);
  EXPECT_EQ(changed, 1);

  // 256 entries: a one-byte count would read none of them.
  std::vector<std::pair<uint16_t, uint8_t>> many;
  for (uint16_t k = 1; k <= 256; ++k) many.push_back({k, 0});
  f.SetMarkSwitches(Switches(16, many));
  EXPECT_EQ(f.MarkSwitchOn(256), 0);
}

class FuncsManageDoors : public TablesTest {
 protected:
  static std::string MapRecord(uint16_t map, const std::vector<std::pair<uint16_t, uint8_t>>& doors) {
    std::string r = Record(table_rows::kMapSw, map);
    for (size_t i = 0; i < doors.size(); ++i) {
      // Doors lie three bytes apart from offset 20, a 16-bit number and then one byte: the first
      // at 20 and 22, the second at 23 and 25.
      PutU16(r, 20 + 3 * i, doors[i].first);
      PutU8(r, 22 + 3 * i, doors[i].second);
    }
    return r;
  }
  void Load(const std::vector<std::string>& records) {
    FMapSw = std::make_unique<TFMapSw>();
    FMapSw->LoadFromBytes(WriteFile(table_rows::kMapSw, records));
  }
  void TearDown() override {
    FMapSw.reset();
    TablesTest::TearDown();
  }
};

TEST_F(FuncsManageDoors, OffSwitchesCloseTheDoorsOfTheirOwnMap) {
  // The server lists 77 first while the table holds 88 first: doors come from 77's record.
  Load({MapRecord(88, {{400, 3}}), MapRecord(77, {{300, 1}, {301, 2}})});
  TFuncsManage f;
  int changed = 0;
  f.Windows.MapSwitchesChanged = [&] { ++changed; };
  // The list mixes a map that is off, one that is on, one the table does not hold, and key 0.
  f.SetMapSwitches(Switches(17, {{77, 0}, {88, 1}, {55, 0}, {0, 0}}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(f.ClosedDoors, (std::vector<TFuncsManage::TDoor>{{300, 1}, {301, 2}}));
  EXPECT_TRUE(f.IsDoorSwitchedOff(301, 2));
  EXPECT_FALSE(f.IsDoorSwitchedOff(400, 3));  // switched on
  EXPECT_EQ(f.MapSwitchOn(0), 1);             // listed off, still on
  EXPECT_EQ(f.MapSwitchOn(77), 0);
  EXPECT_EQ(f.MapSwitchOn(55), 0);  // unknown to the table: off, but no doors

  // The extra byte breaks the three-byte grid, which must drop the closed doors together with the
  // switches, or doors would stay shut with no switch behind them.
  f.SetMapSwitches(Switches(17, {{77, 0}}) + "x");
  EXPECT_TRUE(f.MapSwitches.empty());
  EXPECT_TRUE(f.ClosedDoors.empty());
}

TEST_F(FuncsManageDoors, KeepsEveryClosedDoorBeyondFifty) {
  std::vector<std::string> maps;
  std::vector<std::pair<uint16_t, uint8_t>> off;
  for (uint16_t m = 1; m <= 12; ++m) {
    std::vector<std::pair<uint16_t, uint8_t>> doors;
    // Twelve maps with five doors each give 60, and the last door of the last map, (1012, 5), must
    // be among them.
    for (uint8_t d = 1; d <= 5; ++d) doors.push_back({static_cast<uint16_t>(1000 + m), d});
    maps.push_back(MapRecord(m, doors));
    off.push_back({m, 0});
  }
  Load(maps);
  TFuncsManage f;
  f.SetMapSwitches(Switches(17, off));
  EXPECT_EQ(f.ClosedDoors.size(), 60u);
  EXPECT_TRUE(f.IsDoorSwitchedOff(1012, 5));
}

TEST(FuncsManage, MallLayout) {
  struct Case {
    const char* name;
    uint8_t mall, tab6;
    int noGoodsTab;
    std::vector<std::tuple<int, int, int>> shown;  // tab, x, y
  };
  // Tabs are placed from right to left, 76 apart: 13 down to 7 at y 68 starting from x 780, and 6
  // down to 1 at y 36 starting from 704. A hidden tab leaves no gap: without tab 10, tab 9 moves
  // from 552 to 628, and without tab 6, tab 5 takes 704.
  const std::vector<Case> cases = {
      {"mall off, tab 6 on", 0, 1, 0, {}},
      {"tab 6 off",
       1,
       0,
       0,
       {{13, 780, 68},
        {11, 704, 68},
        {10, 628, 68},
        {9, 552, 68},
        {8, 476, 68},
        {7, 400, 68},
        {5, 704, 36},
        {4, 628, 36},
        {3, 552, 36},
        {2, 476, 36},
        {1, 400, 36}}},
      {"tab 6 on, tab 10 without goods",
       1,
       1,
       10,
       {{13, 780, 68},
        {11, 704, 68},
        {9, 628, 68},
        {8, 552, 68},
        {7, 476, 68},
        {6, 704, 36},
        {5, 628, 36},
        {4, 552, 36},
        {3, 476, 36},
        {2, 400, 36},
        {1, 324, 36}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFuncsManage f;
    f.Windows.MallTabHasGoods = [&](int tab) { return tab != c.noGoodsTab; };
    // Cell 2 answers 0, which means no goods; the other cells give a number that is not zero.
    f.Windows.MallCellGoods = [](int cell) { return cell == 2 ? 0u : 500u + cell; };
    TMallLayout got;
    f.Windows.ApplyMallLayout = [&](const TMallLayout& l) { got = l; };
    // Byte 13 switches the whole mall and byte 26 its tab 6.
    f.SetFlags(FlagBlock({{13, c.mall}, {26, c.tab6}}));

    std::vector<std::tuple<int, int, int>> shown;
    // Counting down gives the tabs in the order in which the cases list them.
    for (int tab = 13; tab >= 1; --tab)
      if (got.Tabs[tab].Visible) shown.emplace_back(tab, got.Tabs[tab].X, got.Tabs[tab].Y);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(got.ArrowsVisible, c.mall != 0);
    EXPECT_EQ(got.SelectedTab, c.mall ? 1 : 0);
    using Cell = TMallLayout::Cell;
    EXPECT_EQ(got.Cells[1], c.mall ? Cell::Show : Cell::Hide);
    EXPECT_EQ(got.Cells[2], c.mall ? Cell::Keep : Cell::Hide);  // an empty cell keeps its state
  }
  // Without goods-sale data no tab shows and nothing is selected.
  TFuncsManage f;
  // No callbacks are set on this object, so the layout must also cope with an empty
  // MallTabHasGoods.
  EXPECT_EQ(f.MallLayout().SelectedTab, 0);
}

TEST(FuncsManage, DispatcherRoutesAndTheLoginReset) {
  reply_seams::ResetAll();
  FuncsManage = std::make_unique<TFuncsManage>();
  int resets = 0;
  // The counter is set before WireFuncsManage, whose own reset must still call it. Set afterwards,
  // it would replace the wired reset and the switches would keep their values.
  reply_seams::Shell.ResetClientToLogin = [&](int) { ++resets; };
  TDispatcher routes;
  WireFuncsManage(routes);

  routes.Dispatch(1, FlagBlock({{5, 0}, {25, 1}}));
  routes.Dispatch(1, Switches(16, {{7, 0}}));
  routes.Dispatch(1, Switches(17, {{8, 0}}));
  // No message ended in the sink, so all three sub-codes have a route.
  EXPECT_EQ(routes.SinkCalls(), 0u);
  EXPECT_EQ(FuncsManage->Flag(5), 0);
  EXPECT_EQ(FuncsManage->Flag(25), 1);
  EXPECT_EQ(FuncsManage->MarkSwitchOn(7), 0);
  EXPECT_EQ(FuncsManage->MapSwitchOn(8), 0);

  reply_seams::Shell.ResetClientToLogin(0);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(FuncsManage->Flag(5), 1);
  EXPECT_EQ(FuncsManage->Flag(25), 1);  // only the reset bytes
  EXPECT_EQ(FuncsManage->MarkSwitchOn(7), 1);
  EXPECT_EQ(FuncsManage->MapSwitchOn(8), 1);

  FuncsManage.reset();
  // The reset hook still leads to a lambda that refers to the local counter, so it must be gone
  // before this function returns.
  reply_seams::ResetAll();
}

}  // namespace
