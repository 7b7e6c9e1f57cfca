#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The gift money window: the server shows the couple's collected gifts (45/11) and refreshes them
// (45/12); the player takes some of it into his money (45/7).
class TMS_WithdrawCashGift : public TSe_Form {
 public:
  TMS_WithdrawCashGift();

  void Hide() override;

  void RevBalance(std::string_view Payload);        // 45/11, from the sub-code byte on
  void RevBalanceUpdate(std::string_view Payload);  // 45/12
  void StepUp();
  void StepDown();
  void Withdraw();

  int32_t Balance = 0;
  int32_t Amount = 0;
  TSe_Editor* AmountEditor = nullptr;
  TSe_Editor* BalanceEditor = nullptr;
  TSe_Editor* MoneyEditor = nullptr;
  TSe_FixedButton* WithdrawButton = nullptr;
  TSe_FixedButton* UpButton = nullptr;
  TSe_FixedButton* DownButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;

 private:
  void ShowValues();
  // The amount editor's number; false when it is empty.
  bool ReadAmount(int64_t& Value) const;
};

inline std::unique_ptr<TMS_WithdrawCashGift> MS_WithdrawCashGift;
