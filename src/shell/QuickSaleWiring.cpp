/*
 * Builds the quick-sale filter window once and connects its hooks to the saved flags in the
 * configuration and to the sell window, which may come and go since each hook looks it up when
 * called.
 */
#include "shell/QuickSaleWiring.h"

#include <memory>

#include "missions/ZW_SellQuicklyForm.h"
#include "shell/ConfigManage.h"
#include "trade/NpcServiceSeams.h"
#include "trade/ThingSaleForm.h"

TSe_Component* BuildSellQuicklyForm(TForm1&) {
  if (!ZW_SellQuicklyForm) ZW_SellQuicklyForm = std::make_unique<TZW_SellQuicklyForm>();
  QuickSaleHooks.Flag = [](int index) {
    // The index is checked against both ends before the array is read; an index outside it reads
    // as an unset flag.
    return ConfigManage && index >= 0 && index < TConfigManage::QuickSellCount &&
           ConfigManage->QuickSell[index] != 0;
  };
  QuickSaleHooks.StoreFlags = [](const std::array<uint8_t, 39>& flags) {
    if (!ConfigManage) return;
    // Stops at the shorter of the two arrays, so neither is overrun if their sizes come to differ.
    for (size_t i = 0; i < flags.size() && i < size_t(TConfigManage::QuickSellCount); ++i)
      ConfigManage->QuickSell[i] = flags[i];
  };
  QuickSaleHooks.SellWindowShown = [] { return ThingSaleForm && ThingSaleForm->Visible; };
  QuickSaleHooks.ApplyQuickFilter = [] {
    if (ThingSaleForm) ThingSaleForm->QuickSale();
  };
  npc_service_seams::ServiceHooks.ShowQuickSaleSettings = [] {
    if (ZW_SellQuicklyForm) ZW_SellQuicklyForm->Show();
  };
  return ZW_SellQuicklyForm.get();
}

void FreeSellQuicklyForm() {
  ZW_SellQuicklyForm.reset();
}
