#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_panel.h"

class TLight;
class TSe_FixedButton;
class TSM_MallItemImg;

// One goods card of the mall and the quick-buy window: the item icon, name, price, purchase limit,
// end date and badge animation, with try-on, buy and gift buttons (tag = the card's number).
class TSM_MallItemPanel : public TSe_panel {
 public:
  static constexpr int32_t kWidth = 161, kHeight = 121;

  TSM_MallItemPanel(TSe_GrBasic* Parent, int32_t Number);
  ~TSM_MallItemPanel() override;

  void SetGoods(uint16_t ItemId, uint16_t PriceSilver, uint8_t Quantity, uint8_t Badge,
                uint16_t PriceFiveZhu);
  void Clear();
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  // Try-on is offered for worn items at positions 1..7 and 14..20 (not use type 49) and for use
  // types 18, 23, 26 and 27; gifts for items without restriction bit 0x02.
  static bool CanTryOn(uint16_t ItemId);
  static bool CanGift(uint16_t ItemId);

  TSM_MallItemImg* Icon = nullptr;
  TSe_FixedButton* FitButton = nullptr;
  TSe_FixedButton* BuyButton = nullptr;
  TSe_FixedButton* GiftButton = nullptr;
  std::string ItemName;
  uint16_t PriceSilver = 0;
  uint16_t PriceFiveZhu = 0;
  uint8_t Badge = 0;
  double EndDate = 0;
  bool FiveZhuMode = false;
  bool GiftOffered = true;  // off where only the buy button is used (the quick buy)
  std::unique_ptr<TLight> BadgeLight;

 private:
  void SetFit(bool On);
  void SetGift(bool On);
  void DrawLimit(int32_t X, int32_t Y) const;
};
