#pragma once
#include <memory>

#include "trade/LH_SaleForm.h"

// The army shop: goods priced in army contribution points, lowered or raised by the army's
// internal-affairs settings; bought with 27/3.
class TMR_NpcSaleForm : public TLH_SaleForm {
 public:
  TMR_NpcSaleForm();

  void Show() override;
  void ShowPage(uint16_t P) override;
  void SelectGoods(int32_t CellIndex) override;
  void Buy() override;
  void Hide() override;
  void Paint() override;
  void RefreshDonatePrices();

  // The internal-affairs setting that prices an item: 3 repairs, 4 medicine; 0 none.
  static int AffairSettingOf(uint16_t ThingId);
  // Base × Factor / 10, halves rounded to even.
  static int64_t DonatePrice(int32_t Base, uint8_t Factor);

  int32_t CurrencyIcon = -1;
};

inline std::unique_ptr<TMR_NpcSaleForm> MR_NpcSaleForm;
