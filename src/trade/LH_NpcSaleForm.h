#pragma once
#include <memory>

#include "trade/LH_SaleForm.h"

// The NPC shop: goods priced in gold, bought with 27/1.
class TLH_NpcSaleForm : public TLH_SaleForm {
 public:
  TLH_NpcSaleForm();

  void ShowPage(uint16_t P) override;
  void SelectGoods(int32_t CellIndex) override;
  void Buy() override;
  void Hide() override;
  void Paint() override;

  int32_t CurrencyIcon = -1;
};

inline std::unique_ptr<TLH_NpcSaleForm> LH_NpcSaleForm;

// What the two NPC shops share: the purchase message and the currency line.
namespace npc_shop {
// Stages the chosen entry and the quantity and sends (27, Sub).
void SendPurchase(uint8_t Sub, uint8_t Entry, uint16_t Quantity);
// The currency icon at (27, H - 70) and the amount "%12d" at (TextX, H - TextUp).
void PaintCurrency(const TSe_GrBasic& Window, int32_t Icon, int32_t Amount, int32_t TextX, int32_t TextUp);
}  // namespace npc_shop
