#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_FixedForm.h"

class TSe_Button;
class TSe_Editor;

// The bank money window: the bank balance on the left, the carried money on the right, an amount
// under each; the arrows between them deposit (30/4) or withdraw (30/3). The server's 30/11 and
// 30/12 change the balances.
class TSM_BankMoneyForm : public TSe_FixedForm {
 public:
  static constexpr int32_t kWidth = 471, kHeight = 194;
  static constexpr int32_t kMaxMoney = 9999999;

  TSM_BankMoneyForm();
  ~TSM_BankMoneyForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  // Writes both balances, right-aligned in seven digits.
  virtual void ShowBalances();
  virtual void Deposit();
  virtual void Withdraw();

  // The left balance (the bank's money here) and the right one (the carried money).
  virtual int32_t LeftBalance() const;
  int32_t RightBalance() const;
  // An amount editor's value, 0 when it holds no number.
  static int32_t AmountOf(const TSe_Editor& Editor);
  // Steps an amount by Delta within 0..Balance.
  static void Step(TSe_Editor& Editor, int32_t Delta, int32_t Balance);

  bool Remote = false;
  TSe_Editor* LeftBalanceEdit = nullptr;
  TSe_Editor* LeftAmount = nullptr;
  TSe_Editor* RightBalanceEdit = nullptr;
  TSe_Editor* RightAmount = nullptr;
  TSe_Button* DepositButton = nullptr;
  TSe_Button* WithdrawButton = nullptr;

 protected:
  // Hiding ends the use: a remote one with 30/8, one at a banker lets the map event go on.
  virtual void EndUse();
  void SendAmount(uint8_t Family, uint8_t Sub, int32_t Amount);
};

// The city treasury window: the same, with the treasury of the army's cities on the left
// (23/86 deposits, 23/85 withdraws); an army needs two cities to deposit.
class TMR_CityMoneyForm : public TSM_BankMoneyForm {
 public:
  TMR_CityMoneyForm();

  void Deposit() override;
  void Withdraw() override;
  int32_t LeftBalance() const override;

 protected:
  void EndUse() override;
};

inline std::unique_ptr<TSM_BankMoneyForm> SM_BankMoneyForm;
inline std::unique_ptr<TMR_CityMoneyForm> MR_CityMoneyForm;
