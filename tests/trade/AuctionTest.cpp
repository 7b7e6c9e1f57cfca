/*
 * Plays the server for the auction house: tests feed it raw messages of command 90, whose first
 * byte selects the action, then press the form's actions. What the player sees is collected in
 * shown and what goes out in sent, the latter as command, action and decimal bytes. The fixture
 * opens the house and clears sent, so each test starts with its own traffic only. Bidding, putting
 * items up, the lot list and the result messages are all checked this way.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "items/SM_HumanItem.h"
#include "trade/CC_AuctionForm.h"
#include "trade/CC_AuctionSaleForm.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

using trade_test::TradeTest;
using trade_test::U32;

// Low byte first: 501 becomes 245 1, as seen in the sent texts.
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// The tests fill this by position, so the field order matters. top holds the id of the leading
// bidder: the value 10 used below is the player. With the defaults the lowest accepted bid is 400
// + 100 = 500.
struct Lot {
  uint8_t panel;
  int32_t seller;
  uint8_t slot = 1;
  uint16_t item = 501;
  int32_t top = 0;
  int32_t price = 400;
  int32_t step = 100;
  uint32_t countdown = 0, elapsed = 0;
};

// One 83-byte entry of 90/3.
std::string PanelEntry(const Lot& l) {
  // The sizes add up to 83: panel 1, seller 4, slot 1, item 49, and seven 4-byte values.
  std::string item(49, '\0');
  item[0] = char(l.item);
  item[1] = char(l.item >> 8);
  item[2] = 1;
  item[8] = 0x44;  // the reserved bytes the bid echoes
  return std::string(1, char(l.panel)) + U32(uint32_t(l.seller)) + char(l.slot) + item +
         U32(uint32_t(l.top)) + U32(uint32_t(l.price)) + U32(uint32_t(l.step)) + U32(7) + U32(0) +
         U32(l.countdown) + U32(l.elapsed);
}

std::string Panels(const std::vector<Lot>& lots) {
  std::string m = "\x03" + std::string(1, char(lots.size()));
  for (const Lot& l : lots) m += PanelEntry(l);
  return m;
}

// 90/6 with entries of list index, seller, slot, item, order key.
std::string LotList(uint8_t count, int entries, uint32_t firstKey = 50) {
  // The stated count is separate from the entries written, so a test can send a count that does
  // not match. Keys fall as i rises: 49, 48, 47 for three entries.
  std::string m = "\x06" + std::string(1, char(count));
  for (int i = 1; i <= entries; ++i)
    m += std::string(1, char(i)) + U32(uint32_t(200 + i)) + char(1) + U16(uint16_t(600 + i)) +
         U32(firstKey - i);
  return m;
}

// The auction house open for the player (id 10, level 30, 2500 money) with an empty carried slot.
class AuctionTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    LoadItems({{501}, {502}, {503, 53}, {504, 16, 0, 0, 0, 50, 0, 0, 0x20}});
    CC_AuctionForm = std::make_unique<TCC_AuctionForm>();
    CC_AuctionSaleForm = std::make_unique<TCC_AuctionSaleForm>();
    Player->Gold = 2500;
    // The form's clock reads the fixture's tick, so time stands still during a test.
    character_seams::Clocks.Ticks = [this] { return tick; };
    // Action 1 opens the house, so both forms have to exist before it arrives.
    FConnect->RevMsg(90, "\x01");
    sent.clear();
  }
  void TearDown() override {
    // The clock lambda captures this fixture, so it is dropped first.
    character_seams::Clocks = {};
    CC_AuctionSaleForm.reset();
    CC_AuctionForm.reset();
    TradeTest::TearDown();
  }
  void Auction(const std::string& payload) { FConnect->RevMsg(90, payload); }
  TCC_AuctionForm& House() { return *CC_AuctionForm; }
  TCC_AuctionSaleForm& Sale() { return *CC_AuctionSaleForm; }
  // The records are cleared after the amount is typed, so they hold only what the bid itself
  // causes.
  void BidOn(int panel, const std::string& amount) {
    House().Panel(panel).BidBox->SetText(amount);
    shown.clear();
    sent.clear();
    House().Bid(panel);
  }
  // Sets the chosen slot directly and so bypasses PickItem, which lets a test try a slot that
  // could not be picked.
  void PutUp(int slot, const std::string& price) {
    Sale().ChosenSlot = uint8_t(slot);
    Sale().PriceBox->SetText(price);
    shown.clear();
    sent.clear();
    Sale().PutUp();
  }

  uint32_t tick = 100000;
};

TEST_F(AuctionTest, LeadingOtherPanelsBindsTheirPricesOutOfTheBid) {
  EXPECT_TRUE(House().Visible);
  // The player leads panels 1 and 2 at 1000 each, which leaves 2500 - 2000 = 500 free. A bid of
  // 501 is refused and 500 passes.
  Auction(Panels({{1, 20, 1, 501, 10, 1000}, {2, 21, 1, 501, 10, 1000}, {3, 22}}));
  BidOn(3, "501");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您不可讓身上金額低於拍賣出價")}));
  BidOn(3, "500");
  EXPECT_TRUE(shown.empty());
  // The bid carries seller 22, slot 1, item 501, the item's third byte, the four reserved bytes
  // starting with 68, and the amount 500 as 244 1 0 0.
  EXPECT_EQ(sent, (std::vector<std::string>{"90/4 22 0 0 0 1 245 1 1 68 0 0 0 244 1 0 0"}));
}

TEST_F(AuctionTest, ABidMustReachThePriceAndTheIncrement) {
  Auction(Panels({{1, 20}}));
  EXPECT_TRUE(House().Panel(1).BidButton->Visible);
  BidOn(1, "499");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您出價的金額必須高於500")}));
  BidOn(1, "500");
  EXPECT_EQ(sent.size(), 1u);
  // A raise is measured against the increment of 100 alone, not against the full price.
  House().Panel(1).RaiseBox->SetText("99");
  shown.clear();
  House().Raise(1);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您加價的金額必須高於100")}));
}

TEST_F(AuctionTest, BidsAreRefusedBelowTheLevelWithAFullBagAndOnOwnLots) {
  Auction(Panels({{1, 10}, {2, 20}}));
  EXPECT_FALSE(House().Panel(1).BidButton->Visible);  // the player's own lot
  BidOn(1, "900");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您無法對自己拍賣的物品下標")}));
  for (int n = 1; n <= 25; ++n) Carry(n, Item(502, 1));
  BidOn(2, "900");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您身上物品欄已滿")}));
  // The bag is still full here, yet the level message appears, so the level is checked before the
  // bag. The player is level 30.
  trade_seams::TradeHooks.AuctionMinLevel = [] { return uint16_t{31}; };
  BidOn(2, "900");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("等級不足31級，無法使用拍賣系統")}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(AuctionTest, TheFeeIsHalfAPercentRoundedUp) {
  // The fee is the price divided by 200, rounded up and at least 1: 201 gives 2, and 9,999,999
  // gives 49,999.995, so 50000.
  EXPECT_EQ(TCC_AuctionSaleForm::ComputeFee(0), 1);
  EXPECT_EQ(TCC_AuctionSaleForm::ComputeFee(199), 1);
  EXPECT_EQ(TCC_AuctionSaleForm::ComputeFee(200), 1);
  EXPECT_EQ(TCC_AuctionSaleForm::ComputeFee(201), 2);
  EXPECT_EQ(TCC_AuctionSaleForm::ComputeFee(9'999'999), 50000);
}

TEST_F(AuctionTest, PuttingUpIsCheckedInOrder) {
  Carry(1, Item(501, 1));
  // One above the highest price, 9,999,999.
  PutUp(1, "10000000");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("金額超過上限")}));
  PutUp(1, "0");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("價格不可設定零元")}));
  // Slot 2 is still empty.
  PutUp(2, "500");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("請選擇要拍賣的物品")}));
  // Profit waiting to be collected blocks a new listing, even a small one.
  Player->CreditMoney = 5;
  PutUp(1, "500");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("請先將拍賣場獲利領出後再進行上架")}));
  Player->CreditMoney = 0;
  PutUp(1, "500");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(sent, (std::vector<std::string>{"90/3 1 244 1 0 0"}));
  // The server lists it: a second listing is refused.
  Auction("\x06\x01" + std::string(1, '\x05') + U32(10) + char(1) + U16(501) + U32(9));
  Carry(2, Item(502, 1));
  PutUp(2, "500");
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您的拍賣已超過上限")}));
}

TEST_F(AuctionTest, BoundStallAndArmyItemsAreNotOffered) {
  Carry(1, Item(501, 1));
  Carry(2, Item(501, 1, 1));  // bound
  Carry(3, Item(502, 1));
  Player->BagItems[3].SetStallMark(100);
  Carry(4, Item(503, 1));  // class 53
  Carry(5, Item(504, 1));  // restricted from the auction
  // The icons count from 1, like the bag slots.
  Sale().RefreshSlots();
  std::vector<bool> shownSlots;
  for (int n = 1; n <= 5; ++n) shownSlots.push_back(Sale().Icons[size_t(n)]->Visible);
  EXPECT_EQ(shownSlots, (std::vector<bool>{true, false, false, false, false}));
  // The slot's icon is hidden, but PickItem checks the item again and names it in the refusal.
  Sale().PickItem(5);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("i504 不可拍賣")}));
  Sale().PickItem(1);
  EXPECT_EQ(Sale().ChosenSlot, 1);
}

TEST_F(AuctionTest, TheBulbsCountFromTheServersElapsedTime) {
  // The server reports 5000 ms already elapsed at tick 100000, so the count began at 95000. Bulbs
  // light 10, 20 and 30 seconds after that, at 105000, 115000 and 125000.
  Auction(Panels({{1, 20, 1, 501, 0, 400, 100, 1, 5000}}));
  const TCC_AuctionPanel& panel = House().Panel(1);
  struct Case {
    uint32_t at;
    std::array<bool, 3> lit;
  };
  const Case cases[] = {{104'999, {false, false, false}},
                        {105'000, {true, false, false}},
                        {115'000, {true, true, false}},
                        {125'000, {true, true, true}}};
  for (const Case& c : cases)
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(panel.BulbLit(k, c.at), c.lit[size_t(k - 1)]) << c.at << " bulb " << k;
}

TEST_F(AuctionTest, BadCountsAndPanelsChangeNothing) {
  Auction(LotList(0, 1));
  Auction(LotList(194, 1));
  // Eight entries are too many, so even the valid ones among them must not be taken.
  Auction(Panels({{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {6, 20}, {7, 20}, {1, 21}}));
  Auction(Panels({{9, 20}}));
  EXPECT_EQ(House().CountOwnLots(20), 0);
  EXPECT_EQ(House().FirstFreeLot(), 1);
  Auction(LotList(3, 3));
  EXPECT_EQ(House().CountOwnLots(201) + House().CountOwnLots(202) + House().CountOwnLots(203), 3);
  // Sorted by key: the third entry (key 47) comes first.
  EXPECT_EQ(House().Order[TCC_AuctionForm::kLots - 2].Lot, 3);
  // Action 7 removes the lot with list index 3.
  Auction("\x07\x03");
  EXPECT_EQ(House().CountOwnLots(203), 0);
  Auction(Panels({{2, 20}}));
  // Action 4 empties panel 2, which leaves seller 0.
  Auction("\x04\x02");
  EXPECT_EQ(House().Panel(2).Lot.SellerId, 0);
}

TEST_F(AuctionTest, ResultsLockTheListedSlotAndSpeak) {
  Carry(4, Item(501, 1));
  trade_seams::TradeHooks.AuctionBidText = [] { return std::string("server says"); };
  // Result 1 locks bag slot 4 after a successful listing; result 3 below reports the end of the
  // auction and unlocks it.
  Auction("\x02\x01\x04");
  EXPECT_EQ(Player->BagItems[4].LockMark, 1);
  Auction("\x02\x03\x04");
  EXPECT_EQ(Player->BagItems[4].LockMark, 0);
  Auction("\x05\x08");
  Auction("\x05\x02");
  // Each result is spoken twice, as a notice and in chat channel 10. The text for action 5 with
  // code 8 comes from the hook.
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("拍賣物品成功"), "chat10:" + T("拍賣物品成功"),
                                             "notice:" + T("您拍賣的物品已經結標"),
                                             "chat10:" + T("您拍賣的物品已經結標"), "notice:server says",
                                             "chat10:server says", "notice:" + T("購買物品失敗"),
                                             "chat10:" + T("購買物品失敗")}));
}

TEST_F(AuctionTest, LeavingForgetsTheLotsAndTellsTheServer) {
  Auction(LotList(3, 3));
  // Hiding the house sends action 2 and clears the lot list.
  House().Hide();
  EXPECT_EQ(House().FirstFreeLot(), 1);
  EXPECT_EQ(sent, (std::vector<std::string>{"90/2"}));
}

}  // namespace
