/*
 * Follows a purchase in the mall's dialog from the typed count to the server's answer. Goods are
 * chosen by category and position, the count is capped by box room, price and item, and Confirm or
 * SendGift writes the request or explains a refusal. Replies are then fed in through message 66 to
 * check the texts, the balances and whether the dialog closes. One dialog object serves the whole
 * suite, so the order of opening, typing and confirming counts.
 */
#include <gtest/gtest.h>

#include "MallFixture.h"

namespace mall_test {
namespace {

// Goods of the purchase tests: 501 a plain item, 504 sold in tens with a stack of 50, 22277 one
// unit at a time, 505 at 300 official silver, 506 limited to 5 purchases by counter 9.
class MallPurchase : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    LoadItems({{501}, {504}, {22277}, {505}, {506}});
    Catalogue({Goods(1, 1, 501), Goods(1, 2, 504, 10, 10), Goods(1, 3, 22277), Goods(1, 4, 505, 300),
               Goods(1, 5, 506), Goods(6, 1, 501, 0, 1, 20)});
    MallLimit = std::make_unique<TMallLimit>(1);
    // One limit record: item 506, counter 9, at most 5 purchases. The counter's present value
    // lives in Player->RoleCountValues.
    MallLimit->LoadFromBytes(U32(1) + U16(506) + U16(9) + U16(5));
    Player->Name = "Me";
    FillBox(0);
    SM_MallForm->SelectTab(1);
  }
  // Mode 1 buys and mode 2 gives. The texts are cleared at the end, so a test sees only what its
  // own steps cause. Each call returns the same dialog, and references taken earlier then show the
  // new goods.
  TSM_MallPopForm& Pop(uint8_t position, int mode = 1, uint8_t category = 1) {
    TSM_MallPopForm& pop = *SM_MallPopForm;
    pop.SetMode(mode);
    pop.SetGoods(category, position);
    pop.Show();
    shown.clear();
    return pop;
  }
};

TEST_F(MallPurchase, TypedCountsAreCapped) {
  // Goods 2 come in tens with stacks of 50, so 2 free slots hold 100 pieces, or 10 units: 20 is
  // cut with a message, 10 passes quietly. Goods 4 cost 300: 218 units make 65,400, while 219 make
  // 65,700, past the 16-bit limit of 65,535. That cut, like the one to a single unit for goods 3,
  // shows no text.
  struct Case {
    uint8_t position;
    int freeSlots;
    const char* typed;
    int count;
    bool limitText;
  } cases[] = {
      {1, 50, "300", 255, true}, {1, 50, "12", 12, false}, {2, 2, "20", 10, true},
      {2, 2, "10", 10, false},   {3, 50, "5", 1, false},   {4, 50, "250", 218, false},
  };
  for (const Case& c : cases) {
    FillBox(50 - c.freeSlots);
    TSM_MallPopForm& pop = Pop(c.position);
    Type(pop, *pop.BuyCountBox, c.typed);
    EXPECT_EQ(pop.Count, c.count) << c.typed;
    EXPECT_EQ(!shown.empty() && shown.back() == "box1500:" + T("數量已達上限"), c.limitText) << c.typed;
  }
}

TEST_F(MallPurchase, ArrowsKeepTheSameCaps) {
  TSM_MallPopForm& pop = Pop(3);
  pop.StepCount(1);
  EXPECT_EQ(pop.Count, 1) << "22277 one unit at a time";
  TSM_MallPopForm& pricey = Pop(4);
  // Starts right at the price cap, so one step up has to be refused by the same rule as typed
  // text.
  pricey.BuyCountBox->SetText("218");
  pricey.StepCount(1);
  EXPECT_EQ(pricey.Count, 218) << "300 official silver a unit";
}

TEST_F(MallPurchase, OkSendsTheRequestForOneself) {
  TSM_MallPopForm& pop = Pop(1);
  Type(pop, *pop.BuyCountBox, "0");
  pop.Confirm();
  EXPECT_TRUE(sent.empty()) << "a count of 0";
  Type(pop, *pop.BuyCountBox, "3");
  pop.Confirm();
  // The request holds the length and letters of the receiver's name, here the player's own "Me",
  // then count 3, category 1, position 1, item 501, price 10 and 1 for silver.
  EXPECT_EQ(sent, (std::vector<std::string>{"66/1 2 77 101 3 1 1 245 1 10 0 1"}));
  sent.clear();
  TSM_MallPopForm& five = Pop(1, 1, 6);
  five.Confirm();
  EXPECT_EQ(sent, (std::vector<std::string>{"66/1 2 77 101 1 6 1 245 1 20 0 2"}))
      << "category 6 pays five-zhu";
}

TEST_F(MallPurchase, ThePurchaseLimitAndTheBoxRefuse) {
  // Four of the five purchases are used up, so two more are refused and one is still allowed.
  Player->RoleCountValues[9] = 4;
  TSM_MallPopForm& pop = Pop(5);
  Type(pop, *pop.BuyCountBox, "2");
  pop.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "box3000:" + T("限購次數不足"));
  Type(pop, *pop.BuyCountBox, "1");
  pop.Confirm();
  EXPECT_EQ(sent.size(), 1u);
  // The box is filled only now, so the refusals above can be due to the purchase limit alone.
  FillBox(50);
  sent.clear();
  TSM_MallPopForm& full = Pop(1);
  full.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "notice16:" + T("您的聚寶閣百寶箱欄位已滿，請先淨空後，再安心的購買。"));
}

TEST_F(MallPurchase, GiftsGoToAnotherPlayerOnly) {
  TSM_MallPopForm& pop = Pop(1, 2);
  // The receiver is compared with Player->Name, which SetUp made "Me".
  pop.ReceiverBox->SetText("Me");
  pop.SendGift();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "notice16:" + T("您無法送禮給自已"));
  pop.ReceiverBox->SetText("Ann");
  Type(pop, *pop.GiftCountBox, "2");
  pop.SendGift();
  EXPECT_EQ(sent, (std::vector<std::string>{"66/1 3 65 110 110 2 1 1 245 1 10 0 1"}));
}

TEST_F(MallPurchase, ResultsTellThePlayer) {
  // The replies carry no item id, so the dialog must have goods set for the texts to name i501.
  Pop(1);
  // Result 1 gives a name after its length. The player's own name means a purchase, another name a
  // gift. Result 11 words an amount of 0 as a loss and 5 as a gain.
  struct Case {
    std::string payload;
    std::string text;
  } cases[] = {
      {S({1, 1, 2}) + "Me", "notice24:" + T("購買 i501 成功")},
      {S({1, 1, 3}) + "Ann", "notice24:" + T("送出禮物 i501 成功")},
      {S({1, 2}), "notice16:" + T("伺服器官銀不足")},
      {S({1, 11}) + U32(0), "chat0:" + T("減少五銖 0 錢")},
      {S({1, 11}) + U32(5), "chat0:" + T("獲得五銖 5 錢")},
      {S({1, 13, 4}), "notice16:" + T("限購次數不足")},
      {S({1, 13, 9}), "notice16:" + T("商城限購資料庫異常")},
      {S({1, 14}), "box3000:" + T("收禮方需滿30級才可贈送")},
  };
  for (const Case& c : cases) {
    shown.clear();
    FConnect->RevMsg(66, c.payload);
    ASSERT_FALSE(shown.empty()) << c.text;
    EXPECT_EQ(shown.back(), c.text);
  }
  shown.clear();
  FConnect->RevMsg(66, S({1, 99}));
  // The length byte promises 40 characters and none follow, so the reply is dropped.
  FConnect->RevMsg(66, S({1, 1, 40}));
  EXPECT_TRUE(shown.empty()) << "an unknown result and a cut name";
}

TEST_F(MallPurchase, ADoneBuyClosesThePurchaseDialogAndARefusalKeepsItOpen) {
  const struct {
    std::string payload;
    bool open;
  } cases[] = {
      {S({1, 2}), true},                // the server lacks silver: the player may change the count
      {S({1, 13, 4}), true},            // a purchase limit
      {S({1, 1, 40}), true},            // a cut answer
      {S({1, 1, 2}) + "Me", false},     // bought
      {S({1, 1, 3}) + "Ann", false},    // a gift sent
  };
  for (const auto& c : cases) {
    // Opened afresh for each case, since a successful reply in the case before has closed it.
    TSM_MallPopForm& pop = Pop(1);
    ASSERT_TRUE(pop.Visible);
    FConnect->RevMsg(66, c.payload);
    EXPECT_EQ(pop.Visible, c.open) << c.payload.size();
  }
}

TEST_F(MallPurchase, BalancesArriveWithResultSeven) {
  // With five-zhu switched off the text names the silver alone, although both balances are stored.
  fiveZhuOn = false;
  FConnect->RevMsg(66, S({1, 7}) + U32(120) + U32(33));
  EXPECT_EQ(Player->OfficialSilver, 120);
  EXPECT_EQ(Player->WuzhuCoins, 33);
  EXPECT_EQ(shown.back(), "box10000:" + T("剩餘官銀:120"));
}

}  // namespace
}  // namespace mall_test
