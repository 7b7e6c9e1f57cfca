// The ranking ladder: 81/1 by kind into the store and the emblem slots, the category and sub-list
// selection with rotation, pages, value texts, the status line and the detail request (81/2).
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/Ladder/SM_LadderForm.h"
#include "social/LH_PlayersEqForm.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

using namespace army_test;

namespace {

// Builds one record of the hero kinds: the change byte, the level in two bytes with the low one
// first, attribute, birthplace and the name behind its length byte.
std::string HeroRecord(uint8_t change, uint16_t level, uint8_t attr, uint8_t birth, const std::string& name) {
  return std::string{char(change)} + Le16(level) + char(attr) + char(birth) + Str8(name);
}

// Builds one army record. The pixel byte is repeated 288 times, so one look at any pixel tells
// which record an emblem came from; the closing 16-bit value is what the entry keeps as Value3.
std::string ArmyRecord(uint32_t id, uint8_t version, uint8_t pixel, const std::string& name, uint16_t last) {
  return std::string{char(1)} + Le32(int32_t(id)) + char(version) + std::string(288, char(pixel)) +
         Str8(name) + char(4) + char(20) + Le16(last);
}

class Ladder : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    SM_LadderForm = std::make_unique<TSM_LadderForm>();
  }
  void TearDown() override {
    // The form goes before the base fixture is torn down, the reverse of the order in SetUp.
    SM_LadderForm.reset();
    ArmyTest::TearDown();
  }
  TSM_LadderForm& L() { return *SM_LadderForm; }
  // Kind 3 with n money records.
  void Money(int n) {
    // The payload opens with the sub-command 1 and the kind 3. Record k is named P1, P2 and so on
    // with 1000, 2000 and so on as money, so a name also tells the rank.
    std::string p = "\x01\x03";
    for (int k = 0; k < n; ++k)
      p += std::string{char(0)} + Le32(1000 * (k + 1)) + Str8("P" + std::to_string(k + 1));
    L().RevLadder(p);
  }
};

TEST_F(Ladder, HeroesKindTwoFillsFourSubListsOfFifty) {
  std::string p = "\x01\x02";
  for (int k = 0; k < 200; ++k) p += HeroRecord(2, uint16_t(k), 6, 0, "H" + std::to_string(k));
  L().RevLadder(p);
  // The 200 records are cut by position: sub-list 2 takes H0 to H49, sub-list 3 takes H50 to H99,
  // and so on to H199 at the end of sub-list 5. Sub-list 1 must stay empty under this kind.
  for (int sub = 2; sub <= 5; ++sub) {
    EXPECT_EQ(L().Entry(1, sub, 0).Name, "H" + std::to_string(50 * (sub - 2))) << sub;
    EXPECT_EQ(L().Entry(1, sub, 49).Name, "H" + std::to_string(50 * (sub - 2) + 49)) << sub;
  }
  EXPECT_TRUE(L().Entry(1, 1, 0).Name.empty());
  L().SelectCategory(1);
  L().SelectSubList(2);
  // Attribute 6 and birthplace 0 show empty cells.
  EXPECT_EQ(L().ValueTexts(L().Entry(1, 2, 3)), (std::array<std::string, 3>{"3", "", ""}));
}

TEST_F(Ladder, ArmyKindsFillEmblemSlotsAndTheEnsignList) {
  // Army 71 is already in the list, so its record has to update that element in place, while army
  // 70 is appended behind it. That is why two elements remain and 70 stands at index 1.
  Army().Ensigns.push_back(rEnsign{71, {}, 1});
  std::string p = "\x01\x06" + ArmyRecord(70, 2, 0x12, "First", 900) + ArmyRecord(71, 0, 0x34, "Second", 800);
  L().RevLadder(p);
  EXPECT_EQ(L().Entry(4, 1, 0).Name, "First");
  EXPECT_EQ(L().Entry(4, 1, 0).Value3, 900);
  EXPECT_EQ(L().Emblems[1].ArmyId, 70u);
  EXPECT_EQ(L().Emblems[1].Pixels[0], 0x12);
  EXPECT_EQ(L().Emblems[2].Pixels[0], 0xFF);  // version 0
  ASSERT_EQ(Army().Ensigns.size(), 2u);
  EXPECT_EQ(Army().Ensigns[0].Pixels[5], 0xFF);
  EXPECT_EQ(Army().Ensigns[1].ArmyId, 70);
  L().RevLadder("\x01\x07" + ArmyRecord(72, 1, 1, "W", 3));
  EXPECT_EQ(L().Emblems[12].ArmyId, 72u);  // 11 x (2 - 1) + 1
  std::string cities = "\x01\x13" + ArmyRecord(73, 1, 1, "C", 0);
  cities.resize(cities.size() - 1);  // kind 19 ends in one byte
  L().RevLadder(cities);
  // Each sub-list owns eleven emblem slots counted from 1, so the first entry of sub-list 3 goes
  // to 11 x (3 - 1) + 1 = 23.
  EXPECT_EQ(L().Emblems[23].ArmyId, 73u);
  EXPECT_EQ(L().Entry(4, 3, 0).Value3, 0);
}

TEST_F(Ladder, PagesCountExistingEntries) {
  // A page holds ten entries, so 23 of them need three pages; the third step forward below has
  // nowhere to go and stays on page 3.
  Money(23);
  L().SelectCategory(2);
  EXPECT_EQ(L().PageCount, 3);
  EXPECT_EQ(L().Page, 1);
  L().PageStep(2);
  L().PageStep(2);
  L().PageStep(2);
  EXPECT_EQ(L().Page, 3);
  EXPECT_EQ(L().PageText(), "03/03");
  // Nothing was received for this category. Both the page and the page count are then 0, not 1,
  // and stepping must not move off 0.
  L().SelectCategory(5);
  EXPECT_EQ(L().PageCount, 0);
  EXPECT_EQ(L().PageText(), "00/00");
  L().PageStep(2);
  EXPECT_EQ(L().Page, 0);
}

TEST_F(Ladder, RotationOfTheHonourSubLists) {
  L().SelectCategory(5);
  EXPECT_TRUE(L().RotateLeft->Visible);
  L().SetSubListOffset(8);
  std::vector<int32_t> shown;
  // Six buttons show a window onto eleven sub-lists that wraps around: from offset 8 the buttons
  // run 8, 9, 10, 11 and go on with 1 and 2.
  for (int i = 1; i <= 6; ++i) shown.push_back(L().SubListOfButton(i));
  EXPECT_EQ(shown, (std::vector<int32_t>{8, 9, 10, 11, 1, 2}));
  // Choosing the category again puts the offset back to 1, so one step left wraps to 11 and two
  // steps right lead through 1 to 2. The selected sub-list moves along with the offset.
  L().SelectCategory(5);
  L().RotateSubLists(1);
  EXPECT_EQ(L().Offset, 11);
  EXPECT_EQ(L().SubList, 11);
  L().RotateSubLists(2);
  L().RotateSubLists(2);
  EXPECT_EQ(L().Offset, 2);
  L().SelectCategory(1);
  EXPECT_FALSE(L().RotateLeft->Visible);
  EXPECT_FALSE(L().SubListButtons[6]->Visible);  // five sub-lists
  L().RotateSubLists(2);
  EXPECT_EQ(L().Offset, 1);
}

TEST_F(Ladder, MoneyAndValueTexts) {
  // Amounts of five to seven digits get commas and are padded on the left to nine characters; the
  // four-digit 1234 gets neither.
  EXPECT_EQ(TSM_LadderForm::MoneyText(12345), "   12,345");
  EXPECT_EQ(TSM_LadderForm::MoneyText(123456), "  123,456");
  EXPECT_EQ(TSM_LadderForm::MoneyText(1234567), "1,234,567");
  EXPECT_EQ(TSM_LadderForm::MoneyText(1234), "1234");
  L().SelectCategory(5);
  L().SetSubListOffset(1);
  L().SelectSubList(5);
  rLadderEntry e;
  e.Value1 = 70;
  EXPECT_EQ(L().ValueTexts(e)[1], B5("未上榜"));
}

TEST_F(Ladder, StatusLineAndOwnRank) {
  Money(3);
  L().SelectCategory(2);
  EXPECT_EQ(L().StatusLine(), "Me" + B5("目前排名為未上榜"));
  Player->Name = "P2";
  // The own rank is worked out when a category is selected, so the changed name counts only after
  // selecting again. P2 is the second record, shown with three digits as 002.
  L().SelectCategory(2);
  EXPECT_EQ(L().OwnRank, 2);
  EXPECT_EQ(L().StatusLine(), "P2" + B5("目前排名為第002名"));
  sent.clear();
  L().SelectCategory(4);
  // The army category also sends 39/64, even for a player without an army; the status line then
  // depends on whether an army name is set.
  EXPECT_EQ(sent.back(), std::string("\x27\x40"));
  EXPECT_EQ(L().StatusLine(), B5("您未擁有軍團身份"));
  Army().ArmyName = "Mine";
  L().SelectCategory(4);
  EXPECT_EQ(L().StatusLine().rfind("Mine" + B5("目前積分:"), 0), 0u);
}

TEST_F(Ladder, WatchSendsTheRankedEntry) {
  std::string p = "\x01\x04";
  for (int k = 0; k < 100; ++k) p += std::string{char(0)} + char(1) + Le16(5) + Str8("E" + std::to_string(k));
  L().RevLadder(p);
  L().SelectCategory(3);
  L().PageStep(2);
  sent.clear();
  // Row 3 of page 2 is rank 10 + 3 = 13, hence the closing 0x0D; the 4 before it is the ladder
  // kind that filled this category.
  L().RequestDetail(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x51\x02\x04\x0d"));
  EXPECT_TRUE(L().DetailRequest.empty());
  L().SelectSubList(2);
  EXPECT_EQ(L().WatchButtons[1]->X, 525);
  L().SelectCategory(1);
  L().RequestDetail(1);
  EXPECT_EQ(sent.size(), 1u);  // only in the equipment category
}

TEST_F(Ladder, ShortBlocksKeepWholeRecordsAndNamesAreCut) {
  // The first name has 17 letters and is cut to 14. The second record ends before its name, so it
  // must leave no entry behind.
  L().RevLadder("\x01\x03" + std::string{char(0)} + Le32(5) + Str8("ABCDEFGHIJKLMNOPQ") +
                std::string{char(0)} + Le32(6));
  EXPECT_EQ(L().Entry(2, 1, 0).Name, "ABCDEFGHIJKLMN");
  EXPECT_TRUE(L().Entry(2, 1, 1).Name.empty());
  // These two calls have no expectation of their own: an unknown kind and a payload without a kind
  // byte only have to return.
  L().RevLadder("\x01\x63");  // unknown kind
  L().RevLadder("\x01");
}

// A 40-byte wire item of that number.
std::string Wire(uint16_t id) {
  // The item number stands in the first two bytes, low byte first; the rest stays zero apart from
  // byte 2.
  std::string w(40, '\0');
  w[0] = char(id & 0xFF);
  w[1] = char(id >> 8);
  w[2] = 1;
  return w;
}

TEST_F(Ladder, DetailsShowTheRankedFigureWithItemsInTheirSlots) {
  LH_PlayersEqForm = std::make_unique<TLH_PlayersEqForm>();
  // Slot 14 lies outside the equipment record and is skipped; a second item cut short is not read.
  const std::string player = "\x02" + Str8("Ranked") + std::string{1, 2, 3, 4, 1, 0} + Le32(0) + Le32(0) +
                             char(3) + char(2) + Wire(7) + char(14) + Wire(8) + char(3) +
                             Wire(9).substr(0, 20);
  // The count byte says three items: number 7 for slot 2, number 8 for slot 14 and half of number
  // 9. The one outside the slots still counts as read, which gives the 2 of 3 in the memo line.
  L().RevPlayerDetail(player);
  EXPECT_TRUE(LH_PlayersEqForm->Visible);
  EXPECT_EQ(LH_PlayersEqForm->NameEditor->Text, "Ranked");
  EXPECT_TRUE(Memo1.Contains("81/2: 2 of 3 items read, 1 outside the slots"));
  // Hidden first, so that the visibility check after the next message proves that the general's
  // details open the window by themselves.
  LH_PlayersEqForm->Hide();
  L().RevGeneralDetail("\x03" + Str8("Owner") + Str8("General") + Le16(30001) + std::string{0, 3, 5} +
                       char(1) + char(5) + Wire(11));
  EXPECT_TRUE(LH_PlayersEqForm->Visible);
  EXPECT_EQ(LH_PlayersEqForm->OwnerName, "Owner");
  EXPECT_EQ(LH_PlayersEqForm->Stars, 3);
  // The length byte promises nine letters and only three follow.
  L().RevPlayerDetail("\x02\x09Cut");  // the name runs past the payload: dropped
  LH_PlayersEqForm.reset();
}

TEST_F(Ladder, ShowAsksForAllLadders) {
  // Opening the window sends 81/1 and marks on the player that the ladders were requested.
  L().Show();
  EXPECT_EQ(sent.back(), std::string("\x51\x01"));
  EXPECT_EQ(Player->LadderRequested, 1);
}

}  // namespace
