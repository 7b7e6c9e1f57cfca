/*
 * Exercises the silver market window by feeding it server messages of command 25 and pressing its
 * controls. Offers arrive as lists, are stored by their list index and shown ten to a page.
 * Selling and buying check their conditions, then ask, and send nothing until the question is
 * answered with okay. Profit withdrawal, result messages and the painting of the chosen row are
 * covered too.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "render/Pixel16.h"
#include "runtime/RunTime.h"
#include "trade/CC_CreditTradeForm.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

using trade_test::TradeTest;
using trade_test::U32;

// Low byte first: 300 becomes 44 1.
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// One entry of 25/56: list index, seller, amount, price.
std::string Entry(uint8_t index, int32_t seller, uint16_t amount, int32_t price) {
  // An entry takes 1 + 4 + 2 + 4 = 11 bytes.
  return std::string(1, char(index)) + U32(uint32_t(seller)) + U16(amount) + U32(uint32_t(price));
}

// Offer i comes from seller firstSeller + i and costs 1000 + i, so offer 2 costs 1002.
std::string Offers(int count, int32_t firstSeller = 100) {
  std::string body;
  for (int i = 1; i <= count; ++i) body += Entry(uint8_t(i), firstSeller + i, 100, 1000 + i);
  return "\x38" + std::string(1, char(count)) + body;
}

// The market open for the player (id 10, "Me") with 500 official silver and 1000 money.
class CreditTradeTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    CC_CreditTradeForm = std::make_unique<TCC_CreditTradeForm>();
    Player->OfficialSilver = 500;
    Player->Gold = 1000;
    CC_CreditTradeForm->Show();
    // Showing the window already asks the server for the offers; that request is cleared away
    // here.
    sent.clear();
  }
  void TearDown() override {
    CC_CreditTradeForm.reset();
    TradeTest::TearDown();
  }
  TCC_CreditTradeForm& Form() { return *CC_CreditTradeForm; }
  // Entry n of the amount list stands for (n + 1) * 100 silver: 0 is 100, 2 is 300, 5 is 600. Only
  // shown is cleared, so messages sent earlier remain in sent.
  void Sell(int amountEntry, const std::string& price) {
    Form().AmountList->SetItemIndex(amountEntry);
    Form().PriceBox->SetText(price);
    shown.clear();
    Form().Sell();
  }
};

TEST_F(CreditTradeTest, TheWindowStatesTheUnitAndTheFee) {
  std::string text;
  for (const std::string& line : Form().TermsMemo->Lines) text += line;
  EXPECT_EQ(text, T("官銀交易以100 為單位，交易成功系統將從買賣雙方各扣除2%的手續費"));
  EXPECT_GT(Form().TermsMemo->Lines.size(), 1u) << "wrapped inside its panel";
}

TEST_F(CreditTradeTest, OpeningAsksForTheOffersAndClosingTellsTheServer) {
  Form().Hide();
  Form().Show();
  // 25/60 goes out on closing and 25/56 on opening, in that order.
  EXPECT_EQ(sent, (std::vector<std::string>{"25/60", "25/56"}));
}

TEST_F(CreditTradeTest, ASaleIsCheckedBeforeItsConfirmation) {
  Sell(2, "299");  // 300 silver below its own price in money
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("售價不可低於官銀價格")}));
  Sell(5, "6000");  // 600 silver, only 500 carried
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("伺服器官銀不足")}));
  Sell(0, "");
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("請輸入售價")}));
  Sell(0, "0");
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("售價不可為0")}));
  // A price equal to the silver amount is the lowest one accepted.
  Sell(2, "300");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("ask:", 0), 0u);
  // Only okay sends the sale: 300 silver, then the price 300 in four bytes.
  okay();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/57 44 1 44 1 0 0"}));
}

TEST_F(CreditTradeTest, TheConfirmationRoundsTheProceedsWhileTheProfitCheckTruncates) {
  // After the 2% fee 1001 leaves 980.98. The question shows it rounded as 981.
  EXPECT_EQ(TCC_CreditTradeForm::SellQuestion(100, 1001),
            T("你確定要販售此筆官銀?\r官銀：100\r售價：") + " 1,001 " + T("\r實收金錢：") + " 981");
  Player->CreditMoney = 9'999'020;  // 980 more reaches 10,000,000
  Sell(0, "1001");
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("請確認有足夠的獲利存放空間")}));
  // The check uses the truncated 980: 9,999,019 + 980 = 9,999,999 still fits, whereas the
  // displayed 981 would reach 10,000,000.
  Player->CreditMoney = 9'999'019;
  Sell(0, "1001");
  EXPECT_EQ(shown, (std::vector<std::string>{"ask:" + TCC_CreditTradeForm::SellQuestion(100, 1001)}));
}

TEST_F(CreditTradeTest, APurchaseOfAnOfferRemovedBeforeOkSendsNothing) {
  // Offer 2 costs 1002, more than the 1000 the fixture gives.
  Player->Gold = 5000;
  Trade(Offers(3));
  Form().SelectRow(1);
  // Rows count from 0, while Selected holds the offer's list index.
  EXPECT_EQ(Form().Selected, 2);
  Form().Buy();
  ASSERT_EQ(shown, (std::vector<std::string>{"ask:" + TCC_CreditTradeForm::BuyQuestion(100, 1002)}));
  Trade("\x3C\x02");  // 25/60 removes it
  shown.clear();
  // The offer is looked up again when the question is answered, since it can vanish while the
  // question is open.
  okay();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("此筆官銀已不存在，請重新選擇")}));
  EXPECT_TRUE(sent.empty());
  Form().SelectRow(0);
  Form().Buy();
  okay();
  // List index 1, seller 101, amount 100 and price 1001, which is 233 3 0 0.
  EXPECT_EQ(sent, (std::vector<std::string>{"25/58 1 101 0 0 0 100 0 233 3 0 0"}));
}

TEST_F(CreditTradeTest, APurchaseIsRefusedWithoutAChoiceForOwnOffersAndWithoutMoney) {
  // The first offer belongs to the player, id 10; the second costs 5000 against 1000 carried.
  Trade("\x38\x02" + Entry(1, 10, 100, 500) + Entry(2, 20, 100, 5000));
  shown.clear();
  Form().Buy();
  Form().SelectRow(0);
  Form().Buy();
  Form().SelectRow(1);
  Form().Buy();
  EXPECT_EQ(shown,
            (std::vector<std::string>{"box2000:" + T("請選擇要進行的交易"),
                                      "box2000:" + T("無法購買自己出售的官銀"), "box2000:" + T("金錢不足")}));
  // The own offer switches the sale controls to the stop button.
  EXPECT_TRUE(Form().StopSaleButton->Visible);
  EXPECT_FALSE(Form().SaleButton->Visible);
  EXPECT_EQ(Form().OfferList->GetLine(0), rtl::Format("%-9s %-10.0n %s", "100", 500.0, "Me"));
}

TEST_F(CreditTradeTest, TheChosenOfferIsBarredPaleYellow) {
  constexpr int kW = 540, kH = 380;
  std::vector<uint16_t> pixels(size_t(kW) * kH);
  rSurface16 screen{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
  // The paint target is a local buffer, so the old targets are put back before the check.
  const TUITargets saved = UITargets;
  UITargets.Main = &screen;
  Trade(Offers(3));
  Form().SetPosition(0, 0);
  TMS_SelectTextPlus& list = *Form().OfferList;
  list.SetSelected(1);
  list.SelectedRow = 1;
  list.Paint();
  UITargets = saved;
  uint16_t paleYellow = 0;  // RGB (240, 231, 136) mixed half into black
  TRect one{0, 0, 0, 0};
  // The expected colour comes from the same tint routine applied to one black pixel, so rounding
  // in the mix cannot differ. The colour constant has blue in its top byte.
  TintRect16(1, 1, &paleYellow, one, 0x88E7F0);
  // The sample lies near the right edge in the middle of the second row.
  const int32_t x = list.X + list.Width - 6, y = list.Y + list.RowHeight + list.RowHeight / 2;
  EXPECT_EQ(pixels[size_t(y) * kW + size_t(x)], paleYellow);
}

TEST_F(CreditTradeTest, PagesFollowTheStoredOffers) {
  Trade(Offers(25));
  EXPECT_EQ(Form().OfferCount, 25);
  EXPECT_EQ(Form().PageCount, 3);
  EXPECT_EQ(rtl::Format("%.2d/%.2d", Form().Page, Form().PageCount), "01/03");
  EXPECT_EQ(Form().OfferList->LineCount(), 10);
  Form().StepPage(2);
  Form().StepPage(2);
  // Page 3 is the last, so this third step changes nothing.
  Form().StepPage(2);
  EXPECT_EQ(Form().Page, 3);
  EXPECT_EQ(Form().OfferList->LineCount(), 5);
  for (int index = 21; index <= 25; ++index) Trade("\x3C" + std::string(1, char(index)));
  EXPECT_EQ(Form().PageCount, 2);
  // Twenty offers fill two pages, and the open page 3 falls back to the last one left.
  EXPECT_EQ(Form().Page, 2);
}

TEST_F(CreditTradeTest, BadOfferListsAreIgnored) {
  Trade(Offers(201));  // more than the market holds: nothing is read
  EXPECT_EQ(Form().OfferCount, 0);
  Trade(Offers(25));
  // A seller of 0 ends the list: the offers before it are stored, the pages stay as they were.
  Trade("\x38\x03" + Entry(30, 900, 100, 100) + Entry(31, 0, 100, 100) + Entry(32, 901, 100, 100));
  // The entry with index 30 joins the 25 offers already stored: a new list adds to them and does
  // not clear them.
  EXPECT_EQ(Form().OfferCount, 26);
  EXPECT_EQ(Form().PageCount, 3);
  Trade("\x38\x05" + Entry(40, 902, 100, 100));  // shorter than its count
  // The one complete entry is kept, and reading stops where the data ends.
  EXPECT_EQ(Form().OfferCount, 27);
  // Without a count byte the message changes nothing.
  Trade("\x38");
  EXPECT_EQ(Form().OfferCount, 27);
}

TEST_F(CreditTradeTest, WithdrawingTakesWhatFitsIntoTheCarriedMoney) {
  struct Case {
    int32_t money;
    uint32_t profit;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {9'999'500, 9'999'000, nullptr, "30/10 243 1 0 0"},
      {100, 0, "無獲利可領出", nullptr},
      {9'999'999, 50, "請確認擁有足夠的金錢儲放空間", nullptr},
  };
  for (const Case& c : cases) {
    Player->Gold = c.money;
    Player->CreditMoney = c.profit;
    shown.clear();
    sent.clear();
    Form().WithdrawProfit();
    EXPECT_EQ(shown, c.text ? std::vector<std::string>{"box2000:" + T(c.text)} : std::vector<std::string>{});
    EXPECT_EQ(sent, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
  // The two refused withdrawals leave the amount of the first one in place.
  EXPECT_EQ(Form().WithdrawAmount, 499u);
}

TEST_F(CreditTradeTest, ResultsSpeakAndGoToTheChat) {
  Trade("\x39\x01");
  // Result byte 3 produces the text with code 001, so the number shown is not the byte received.
  // Failures appear as a notice, success in a box, and both also go to chat channel 0.
  Trade("\x39\x03");
  Trade("\x3A\x07");
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("販售官銀成功"), "chat0:" + T("販售官銀成功"),
                                             "notice:" + T("交易失敗，錯誤代碼001"),
                                             "chat0:" + T("交易失敗，錯誤代碼001"),
                                             "notice:" + T("購買官銀失敗"), "chat0:" + T("購買官銀失敗")}));
}

}  // namespace
