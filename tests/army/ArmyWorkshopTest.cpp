// The army workshop (research, conscription, take-out) with its timed bar and answers, and the
// resource purchase window.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "ChatLines.h"
#include "army/ArmyWorkshopReplies.h"
#include "army/CC_OrgMake.h"
#include "army/CC_OrgPanel.h"
#include "army/CC_OrgTakeOut.h"
#include "army/JD_BuyOrgReSrcForm.h"
#include "items/ThingManage.h"
#include "net/EventReplySeams.h"
#include "tables/FItem.h"
#include "tables/TableRows.h"
#include "tables/TableWriter.h"
#include "text/DrawFont.h"
#include "widgets/CC_TimeBar.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_ScrollButton.h"

using namespace army_test;

namespace {

// Weapon and troop items 21957..21974 stacking to 10.
std::unique_ptr<TFItem> WorkshopItems() {
  std::vector<std::string> records;
  for (uint16_t id = 21957; id <= 21974; ++id) {
    // The record starts zeroed, and just the id and two single bytes are filled in. The id goes in
    // low byte first, so 21957 (0x55C5) is stored as C5 55.
    std::string record(table_rows::kItem.recordSize, '\0');
    record[table_rows::kItem.idOffset] = char(id & 0xFF);
    record[table_rows::kItem.idOffset + 1] = char(id >> 8);
    record[21] = 38;
    // This is the stack size of 10 that the take-out test relies on: 25 weapons then need three
    // slots.
    record[122] = 10;
    records.push_back(record);
  }
  std::string file, error;
  auto table = std::make_unique<TFItem>();
  // The table is written to a string and loaded from those bytes, so no file on disk is needed. If
  // writing fails, the returned table has loaded nothing.
  if (table_writer::WriteTable(table_rows::kItem, records,
                               table_writer::MakeKeyArea(table_rows::kItem.recordSize, 7), file, error))
    table->LoadFromBytes(file);
  return table;
}

// Fixture for the workshop and purchase windows. SetUp builds the global tables and managers and
// an army that can afford the work; the windows are created when a test first asks for them and
// live in the same globals the answer handlers use. That is how a call such as OnWorkshopDone,
// which gets just the payload, reaches the window under test.
class Workshop : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    FItem = WorkshopItems();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    ThingManage = std::make_unique<TThingManage>();
    clock.SetTickCount(5000);  // a bar starts on a tick count above 0
    // Counts how often the Done flag is switched on. The lambda captures the fixture, so TearDown
    // has to empty the seam before the fixture goes.
    event_seams::Event.SetFlag = [this](event_seams::EventFlag flag, bool on) {
      if (flag == event_seams::EventFlag::Done && on) ++stepsDone;
    };
    // Member 100 is the entry whose contribution the contribution test lowers; the 100000 given
    // here lies above both limits checked there.
    Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", 1), MemberRecord(100, "Me", 6, 100000)}));
    Army().OwnDuty = kDutyVice;
    TCY_OrganManage& m = Army();
    // The index is the facility's number and index 0 is a filler. Level 1 of the warehouse gives
    // room for 10 weapons, level 2 for 20.
    m.Facilities = {0, 1, 1, 1, 1, 0, 0};  // warehouse, barracks, drill ground, academy at 1
    // Index 1 is gold and index 2 grain. The amounts are high so that a test has to lower one
    // itself to see a shortage.
    m.Resources = {0, 100000, 100000, 100000, 100000, 100000, 100000};
    // Whatever setting up the army sent must not count in a test that compares the sent messages.
    sent.clear();
  }
  void TearDown() override {
    // The windows go before the managers and the item table, and the base fixture is torn down
    // last, so nothing a window may still use disappears before it.
    CC_OrgMakeWeapon.reset();
    CC_OrgMakeArmy.reset();
    CC_OrgWeaponTakeOut.reset();
    CC_OrgArmyTakeOut.reset();
    JD_BuyOrgReSrcForm.reset();
    ThingManage.reset();
    MsgFlash.reset();
    FItem.reset();
    event_seams::Event = {};
    ArmyTest::TearDown();
  }
  // Returns the newest notice, or "" without one, and empties the whole list. A test that cares
  // how many notices appeared must therefore count them before calling this.
  std::string Notice() {
    const std::string n = MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text;
    MsgFlash->Clear();
    return n;
  }
  TCC_OrgMakeWeapon& Research() {
    if (!CC_OrgMakeWeapon) CC_OrgMakeWeapon = std::make_unique<TCC_OrgMakeWeapon>();
    return *CC_OrgMakeWeapon;
  }
  TCC_OrgMakeArmy& Conscript() {
    if (!CC_OrgMakeArmy) CC_OrgMakeArmy = std::make_unique<TCC_OrgMakeArmy>();
    return *CC_OrgMakeArmy;
  }
  // Rebuilds the list and returns the item ids in panel order. Panels are numbered from 1, and an
  // ItemId of 0 marks an empty panel, which is left out.
  static std::vector<uint16_t> Listed(TCC_OrgMake& w) {
    w.RefreshList();
    std::vector<uint16_t> ids;
    for (int i = 1; i <= TCC_OrgMake::kPanels; ++i)
      if (w.Panels[size_t(i)]->ItemId) ids.push_back(w.Panels[size_t(i)]->ItemId);
    return ids;
  }
  int stepsDone = 0;
};

TEST_F(Workshop, TheAcademyDecidesWhetherWeaponWindowsOpen) {
  // The level is bounded on both sides: 21 is refused with the same text as 0.
  for (uint8_t level : {0, 21}) {
    Army().Facilities[4] = level;
    Research().Show();
    EXPECT_FALSE(Research().Visible) << int(level);
    EXPECT_EQ(Notice(), B5("書院等級不足！"));
    CC_OrgWeaponTakeOut = std::make_unique<TCC_OrgWeaponTakeOut>();
    CC_OrgWeaponTakeOut->Show();
    EXPECT_FALSE(CC_OrgWeaponTakeOut->Visible);
    EXPECT_EQ(Notice(), B5("書院等級不足！"));
  }
  // A refused window must not have asked the server for anything; the request 39/64 goes out once
  // a window really opens.
  EXPECT_TRUE(sent.empty());
  Army().Facilities[4] = 3;  // tier 2
  Research().Show();
  EXPECT_TRUE(Research().Visible);
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x27\x40")});
  // The higher tier adds its weapon behind the first one: level 1 lists 21963 alone, level 3 lists
  // 21963 and then 21957.
  EXPECT_EQ(Listed(Research()), (std::vector<uint16_t>{21963, 21957}));
  EXPECT_EQ(Research().Scroll->Count, 3);
  EXPECT_EQ(Research().SelectedPanel, 1);
}

TEST_F(Workshop, TheInfirmaryAddsTroopRowsWithoutADrillGround) {
  // The infirmary opens the window by itself from level 5 with 21974, and level 10 adds 21973.
  // With a drill ground at 3 its own troops come first, and 21973 is not among the listed panels.
  const struct {
    uint8_t Drill, Infirmary;
    bool Opens;
    std::vector<uint16_t> Items;
  } cases[] = {{0, 4, false, {}},
               {0, 5, true, {21974}},
               {0, 9, true, {21974}},
               {0, 10, true, {21974, 21973}},
               {3, 10, true, {21964, 21967, 21974}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Drill) + " " + std::to_string(c.Infirmary));
    Army().Facilities[3] = c.Drill;
    Army().Facilities[5] = c.Infirmary;
    Conscript().Show();
    EXPECT_EQ(Conscript().Visible, c.Opens);
    EXPECT_EQ(Notice(), c.Opens ? "" : B5("教場等級不足！"));
    // The list is rebuilt for a refused window as well and must then come out empty.
    EXPECT_EQ(Listed(Conscript()), c.Items);
    // Closed again so that the next case's Visible comes from its own Show.
    Conscript().Hide();
  }
}

TEST_F(Workshop, AMemberNeedsContributionToMakeUnits) {
  const struct {
    int32_t Contribution;
    // Weapons need 50000 and troops 20000. At 49999 the weapon is refused while the troop starts;
    // at 19999 both are refused.
    std::string Weapon, Troop;  // the notice; empty: the unit starts
  } cases[] = {{49999, B5("升級需要貢獻度:50000"), ""},
               {19999, B5("升級需要貢獻度:50000"), B5("升級需要貢獻度:20000")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Contribution);
    OrgMembers[size_t(Army().MemberIndexOf(100))].Contribution = c.Contribution;
    Army().OwnDuty = kDutyMember;
    for (TCC_OrgMake* w : {static_cast<TCC_OrgMake*>(&Research()), static_cast<TCC_OrgMake*>(&Conscript())}) {
      w->Show();
      // Show sends a request of its own, so it is dropped here to leave just what StartBatch
      // sends.
      sent.clear();
      w->StartBatch();
      const std::string expected = w == &Research() ? c.Weapon : c.Troop;
      EXPECT_EQ(Notice(), expected);
      EXPECT_EQ(w->UnitRunning, expected.empty());
      EXPECT_EQ(sent.empty(), !expected.empty());
      // Hiding also cancels a unit that was started, so the next case finds the window idle.
      w->Hide();
    }
  }
}

TEST_F(Workshop, TheMaximumTakesTheScarcestResourceAndTheFreeStock) {
  TCY_OrganManage& m = Army();
  m.Resources = {0, 10000, 3000, 5000, 15000, 2000, 2000};  // kind 1: grain for 3, the rest for 10
  m.Weapons[1] = 8;                                         // of 10
  Research().Show();
  sent.clear();
  Research().MakeMax();
  // The resources would pay for 3 and the stock has room for 10 - 8 = 2, so the smaller number
  // wins.
  EXPECT_EQ(Research().UnitCount, 2);
  // Remaining leaves out the unit in work: of 2, one runs and one waits.
  EXPECT_EQ(Research().Remaining, 1);
  EXPECT_TRUE(Research().UnitRunning);
  EXPECT_TRUE(Research().TimeBar->Running());
  ASSERT_EQ(sent.size(), 1u);
  // The explicit length is needed because the message holds a zero byte, at which a plain literal
  // would end.
  EXPECT_EQ(sent[0], std::string("\x27\x14\x01\x00\x02\x01", 6));

  // The unit done (39/90 result 1) starts the next one; a result 0 changes nothing.
  army_workshop::OnWorkshopDone(std::string{'\x5A', 2, 0, 0});
  EXPECT_TRUE(Research().UnitRunning);
  EXPECT_EQ(sent.size(), 1u);
  army_workshop::OnWorkshopDone(std::string{'\x5A', 2, 0, 1});
  EXPECT_EQ(Notice(), B5("器械研發成功"));
  EXPECT_EQ(Last(), B5("器械研發成功"));
  // The second start message shows that the batch goes on by itself. Remaining is now 0 although a
  // unit is still running, so it can't tell whether the window is idle.
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(Research().Remaining, 0);
  // Closing while a unit runs cancels it.
  Research().Hide();
  EXPECT_EQ(sent.back(), std::string("\x27\x33"));
  EXPECT_FALSE(Research().UnitRunning);
  EXPECT_FALSE(Research().TimeBar->Running());
  EXPECT_EQ(Research().TimeBar->Value, 0);
  // One unit was finished and another cancelled, yet the Done flag came on just once.
  EXPECT_EQ(stepsDone, 1);
}

TEST_F(Workshop, OnlyTheFirstMissingResourceIsTold) {
  // Gold and grain are both short, but only gold, the first in order, is named.
  Army().Resources = {0, 10, 10, 100000, 100000, 100000, 100000};
  Research().Show();
  sent.clear();
  Research().StartBatch();
  // Counted before Notice, which would empty the list.
  EXPECT_EQ(MsgFlash->Messages.size(), 1u);
  EXPECT_EQ(Notice(), B5("升級需要軍團黃金:1000"));
  EXPECT_EQ(Last(), B5("升級需要軍團黃金:1000"));
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(Research().UnitRunning);
}

// The cost board stands for the selected panel, an empty one too, whose costs are all 0: the last
// figure of the gold cost ends at x 139, y 247.
TEST_F(Workshop, TheCostBoardFollowsTheSelectedPanelEvenWithoutAnEntry) {
  constexpr int32_t kW = 300, kH = 430;
  constexpr uint16_t kBackground = 0x4208;
  std::vector<uint16_t> pixels;
  DrawFont = std::make_unique<TDrawFont>("");
  // Each glyph is a solid block, so any figure, a 0 included, leaves ink wherever it is drawn.
  DrawFont->SetFontData(TDrawFont::Font16Half, std::vector<uint8_t>(96 * 16, 0xFF));
  TCC_OrgMakeWeapon& w = Research();
  w.Show();
  // With the window at the origin, its own coordinates are also those of the pixel buffer.
  w.SetPosition(0, 0);
  // Panel 3 has to be empty here, or the second round would not test a panel without an entry.
  ASSERT_EQ(Listed(w), std::vector<uint16_t>{21963}) << "academy 1: one weapon on panel 1";
  for (const int32_t panel : {1, 3}) {
    // Refilled for each panel, so that ink from the first round can't pass for the second's.
    pixels.assign(size_t(kW) * kH, kBackground);
    DrawFont->SetMainTarget(kW, kH, pixels.data());
    w.SelectPanel(panel);
    w.Paint();
    int ink = 0;
    for (int32_t y = 247; y < 247 + 16; ++y)
      for (int32_t x = 131; x < 139; ++x) ink += pixels[size_t(y) * kW + size_t(x)] != kBackground;
    EXPECT_GT(ink, 0) << "panel " << panel;
  }
  // The font was given the local pixel buffer as its target, so it is released before that buffer
  // goes.
  DrawFont.reset();
}

TEST_F(Workshop, ACountOutsideOneToTheCapacityBecomesOne) {
  Army().Facilities[1] = 2;  // 20 weapons
  Research().Show();
  for (const char* typed : {"0", "21", "20", "7"}) {
    Research().CountEditor->SetText(typed);
    Research().ClampCount();
    // A count out of range does not move to the nearest bound: 21 becomes 1, not 20.
    const std::string expected = std::string(typed) == "0" || std::string(typed) == "21" ? "1" : typed;
    EXPECT_EQ(Research().CountEditor->GetText(), expected) << typed;
  }
  Research().CountEditor->SetText("20");
  // Step 1 counts up and stops at the capacity of 20; step 2 counts down.
  Research().StepCount(1);
  EXPECT_EQ(Research().CountEditor->GetText(), "20");
  Research().StepCount(2);
  EXPECT_EQ(Research().CountEditor->GetText(), "19");
}

TEST_F(Workshop, TheServerStoppingTheWorkResetsTheRunningWindow) {
  Research().Show();
  Research().StartBatch();
  ASSERT_TRUE(Research().UnitRunning);
  // Unlike a unit's end, this answer (39/56) starts no next unit; the reason goes to the chat log.
  army_workshop::OnWorkshopStopped(std::string{'\x38', 2});
  EXPECT_FALSE(Research().UnitRunning);
  EXPECT_EQ(Last(), B5("攻城戰已經開始，中止研發！"));
}

TEST_F(Workshop, TakeOutNeedsTheSlotsAndTheDuty) {
  Army().Facilities[1] = 3;
  Army().Weapons[1] = 30;
  Army().Troops[1] = 30;
  CC_OrgWeaponTakeOut = std::make_unique<TCC_OrgWeaponTakeOut>();
  CC_OrgArmyTakeOut = std::make_unique<TCC_OrgArmyTakeOut>();
  TCC_OrgTakeOut& weapons = *CC_OrgWeaponTakeOut;
  weapons.Show();
  weapons.RefreshList();
  // At 10 to a slot, 25 weapons take three slots, exactly those left free below.
  weapons.CountEditor->SetText("25");
  // 22 of the 25 carried slots taken: three stay free.
  for (int s = 1; s <= 22; ++s) {
    Player->BagItems[size_t(s)].Record[0] = 4;
    Player->BagItems[size_t(s)].Record[2] = 1;
  }
  weapons.TakeOut();
  ASSERT_EQ(sent.size(), 1u);
  // The last byte is the count, 0x19 = 25.
  EXPECT_EQ(sent[0], std::string("\x27\x34\x01\x19", 4));
  // One more slot taken leaves two, which hold 20 at most, so the same 25 no longer fit and
  // nothing is sent.
  Player->BagItems[23].Record[0] = 4;
  Player->BagItems[23].Record[2] = 1;
  weapons.CountEditor->SetText("25");
  weapons.TakeOut();
  EXPECT_EQ(Notice(), B5("物品欄空間不足，無法提領！"));
  EXPECT_EQ(sent.size(), 1u);

  // The merchant may not take out weapons but may take out troops, as the second sent message
  // shows.
  Army().OwnDuty = kDutyMerchant;
  weapons.TakeOut();
  EXPECT_EQ(Notice(), B5("權限不足"));
  CC_OrgArmyTakeOut->Show();
  CC_OrgArmyTakeOut->RefreshList();
  CC_OrgArmyTakeOut->CountEditor->SetText("2");
  CC_OrgArmyTakeOut->TakeOut();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::string("\x27\x35\x01\x02", 4));
  army_workshop::OnTakeOutRefused(std::string{'\x5D', 2});
  EXPECT_EQ(MsgFlash->Messages.size(), 2u);  // both shown windows
  EXPECT_EQ(Notice(), B5("非城戰時間，無法進行領取！"));
}

TEST(TimeBar, RunsOnceOverItsDuration) {
  TCC_TimeBar bar;
  int done = 0;
  bar.OnComplete = [&] { ++done; };
  // None of these three starts the bar: the duration, passed first, and the tick count must both
  // be above 0.
  bar.Start(0, 1000);
  bar.Start(-5, 1000);
  bar.Start(500, 0);
  EXPECT_FALSE(bar.Running());
  // Runs from tick 1000 to 1500. At 1400 it is still going, at 1500 it completes, and the update
  // at 1600 must not report it again.
  bar.Start(500, 1000);
  bar.Update(1000);
  EXPECT_GE(bar.Value, 1);  // the first frame shows a start
  bar.Update(1400);
  EXPECT_EQ(done, 0);
  bar.Update(1500);
  bar.Update(1600);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(bar.Value, bar.Maximum);
  // Passed before the first frame: done at once, full. The start itself keeps the value.
  bar.Start(500, 1000);
  EXPECT_EQ(bar.Value, 500);
  bar.Update(9000);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(bar.Value, 500);
  // Reset stops the bar without calling OnComplete and also clears the maximum.
  bar.Reset();
  bar.Update(20000);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(bar.Value, 0);
  EXPECT_EQ(bar.Maximum, 0);
}

// ---- Purchase ----

class Purchase : public Workshop {
 protected:
  TJD_BuyOrgReSrcForm& P() {
    if (!JD_BuyOrgReSrcForm) JD_BuyOrgReSrcForm = std::make_unique<TJD_BuyOrgReSrcForm>();
    return *JD_BuyOrgReSrcForm;
  }
  // Returns the newest message box as its text, a comma and a number, and empties the list, so an
  // old box can't satisfy a later check.
  std::string Box() {
    const std::string b = boxes.empty() ? "" : boxes.back();
    boxes.clear();
    return b;
  }
  // Types key by key, so the window's limits act on the input as they would for a player. Setting
  // the text directly goes around them.
  void Type(int row, const std::string& text) {
    P().Editors[size_t(row)]->SetText("");
    for (char c : text) P().Editors[size_t(row)]->InputChar(c);
  }
};

TEST_F(Purchase, OnlyTheMerchantBuysAndGoldComesFirst) {
  // Five prices of two bytes each, low byte first: 30, 70 and three times 10. Their arrival opens
  // the window.
  P().ReceivePrices(std::string{'\x61', 30, 0, 70, 0, 10, 0, 10, 0, 10, 0});
  EXPECT_TRUE(P().Visible);
  P().Buy();
  EXPECT_EQ(Box(), B5("請輸入購買數量!") + ",2000");
  Type(1, "100");
  P().Buy();
  EXPECT_EQ(Box(), B5("權限不足!") + ",2000");
  Army().Resources[1] = 2000;
  // Set directly because typing would cut the amount to what 2000 gold can pay, while 100 at 30
  // cost 3000. The duty is still wrong here, so the gold is checked before the duty.
  P().Editors[1]->SetText("100");
  P().Buy();
  EXPECT_EQ(Box(), B5("軍團金不足!") + ",2000");
  EXPECT_TRUE(sent.empty());
  Army().Resources[1] = 100000;
  Army().OwnDuty = kDutyMerchant;
  P().Buy();
  ASSERT_EQ(sent.size(), 1u);
  // The order carries all five amounts as 32-bit numbers, zeros included.
  EXPECT_EQ(sent[0], std::string("\x27\x4A") + Le32(100) + Le32(0) + Le32(0) + Le32(0) + Le32(0));
  EXPECT_EQ(P().Editors[1]->GetText(), "0");
}

TEST_F(Purchase, AmountsStayWithinTheFreeRoomAndTheGold) {
  P().ReceivePrices(std::string{'\x61', 30, 0, 70, 0});  // rows 3..5 without a price
  EXPECT_EQ(P().Prices[3], 0);
  // Row 1 buys resource 2, as gold holds index 1 and has no row. The next line leaves room for 10.
  const int32_t cap = Army().ResourceCap(2);
  Army().Resources[2] = cap - 10;
  Type(1, "50");
  EXPECT_EQ(Box(), B5("軍團購入糧資源超過最大上限") + ",2000");
  EXPECT_EQ(P().Editors[1]->GetText(), "10");
  P().Editors[1]->SetText("9");
  // The step up is refused with the same box and the 9 stays, although 10 could be typed.
  P().StepUp(1);
  EXPECT_EQ(Box(), B5("軍團購入糧資源超過最大上限") + ",2000");
  EXPECT_EQ(P().Editors[1]->GetText(), "9");
  P().StepDown(1);
  EXPECT_EQ(P().Editors[1]->GetText(), "8");

  // Gold 1000, 10 ore at 70: 300 left, 10 grain at 30.
  Army().Resources[1] = 1000;
  Army().Resources[2] = 0;
  // The ore is typed first and claims 700 of the gold, so the 50 grain typed next are cut to 300 /
  // 30 = 10.
  Type(2, "10");
  Type(1, "50");
  EXPECT_EQ(P().Editors[1]->GetText(), "10");
  EXPECT_EQ(P().Total, 1000);
  // A row without a price is held by its free room alone.
  EXPECT_EQ(P().Affordable(3), std::numeric_limits<int32_t>::max());
  P().Reset();
  EXPECT_EQ(P().Total, 0);
}

TEST_F(Purchase, TheResultNamesWhatCameAndTheRefusalsTheirText) {
  // The gold spent comes first, then the five amounts. Resources with 0 get no line. The 20 in the
  // expected second line is not part of this record.
  P().ReceiveResult(std::string{'\x62'} + Le32(700) + Le32(0) + Le32(0) + Le32(25) + Le32(0) + Le32(0));
  std::vector<std::string> lines;
  for (const auto& m : TalkMsgForm->Messages()) lines.push_back(Unlabelled(m.Text));
  EXPECT_EQ(lines, (std::vector<std::string>{B5("軍團購入木資源數量25"), B5("軍團行動力減少20"),
                                             B5("軍團金減少700")}));
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 3);
  P().ReceiveRefusal(std::string{'\x63', 3});
  EXPECT_EQ(Box(), B5("軍團金不足!") + ",2000");
  // An unknown reason shows no box.
  P().ReceiveRefusal(std::string{'\x63', 9});
  EXPECT_EQ(Box(), "");
  P().Show();
  P().Hide();
  // Closing the window raises the Done flag even though nothing was bought in it.
  EXPECT_EQ(stepsDone, 1);
}

}  // namespace
