/*
 * Adapts the mall's purchase dialog to goods that go straight into the bag. Confirm checks count,
 * item and bag space, Buy checks the listing and the currency, and SendPurchase hands the values
 * to the quick-buy window for sending.
 */
#include "trade/CC_QuickBuyPopForm.h"

#include <algorithm>

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/MallTalk.h"
#include "widgets/Se_Editor.h"

TCC_QuickBuyPopForm::TCC_QuickBuyPopForm() {
  Name = "TCC_QuickBuyPopForm";
}

void TCC_QuickBuyPopForm::CountChanged(TSe_Editor& Box) {
  // Typing is set while this method rewrites the box, so a change event raised by that rewrite
  // does not start it again.
  if (Typing) return;
  const int64_t typed = BoxNumber(Box);
  // Typing 300 gives 255 and the limit message; single-unit items stop at 1.
  int64_t c = std::min<int64_t>(typed, 255);
  if (SingleUnitItem(ItemId)) c = std::min<int64_t>(c, 1);
  Count = uint8_t(c);
  Typing = true;
  ShowText(Box, rtl::Format("%3d", int32_t{Count}));
  Typing = false;
  if (typed >= 256) mall_talk::Box(B5("數量已達上限"), 1500);
}

void TCC_QuickBuyPopForm::Confirm() {
  const int64_t n = BoxNumber(*BuyCountBox);
  if (n == 0 || !FItem || FItem->RecordIndex(ItemId) == 0) return;
  Count = uint8_t(std::min<int64_t>(n, 255));
  if (mall_talk::FreeCarriedSlots() < mall_talk::SlotsNeeded(Count, Quantity, ItemId))
    return mall_talk::Notice(B5("您身上物品欄已滿"));
  if (Currency == 1 || Currency == 2) Buy(Currency, Count);
}

void TCC_QuickBuyPopForm::Buy(uint8_t NewCurrency, int Units) {
  if (!StillListed() || (NewCurrency != 1 && NewCurrency != 2) || Units < 1 || Units > 255) return;
  // Currency 1 takes the silver price, currency 2 the other one.
  SendPurchase({}, Units, NewCurrency == 1 ? PriceSilver : PriceFiveZhu, NewCurrency);
}

void TCC_QuickBuyPopForm::SendPurchase(const std::string&, int Units, uint16_t UnitPrice,
                                       uint8_t NewCurrency) {
  if (CC_QuickBuyForm)
    CC_QuickBuyForm->SendBuy(uint8_t(Units), Category, Position, ItemId, UnitPrice, NewCurrency);
}
