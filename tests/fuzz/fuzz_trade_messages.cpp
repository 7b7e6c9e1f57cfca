// The trade messages of family 25 (opening, results, invitations, the partner's offer, the
// official-silver market) and the auction house's family 90 over random payloads, with the windows
// built and one other player on the map, so that an opening and an invitation find their partner;
// then the stall messages of families 15 and 23 with the stall windows built.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "trade/CC_AuctionForm.h"
#include "trade/CC_AuctionSaleForm.h"
#include "trade/CC_CreditTradeForm.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/CY_TradeMenu.h"
#include "trade/CY_VendeCardMenu.h"
#include "trade/CY_VenderMenu.h"
#include "trade/FNpcVenderManage.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/MS_FNpcVenderMenu.h"
#include "trade/SM_BuyVenderMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeFNpcManage.h"
#include "trade/TradeManage.h"
#include "trade/TradePlusManage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  CY_TradeMenu = std::make_unique<TCY_TradeMenu>();
  CY_TradeFNpcMenu = std::make_unique<TCY_TradeFNpcMenu>();
  MS_TradePlusMenu = std::make_unique<TMS_TradePlusMenu>();
  CC_CreditTradeForm = std::make_unique<TCC_CreditTradeForm>();
  CC_AuctionForm = std::make_unique<TCC_AuctionForm>();
  CC_AuctionSaleForm = std::make_unique<TCC_AuctionSaleForm>();
  HumManage->ShowPlayer(0x01010101);
  TTradeManage item;
  TTradeFNpcManage general;
  TTradePlusManage plus;
  const std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  CY_VenderMenu = std::make_unique<TCY_VenderMenu>();
  SM_BuyVenderMenu = std::make_unique<TSM_BuyVenderMenu>();
  CY_VendeCardMenu = std::make_unique<TCY_VendeCardMenu>();
  MS_FNpcVenderMenu = std::make_unique<TMS_FNpcVenderMenu>();
  MS_BuyFNpcVenderMenu = std::make_unique<TMS_BuyFNpcVenderMenu>();
  TFNpcVenderManage stalls;
  switch (data[0] % 32) {
    case 0:
      item.RevTradeOpen(p);
      break;
    case 1:
      item.RevTradeResult(p);
      break;
    case 2:
      item.RevPartnerOffer(p);
      break;
    case 3:
      item.RevTradeInvite(p);
      break;
    case 4:
      general.RevGeneralTradeOpen(p);
      break;
    case 5:
      general.RevGeneralTradeResult(p);
      break;
    case 6:
      general.RevGeneralTradeInvite(p);
      break;
    case 7:
      plus.RevPlusTradeOpen(p);
      break;
    case 8:
      plus.RevPlusTradeResult(p);
      break;
    case 9:
      plus.RevPlusPartnerOffer(p);
      break;
    case 10:
      plus.RevPlusTradeInvite(p);
      break;
    case 11:
      CC_CreditTradeForm->RevOffers(p);
      break;
    case 12:
      CC_CreditTradeForm->RevSellResult(p);
      break;
    case 13:
      CC_CreditTradeForm->RevBuyResult(p);
      break;
    case 14:
      CC_CreditTradeForm->RevPage(p);
      break;
    case 15:
      CC_AuctionSaleForm->ShowListingResult(p);
      break;
    case 16:
      CC_AuctionForm->RevSales(p);
      break;
    case 17:
      CC_AuctionForm->RevPage(p);
      break;
    case 18:
      CC_AuctionSaleForm->ShowBidResult(p);
      break;
    case 19:
      CC_AuctionForm->RevSale(p);
      break;
    case 20:
      CC_AuctionForm->RevTab(p);
      break;
    case 21:
      CY_TradeFNpcMenu->ReadPartnerGeneral(p);
      break;
    case 22:
      stalls.RevOwnStallOpened(p);
      break;
    case 23:
      stalls.RevStallList(p);
      break;
    case 24:
      stalls.RevStallClosed(p);
      break;
    case 25:
      stalls.RevStallGoods(p);
      break;
    case 26:
      // The details go to the entry chosen after a listing.
      stalls.RevStallGoods(p);
      MS_BuyFNpcVenderMenu->ChooseGeneral(1);
      stalls.RevStallGeneral(p);
      break;
    case 27:
      stalls.RevStallSold(p);
      break;
    case 28:
      stalls.RevStallRefusal(p);
      break;
    case 29:
      SM_BuyVenderMenu->ReadStall(p);
      break;
    case 30:
      CY_VenderMenu->ReadSaleNotice(p);
      break;
    default:
      CY_VendeCardMenu->ReadCardResult(p);
      break;
  }
  MS_BuyFNpcVenderMenu.reset();
  MS_FNpcVenderMenu.reset();
  CY_VendeCardMenu.reset();
  SM_BuyVenderMenu.reset();
  CY_VenderMenu.reset();
  // The lists drawn from whatever arrived.
  CC_CreditTradeForm->RefreshList();
  CC_AuctionForm->CountOwnLots(0x01010101);
  // An opened window refreshes its own side and takes a partner offer after it.
  item.RevPartnerOffer(p);
  CY_TradeMenu->RefreshOwnSlots();
  CY_TradeMenu.reset();
  CC_AuctionSaleForm.reset();
  CY_TradeFNpcMenu.reset();
  MS_TradePlusMenu.reset();
  CC_AuctionForm.reset();
  CC_CreditTradeForm.reset();
  HumManage.reset();
  Player.reset();
  return 0;
}
