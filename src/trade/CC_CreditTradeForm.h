#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TCL_ComboBox;
class TMS_Editor;
class TMS_SelectTextPlus;
class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;
class TSe_Memo;

// One offer of official silver for game money.
struct rCreditTrade {
  std::string SellerName;
  int32_t SellerId = 0;  // 0: empty
  uint16_t Amount = 0;
  int32_t Price = 0;
};

// The official-silver market: up to 200 offers from the server, ten a page. The player sells 100 to
// 1000 official silver at a price, stops his own sale or buys another player's offer; the market keeps
// 2 % of each side, and the seller's money goes to the sales profit, withdrawn into carried money.
class TCC_CreditTradeForm : public TSe_Form {
 public:
  static constexpr int kOffers = 200;
  static constexpr int kPageRows = 10;

  TCC_CreditTradeForm();

  void Show() override;
  void Hide() override;
  void Paint() override;

  void ClearAll();
  void RequestList();
  void ToggleHelp();
  void AmountChanged();
  void ClampPrice();
  void ClearInputs();
  void Sell();
  void Buy();
  void ConfirmBuy();
  void StopSale();
  void WithdrawProfit();
  void AddOffer(const rCreditTrade& Offer, int Index);
  void RemoveOffer(int Index);
  int OfferAtPosition(int K) const;
  int FindOffer(int32_t SellerId) const;
  void SelectRow(int Row);
  void ShowRatio(int Row);
  void StepPage(int Direction);  // 1 previous, 2 next
  void SetPageCount(int N);
  void SetPageFromCount(int N);
  void RefreshList();
  void RefreshButtons();

  // Family 25 from the server, the payload from the sub-code on.
  void RevOffers(std::string_view Payload);      // 25/56
  void RevSellResult(std::string_view Payload);  // 25/57
  void RevBuyResult(std::string_view Payload);   // 25/58
  void RevClosed();                              // 25/59
  void RevPage(std::string_view Payload);        // 25/60: one offer removed

  // The confirmation texts (Big5) of a sale and of a purchase.
  static std::string SellQuestion(uint16_t Amount, int32_t Price);
  static std::string BuyQuestion(uint16_t Amount, int32_t Price);

  std::array<rCreditTrade, kOffers + 1> Offers{};  // 1..200
  int OfferCount = 0;
  int Selected = 0;
  int32_t PendingSeller = 0;
  uint16_t PendingAmount = 100;
  int32_t PendingPrice = 0;
  uint32_t WithdrawAmount = 0;
  int Page = 1;
  int PageCount = 1;
  bool HelpOnFirstOpen = true;

  TSe_Editor* SilverBox = nullptr;
  TSe_Editor* ProfitBox = nullptr;
  TSe_Editor* MoneyBox = nullptr;
  TSe_Memo* TermsMemo = nullptr;  // the market's unit and fee
  TCL_ComboBox* AmountList = nullptr;
  TMS_Editor* PriceBox = nullptr;
  TSe_FixedButton* SaleButton = nullptr;
  TSe_FixedButton* StopSaleButton = nullptr;
  TSe_FixedButton* ClearButton = nullptr;
  TSe_Button* ProfitButton = nullptr;
  TSe_FixedButton* BuyButton = nullptr;
  TSe_FixedButton* HelpButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* CloseSmallButton = nullptr;
  TMS_SelectTextPlus* OfferList = nullptr;
  TSe_FixedButton* PrevButton = nullptr;
  TSe_FixedButton* NextButton = nullptr;

 private:
  int RowOfOffer(int Index, int& OfferPage) const;
  int32_t OwnId() const;
};

inline std::unique_ptr<TCC_CreditTradeForm> CC_CreditTradeForm;
