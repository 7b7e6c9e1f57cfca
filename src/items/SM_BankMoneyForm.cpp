/*
 * Lets the player type or step an amount of money and sends it as a deposit or withdrawal. The
 * left column shows the stored balance and its amount is what gets withdrawn; the right column
 * shows the carried Gold and its amount is what gets deposited. Balances are read from Player at
 * every paint, and sending changes none of them here. The city form works on CityMoney with its
 * own checks and message family 23 instead of 30.
 */
#include "items/SM_BankMoneyForm.h"

#include <algorithm>
#include <charconv>

#include "army/CityManage.h"
#include "characters/Player.h"
#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/ReadOnlyBox.h"
#include "items/SM_BankForm.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace tk = item_talk;

namespace {

// The box comes from ReadOnlyBox, so the flag is set again here to open the amount boxes for
// typing. Seven characters allow at most 9999999.
TSe_Editor* AmountBox(TSe_GrBasic* Parent, int32_t X, int32_t Y, bool ReadOnly) {
  TSe_Editor* e = ReadOnlyBox(Parent, X, Y, 124, 15);
  e->SetInputFilter(1);
  e->SetMaxLength(7);
  e->ReadOnly = ReadOnly;
  ShowInBox(*e, "0");
  return e;
}

// Pads on the left to align the digits: 1234 becomes three spaces and 1234. This suits the balance
// boxes only, since AmountOf reads text with leading spaces as 0.
std::string SevenDigits(int32_t Value) {
  return rtl::Format("%7d", Value);
}

}  // namespace

TSM_BankMoneyForm::TSM_BankMoneyForm() {
  Name = "TSM_BankMoneyForm";
  SetupPicture("Form_Bank_Money", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, true,
               0, 0, kWidth, kHeight);
  LeftBalanceEdit = AmountBox(this, 57, 69, true);
  LeftAmount = AmountBox(this, 57, 104, false);
  RightBalanceEdit = AmountBox(this, 291, 69, true);
  RightAmount = AmountBox(this, 291, 104, false);
  // Typing caps the amount at its balance.
  LeftAmount->OnChange = [this] { Step(*LeftAmount, 0, LeftBalance()); };
  RightAmount->OnChange = [this] { Step(*RightAmount, 0, RightBalance()); };
  const struct {
    const char* Picture;
    int32_t X, Y, Delta;
    bool Left;
  } arrows[] = {{"arrow_up1", 40, 98, 1, true},
                {"arrow_dw1", 40, 112, -1, true},
                {"arrow_up1", 274, 98, 1, false},
                {"arrow_dw1", 274, 112, -1, false}};
  for (const auto& a : arrows) {
    TSe_Button* arrow = ItemButton(this, a.Picture, a.X, a.Y, 11, 12);
    // The entry is captured by value because the arrows table is gone once the constructor ends.
    // The balance is looked up at each click.
    arrow->OnLeftUp = [this, a] {
      if (a.Left)
        Step(*LeftAmount, a.Delta, LeftBalance());
      else
        Step(*RightAmount, a.Delta, RightBalance());
    };
  }
  DepositButton = ItemButton(this, "Arrow_L4", 225, 57, 20, 24, "存入");
  DepositButton->OnLeftUp = [this] { Deposit(); };
  WithdrawButton = ItemButton(this, "Arrow_R4", 225, 101, 20, 24, "領出");
  WithdrawButton->OnLeftUp = [this] { Withdraw(); };
  ItemButton(this, "btn_close_s", kWidth - 25, 5, 17, 17)->OnLeftDown = [this] { Hide(); };
  ItemButton(this, "btn_close", 200, 157, 72, 25)->OnLeftDown = [this] { Hide(); };
  Visible = false;
}

TSM_BankMoneyForm::~TSM_BankMoneyForm() = default;

// Without a player the balance is 0, so every positive amount is refused.
int32_t TSM_BankMoneyForm::LeftBalance() const {
  return Player ? Player->BankMoney : 0;
}

int32_t TSM_BankMoneyForm::RightBalance() const {
  return Player ? Player->Gold : 0;
}

// The whole text must be a number: an empty box, "12a" or a value too large for int32_t all read
// as 0, which is never sent.
int32_t TSM_BankMoneyForm::AmountOf(const TSe_Editor& Editor) {
  int32_t value = 0;
  const std::string& text = Editor.GetText();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A Delta of 0 only caps the amount: with a balance of 500, a typed 800 becomes 500. A negative
// balance counts as 0, because std::clamp needs its upper bound not below the lower one.
void TSM_BankMoneyForm::Step(TSe_Editor& Editor, int32_t Delta, int32_t Balance) {
  const int32_t value = std::clamp(AmountOf(Editor) + Delta, 0, std::max(Balance, 0));
  // Written only when the text differs, so a change that comes back through OnChange settles. An
  // empty box becomes "0" and "007" becomes "7".
  if (std::to_string(value) != Editor.GetText()) Editor.SetText(std::to_string(value));
}

void TSM_BankMoneyForm::Show() {
  for (TSe_Editor* e : {LeftBalanceEdit, LeftAmount, RightBalanceEdit, RightAmount}) ShowInBox(*e, "0");
  TSe_FixedForm::Show();
}

void TSM_BankMoneyForm::Hide() {
  // Taken before the base Hide, so the use ends once per showing.
  const bool wasShown = Visible;
  TSe_FixedForm::Hide();
  if (wasShown) EndUse();
}

void TSM_BankMoneyForm::EndUse() {
  EndBankUse(Remote);
}

void TSM_BankMoneyForm::ShowBalances() {
  ShowInBox(*LeftBalanceEdit, SevenDigits(LeftBalance()));
  ShowInBox(*RightBalanceEdit, SevenDigits(RightBalance()));
}

void TSM_BankMoneyForm::Paint() {
  ShowBalances();
  TSe_FixedForm::Paint();
}

// The amount must be in place before SedMsg, and the family decides which field carries it.
void TSM_BankMoneyForm::SendAmount(uint8_t Family, uint8_t Sub, int32_t Amount) {
  if (!FConnect) return;
  if (Family == 23)
    FConnect->State.Trade.CityMoney = Amount;
  else
    FConnect->State.Trade.BankMoney = Amount;
  FConnect->SedMsg(Family, Sub);
}

// The sum is taken in 64 bits so it cannot wrap. With 9,999,000 in the bank, 999 is accepted and
// 1,000 is refused without a notice.
void TSM_BankMoneyForm::Deposit() {
  const int32_t amount = AmountOf(*RightAmount);
  // The bank never holds more than 9,999,999.
  if (amount <= 0 || amount > RightBalance() || int64_t{LeftBalance()} + amount > kMaxMoney) return;
  SendAmount(30, 4, amount);
}

// The same limit guards the other side: the carried Gold may not pass kMaxMoney either.
void TSM_BankMoneyForm::Withdraw() {
  const int32_t amount = AmountOf(*LeftAmount);
  if (amount <= 0 || amount > LeftBalance() || int64_t{RightBalance()} + amount > kMaxMoney) return;
  SendAmount(30, 3, amount);
}

TMR_CityMoneyForm::TMR_CityMoneyForm() {
  Name = "TMR_CityMoneyForm";
}

int32_t TMR_CityMoneyForm::LeftBalance() const {
  return Player ? Player->CityMoney : 0;
}

// The city count is checked before the amount is tested for zero, so a player with fewer than two
// cities gets the notice even with 0 in the box.
void TMR_CityMoneyForm::Deposit() {
  const int32_t amount = AmountOf(*RightAmount);
  if (amount > RightBalance()) return;
  if (!CityManage || CityManage->OwnedCityCount() < 2) return tk::Notice("擁有城池數不足無法使用!");
  if (amount > 0) SendAmount(23, 86, amount);
}

// Needs no minimum number of cities, unlike Deposit.
void TMR_CityMoneyForm::Withdraw() {
  const int32_t amount = AmountOf(*LeftAmount);
  if (amount > 0 && amount <= LeftBalance()) SendAmount(23, 85, amount);
}

// Passes false whatever Remote says, so closing this window lets the map event go on and sends no
// 30/8.
void TMR_CityMoneyForm::EndUse() {
  EndBankUse(false);
}
