#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_FixedForm.h"

class TCL_ComboBox;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;
class TSM_MallItemImg;

// The mall's purchase dialog: a count for oneself (buy mode) or for a friend (gift mode), checked
// against the item box, the purchase limit and the price cap; one request per purchase.
class TSM_MallPopForm : public TSe_FixedForm {
 public:
  static constexpr int32_t kWidth = 180, kHeight = 194;

  TSM_MallPopForm();
  ~TSM_MallPopForm() override;

  void SetMode(int M);
  void SetGoods(uint8_t Category, uint8_t Position);
  void Show() override;
  void Paint() override;
  void StepCount(int Direction);  // 1 up, 2 down
  virtual void Confirm();
  // A count box changed (typed): Box is the box that changed.
  virtual void CountChanged(TSe_Editor& Box);
  void SendGift();
  void SelectCurrency();
  void Buy(const std::string& Receiver, uint8_t NewCurrency, int Units);
  void ClampTotal();

  // Items 22277 and 22993 are sold one unit at a time.
  static bool SingleUnitItem(uint16_t ItemId);
  // The number a count box holds, 0 when it is no number.
  static int64_t BoxNumber(const TSe_Editor& Box);

  int Mode = 1;  // 1 buy, 2 gift
  uint8_t Category = 0, Position = 0;
  uint16_t ItemId = 0;
  uint16_t PriceSilver = 0, PriceFiveZhu = 0;
  uint8_t Quantity = 0;
  uint8_t Currency = 0;  // 1 official silver, 2 five-zhu
  uint8_t Count = 1;

  TSe_Editor* NameBox = nullptr;
  TSe_Editor* SilverPriceBox = nullptr;
  TSe_Editor* FiveZhuPriceBox = nullptr;
  TSM_MallItemImg* Icon = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_panel* BuyPanel = nullptr;
  TSe_FixedButton* CurrencyMark = nullptr;
  TSe_Editor* BuyCountBox = nullptr;
  TSe_FixedButton* BuyUpButton = nullptr;
  TSe_Editor* BuyTotalBox = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_panel* GiftPanel = nullptr;
  TCL_ComboBox* ReceiverBox = nullptr;
  TSe_Editor* GiftCountBox = nullptr;
  TSe_Editor* GiftTotalBox = nullptr;
  TSe_FixedButton* GiftButton = nullptr;

 protected:
  TSe_Editor& ModeCountBox() const;
  static void ShowText(TSe_Editor& Box, const std::string& Text);
  void ShowCount();
  bool StillListed() const;
  // Where a purchase goes: the mall's 66/1, the quick buy's 66/12.
  virtual void SendPurchase(const std::string& Receiver, int Units, uint16_t UnitPrice, uint8_t NewCurrency);
  bool Typing = false;
};

inline std::unique_ptr<TSM_MallPopForm> SM_MallPopForm;
