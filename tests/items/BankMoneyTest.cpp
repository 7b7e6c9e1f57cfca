// The bank money and city treasury windows, the carry-on bank menu's time left and the rental.
#include <gtest/gtest.h>

#include "army/CityManage.h"
#include "items/ItemFixture.h"
#include "items/LH_CarryOnBank.h"
#include "items/SM_BankMoneyForm.h"
#include "widgets/Se_Editor.h"

namespace items_test {
namespace {

// Checks the money windows and the carry-on bank rental against fixed balances: 500 gold carried,
// 300 in the bank and 80 in the city treasury. In the money windows the right side deposits from
// what is carried and the left side withdraws from what is stored, each limited by its own
// balance. The rental tests work with times in days, where 1.0 is 24 hours, and read the outcome
// from the messages sent, the texts shown and the player's fields.
class BankMoneyTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    Player->Gold = 500;
    Player->BankMoney = 300;
    Player->CityMoney = 80;
  }
};

TEST_F(BankMoneyTest, MoneyMovesOnlyAmountsWithinTheBalances) {
  TSM_BankMoneyForm form;
  form.Show();
  // Amounts travel as four bytes, lowest first: 500 = 1 * 256 + 244 gives "244 1 0 0", and 300 = 1
  // * 256 + 44. The full balance is allowed; zero, an empty text and one above the balance send
  // nothing.
  const struct {
    const char* text;
    bool deposit;
    const char* sent;
  } cases[] = {{"0", true, nullptr},     {"501", true, nullptr}, {"", true, nullptr},
               {"500", true, "30/4 244 1 0 0"}, {"301", false, nullptr}, {"300", false, "30/3 44 1 0 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sent.clear();
    TSe_Editor& amount = c.deposit ? *form.RightAmount : *form.LeftAmount;
    amount.Text = c.text;
    c.deposit ? form.Deposit() : form.Withdraw();
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
  }
}

TEST_F(BankMoneyTest, AmountsStayWithinZeroAndTheBalance) {
  TSM_BankMoneyForm form;
  form.RightAmount->SetText("499");
  TSM_BankMoneyForm::Step(*form.RightAmount, 1, form.RightBalance());
  // The first step takes 499 to 500; this one meets the balance and changes nothing.
  TSM_BankMoneyForm::Step(*form.RightAmount, 1, form.RightBalance());
  EXPECT_EQ(form.RightAmount->GetText(), "500");
  form.LeftAmount->SetText("0");
  TSM_BankMoneyForm::Step(*form.LeftAmount, -1, form.LeftBalance());
  EXPECT_EQ(form.LeftAmount->GetText(), "0");
  form.LeftAmount->SetText("9999");
  // A step of 0 applies only the limits, which is how 9999 comes down to 300.
  TSM_BankMoneyForm::Step(*form.LeftAmount, 0, form.LeftBalance());
  EXPECT_EQ(form.LeftAmount->GetText(), "300") << "typing caps the amount at the balance";
  form.ShowBalances();
  // The balance is padded on the left to seven places.
  EXPECT_EQ(form.LeftBalanceEdit->GetText(), "    300");
}

TEST_F(BankMoneyTest, TheCityTreasuryNeedsTwoCitiesToTakeADeposit) {
  TMR_CityMoneyForm form;
  form.RightAmount->Text = "50";
  form.Deposit();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("擁有城池數不足無法使用!")});
  EXPECT_TRUE(sent.empty());
  // The two-city rule does not hold for withdrawals: the whole 80 goes out, while 81 is over the
  // balance and sends nothing.
  form.LeftAmount->Text = "80";
  form.Withdraw();
  EXPECT_EQ(sent, std::vector<std::string>{"23/85 80 0 0 0"});
  sent.clear();
  form.LeftAmount->Text = "81";
  form.Withdraw();
  EXPECT_TRUE(sent.empty());
}

TEST_F(BankMoneyTest, TimeLeftIsCountedInWholeUnitsAndNothingOnceItPassed) {
  // 5.5 / 24 of a day is 5 hours 30 minutes. With one second left the rental still runs although
  // the three counts are 0, so the return value, not the counts, tells whether it has ended.
  const struct {
    double ahead;
    bool running;
    int64_t days, hours, minutes;
  } cases[] = {{5.5 / 24, true, 0, 5, 30},
               {2 + 3.0 / 24 + 4.0 / 1440, true, 2, 3, 4},
               {-0.5, false, 0, 0, 0},
               {1.0 / 86400, true, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    // Starting from -1 shows that the counts are written as 0 even when the time has passed.
    int64_t d = -1, h = -1, m = -1;
    EXPECT_EQ(TLH_OpenBCarryonankForm::TimeLeft(now, now + c.ahead, d, h, m), c.running);
    EXPECT_EQ(d, c.days);
    EXPECT_EQ(h, c.hours);
    EXPECT_EQ(m, c.minutes);
  }
  int64_t d, h, m;
  EXPECT_FALSE(TLH_OpenBCarryonankForm::TimeLeft(now, 0, d, h, m)) << "never rented";
}

TEST_F(BankMoneyTest, RentingStopsAt180DaysLeft) {
  ItemHooks.ServerNow = [this] { return now; };
  TLH_HireBankForm hire;
  // 179 days and 23 hours still allow a rental, while exactly 180 do not. One that ran out three
  // days ago can be renewed.
  const struct {
    double ahead;
    bool sends;
  } cases[] = {{179 + 23.0 / 24, true}, {180, false}, {-3, true}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    sent.clear();
    shown.clear();
    // A case of 0 means never rented, so it is stored as 0 and not as the present moment.
    Player->BankRentUntil = c.ahead == 0 ? 0 : now + c.ahead;
    hire.Choose(2);
    hire.Confirm();
    EXPECT_EQ(sent, c.sends ? std::vector<std::string>{"30/7 2"} : std::vector<std::string>{});
    EXPECT_EQ(shown, c.sends ? std::vector<std::string>{}
                             : std::vector<std::string>{"box10000:" + T("隨身錢莊可用期限已達上限")});
  }
}

TEST_F(BankMoneyTest, OfferLabelsAndRentalAnswers) {
  EXPECT_EQ(TLH_HireBankForm::OfferLabel(TLH_HireBankForm::kOffers[0]), T("租用 168 小時(7 days) 40 官銀"));
  // The hours are padded to three places, hence the extra space before 72.
  EXPECT_EQ(TLH_HireBankForm::OfferLabel(TLH_HireBankForm::kOffers[1]), T("租用  72 小時(3 days) 18 官銀"));
  TLH_HireBankForm hire;
  // The silver is four bytes, lowest first: 0x00011170 = 70000. The coins follow in the next four
  // as 9.
  hire.RentalAnswer(S({20, 2, 0x70, 0x11, 0x01, 0, 9, 0, 0, 0}));
  EXPECT_EQ(Player->OfficialSilver, 70000);
  EXPECT_EQ(Player->WuzhuCoins, 9);
  hire.RentalAnswer(S({20, 1, 168, 0}));
  const std::string added = T("隨身錢莊使用期限增加 168 小時");
  EXPECT_EQ(shown, (std::vector<std::string>{"box10000:" + T("剩餘官銀:70000"), "chat0:" + T("剩餘官銀:70000"),
                                             "box10000:" + added, "chat0:" + added}));
  shown.clear();
  // Ends after one byte of the silver amount, so neither the balance nor the texts may change.
  hire.RentalAnswer(S({20, 2, 1}));
  EXPECT_TRUE(shown.empty()) << "a short answer changes nothing";
  EXPECT_EQ(Player->OfficialSilver, 70000);
}

}  // namespace
}  // namespace items_test
