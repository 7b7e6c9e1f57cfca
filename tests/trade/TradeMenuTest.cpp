/*
 * Takes the item trade window through a whole trade: opening, picking bag slots, offering money,
 * receiving the partner's offer, confirming and closing. Incoming messages arrive through Trade,
 * while own actions go through Press, Offer and the window's methods, with results read from sent
 * and shown. Bag changes reach the icons only when RefreshOwnSlots runs, so the tests call it
 * after altering a slot. The own offer is a turning point: it fixes the picks and makes
 * confirmation possible.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "tables/TableWriter2.h"
#include "tables/TextDataManager.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

using trade_test::S;
using trade_test::TradeTest;
using trade_test::U32;

// The window open with Ann, a small item table and a few carried slots.
class TradeMenuTest : public TradeTest {
 protected:
  // Item and text tables are loaded before the window opens. The refresh then brings the carried
  // slots into the icons, and clearing sent leaves only what the test itself causes.
  void SetUp() override {
    TradeTest::SetUp();
    LoadItems({{501}, {502}, {503, 16, 0, 0, 0, 1}, {504, 16, 0, 0, 0, 50, 0, 0, 0x02}});
    TextData = std::make_unique<TextDataManager>();
    TextData->LoadFromBytes(table_writer::WriteTextData({{4463, "limited"}, {4507, "not yet"}}));
    Player->Gold = 1000;
    Carry(1, Item(501, 5));
    Carry(2, Item(502, 1));
    OpenWith();
    CY_TradeMenu->RefreshOwnSlots();
    sent.clear();
  }
  void TearDown() override {
    TextData.reset();
    TradeTest::TearDown();
  }
  // Goes through the money edit as typed text, so the window's own parsing and money check are
  // exercised too.
  void Offer(const std::string& amount) {
    CY_TradeMenu->OfferMoneyEdit->SetText(amount);
    CY_TradeMenu->SubmitOffer();
  }
};

TEST_F(TradeMenuTest, OpensForAKnownPartnerOnly) {
  EXPECT_TRUE(CY_TradeMenu->Visible);
  EXPECT_EQ(CY_TradeMenu->PartnerNameEdit->GetText(), "Ann");
  EXPECT_EQ(CY_TradeMenu->OwnNameEdit->GetText(), "Me");
  CY_TradeMenu->Hide();
  // Id 77 belongs to nobody on the map, so the window stays closed.
  Trade("\x01" + U32(77));
  EXPECT_FALSE(CY_TradeMenu->Visible);
}

TEST_F(TradeMenuTest, ASelectionFollowsTheSlotUntilTheOfferIsSent) {
  Press(Own(1));
  Press(Own(2));
  EXPECT_TRUE(Own(1).Selected);
  Player->BagItems[1].Clear();  // used up before the offer: the pick goes
  CY_TradeMenu->RefreshOwnSlots();
  EXPECT_FALSE(Own(1).Selected);
  Offer("0");
  // The first four numbers are the money, low byte first, and the picked slots follow. Slot 1 is
  // missing because its pick was dropped.
  EXPECT_EQ(sent, (std::vector<std::string>{"25/2 0 0 0 0 2"}));
  Player->BagItems[2].Clear();  // after the offer the pick stays as sent
  CY_TradeMenu->RefreshOwnSlots();
  EXPECT_TRUE(Own(2).Selected);
  EXPECT_TRUE(Own(2).Locked);
  Press(Own(1));
  // A press after the offer does not bring the agree button back.
  EXPECT_FALSE(CY_TradeMenu->AgreeButton->Visible);
}

TEST_F(TradeMenuTest, RefusedSlotsAreNotPickedOrNotShown) {
  now = 46000.0;
  Carry(3, Item(501, 1, 0, 46001.0));  // usable from tomorrow
  Carry(4, Item(503, 1));              // a mount
  Carry(5, Item(503, 1));              // the ridden mount
  Carry(6, Item(504, 1));              // a table-restricted item
  Carry(7, Item(501, 1, 1));           // bound
  TItemBytes limited = Item(501, 1);
  // The date lies after now, so the item has not expired; carrying an expiry date is enough to
  // hide it.
  const double expires = 47000.0;
  std::memcpy(limited.data() + thing_data::kExpireDate, &expires, sizeof expires);
  Carry(8, limited);
  facts[item_seams::TUseFact::RiddenSlot] = 5;
  CY_TradeMenu->RefreshOwnSlots();
  EXPECT_FALSE(Own(6).Visible);
  EXPECT_FALSE(Own(7).Visible);
  EXPECT_FALSE(Own(8).Visible);
  shown.clear();
  // Slots 3 and 5 are shown but answer a press with a notice, whereas the mount in slot 4 is
  // picked because only slot 5 is being ridden.
  for (int n : {3, 4, 5}) Press(Own(n));
  EXPECT_FALSE(Own(3).Selected);
  EXPECT_TRUE(Own(4).Selected);
  EXPECT_FALSE(Own(5).Selected);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:not yet", "notice:" + T("騎乘中不可交易")}));
}

TEST_F(TradeMenuTest, MoneyIsClampedAndAnOfferOfAllTheMoneyGoesOut) {
  // Twenty nines do not fit in 64 bits, so this also covers overflow: the edit must still fall
  // back to the 1000 gold carried.
  CY_TradeMenu->OfferMoneyEdit->SetText("99999999999999999999");
  CY_TradeMenu->ClampMoney();
  EXPECT_EQ(CY_TradeMenu->OfferMoneyEdit->GetText(), "1000");
  // The gold shrinks after the clamp, so the submit has to test the amount again. An amount equal
  // to the gold is accepted: 1000 is 3 * 256 + 232, sent as 232 3 0 0.
  Player->Gold = 999;
  CY_TradeMenu->SubmitOffer();
  EXPECT_EQ(shown.back(), "notice:" + T("身上金錢不足夠"));
  EXPECT_TRUE(sent.empty());
  Player->Gold = 1000;
  Offer("1000");
  EXPECT_EQ(sent, (std::vector<std::string>{"25/2 232 3 0 0"}));
  EXPECT_TRUE(CY_TradeMenu->OfferMade);
}

TEST_F(TradeMenuTest, PartnerOffersFillIconsInOrderAndLightTheTradeButton) {
  Trade("\x03" + U32(5));  // money only
  EXPECT_EQ(CY_TradeMenu->PartnerMoneyEdit->GetText(), "5");
  EXPECT_EQ(Partner(1).ItemId(), 0);
  EXPECT_TRUE(CY_TradeMenu->PartnerOffered);
  CY_TradeMenu->Show();
  Trade("\x03" + U32(70) + Wire(501, 2) + Wire(502, 1) + Wire(501, 9));
  // Records are not merged by item: 501 comes twice and takes icons 1 and 3, with counts 2 and 9.
  EXPECT_EQ(Partner(1).ItemId(), 501);
  EXPECT_EQ(Partner(3).Count, 9);
  EXPECT_EQ(Partner(4).ItemId(), 0);
  EXPECT_EQ(Partner(1).GetHintText(), "i501");
  CY_TradeMenu->ConfirmTrade();  // before the own offer: nothing
  EXPECT_TRUE(sent.empty());
  Offer("0");
  CY_TradeMenu->ConfirmTrade();
  CY_TradeMenu->CancelTrade();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/2 0 0 0 0", "25/3 1", "25/3 2"}));
  // Result code 4 closes the window and shows the completion text for 3000 ms.
  Trade(S({2, 4}));
  EXPECT_FALSE(CY_TradeMenu->Visible);
  EXPECT_EQ(shown.back(), "box3000:" + T("雙方交易完成"));
}

TEST_F(TradeMenuTest, PartnerItemsPastTheGridAreReadButNotShown) {
  std::string m = "\x03" + U32(0);
  for (int k = 0; k < 27; ++k) m += Wire(501, uint8_t(k + 1));
  Trade(m);
  // Each record's count equals its position, so 25 on the last icon proves that records 26 and 27
  // did not overwrite it.
  EXPECT_EQ(Partner(25).Count, 25);
}

TEST_F(TradeMenuTest, TableGameBlocksTheConfirmation) {
  Trade("\x03" + U32(0));
  // With both offers in, the confirmation would normally go out, so the hook alone accounts for
  // the refusal.
  Offer("0");
  sent.clear();
  trade_seams::TradeHooks.TableGameActive = [] { return true; };
  CY_TradeMenu->ConfirmTrade();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "notice:" + T("目前禁止此功能"));
}

TEST_F(TradeMenuTest, TheConfirmedTradeButtonStaysPressedUntilTheNextTrade) {
  Trade("\x03" + U32(0));
  Offer("0");
  trade_test::ExpectConfirmLatchesUntilTheNextTrade(*CY_TradeMenu);
}

}  // namespace
