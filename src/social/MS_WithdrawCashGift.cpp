/*
 * Shows a gift balance beside the player's money and asks the server to move an amount from one to
 * the other. RevBalance resets the fields and opens the window, RevBalanceUpdate changes only the
 * figures, and Withdraw checks the typed amount, puts it in the connection state and sends 45/7.
 * Nothing is subtracted here: the balance changes when a server message brings a new one or Hide
 * zeroes it.
 */
#include "social/MS_WithdrawCashGift.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "social/MarriageNotices.h"
#include "social/MarriagePayload.h"
#include "social/SocialButton.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kRefusalMs = 3000;
constexpr int64_t kMoneyCap = 10000000;

TSe_Editor* Field(TSe_GrBasic* Parent, int32_t X, int32_t Y, bool ReadOnly) {
  auto* e = new TSe_Editor(Parent);
  e->SetPosition(X, Y);
  e->SetSize(133, 24);
  e->UpdateLayout();
  e->SetTextColor(0xFFFF);
  e->SetInputFilter(1);
  // Seven digits end at 9999999, one below kMoneyCap.
  e->SetMaxLength(7);
  e->ReadOnly = ReadOnly;
  return e;
}

}  // namespace

TMS_WithdrawCashGift::TMS_WithdrawCashGift() {
  Name = "TMS_WithdrawCashGift";
  SetupPicture("Form_WithdrawCashGift", (ScreenWidth - 471) / 2, (ScreenHeight - 194) / 2, 471, 194, false);
  EscClosable = false;
  CanMinimise = false;
  CloseButton = SocialButton(this, "btn_close", (Width - 72) / 2, Height - 40, 72, 25, [this] { Hide(); });
  SocialButton(this, "btn_close_s", Width - 25, 4, 17, 17, [this] { Hide(); });
  WithdrawButton = SocialButton(this, "Arrow_R4", 225, 82, 24, 20, [this] { Withdraw(); });
  UpButton = SocialButton(this, "arrow_up1", 40, 96, 12, 11, [this] { StepUp(); });
  DownButton = SocialButton(this, "arrow_dw1", 40, 113, 12, 11, [this] { StepDown(); });
  AmountEditor = Field(this, 54, 99, false);
  BalanceEditor = Field(this, 54, 65, true);
  MoneyEditor = Field(this, 288, 89, true);
  Visible = false;
}

void TMS_WithdrawCashGift::ShowValues() {
  BalanceEditor->SetText(std::to_string(Balance));
  MoneyEditor->SetText(std::to_string(marriage::Money()));
}

bool TMS_WithdrawCashGift::ReadAmount(int64_t& Value) const {
  const std::string& t = AmountEditor->Text;
  // Zeroed first because from_chars leaves Value untouched when the text does not start with a
  // number; such text counts as 0 and still returns true.
  Value = 0;
  if (t.empty()) return false;
  std::from_chars(t.data(), t.data() + t.size(), Value);
  return true;
}

void TMS_WithdrawCashGift::RevBalance(std::string_view Payload) {
  AmountEditor->Clear();
  BalanceEditor->Clear();
  MoneyEditor->Clear();
  Balance = Amount = 0;
  TMarriagePayload p(Payload);
  Balance = p.I32();
  ShowValues();
  AmountEditor->SetText("0");
  Show();
}

// The unsigned balance of 45/12 lands in the same signed field as 45/11's.
void TMS_WithdrawCashGift::RevBalanceUpdate(std::string_view Payload) {
  TMarriagePayload p(Payload);
  Balance = int32_t(p.U32());
  ShowValues();
}

void TMS_WithdrawCashGift::StepUp() {
  int64_t amount = 0;
  if (!ReadAmount(amount)) AmountEditor->SetText("0");
  // Capped at the balance: with 500 there, 499 steps to 500 and stays, and a typed 900 drops to
  // 500. An empty field counts as 0.
  AmountEditor->SetText(std::to_string(std::min<int64_t>(Balance, amount + 1)));
}

void TMS_WithdrawCashGift::StepDown() {
  int64_t amount = 0;
  if (!ReadAmount(amount)) AmountEditor->SetText("0");
  AmountEditor->SetText(std::to_string(std::max<int64_t>(0, amount - 1)));
}

void TMS_WithdrawCashGift::Withdraw() {
  // Zeroed first, so a refused try leaves no earlier amount behind.
  Amount = 0;
  int64_t amount = 0;
  if (!ReadAmount(amount)) return;
  if (amount > Balance) return marriage::Box("禮金金額不足！", kRefusalMs);
  // The sum has to stay below the cap: with 9999000 in hand, 999 passes and 1000 is refused.
  if (marriage::Money() + amount >= kMoneyCap) return marriage::Box("金錢超過最大上限", kRefusalMs);
  // The cast cannot overflow upward, as the amount is at most Balance, itself an int32_t.
  Amount = int32_t(amount);
  if (!FConnect) return;
  FConnect->State.Social.CashGift = Amount;
  FConnect->SedMsg(45, 7);
}

void TMS_WithdrawCashGift::Hide() {
  const bool shown = Visible;
  TSe_Form::Hide();
  Balance = Amount = 0;
  AmountEditor->Clear();
  BalanceEditor->Clear();
  MoneyEditor->Clear();
  marriage::StepDone(shown);
}
