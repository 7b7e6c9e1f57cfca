// The trade messages of family 25 (opening, results, invitations, the partner's offer) over random
// payloads, with the item trade window built and one other player on the map, so that an opening
// and an invitation find their partner.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "trade/CY_TradeMenu.h"
#include "trade/TradeFNpcManage.h"
#include "trade/TradeManage.h"
#include "trade/TradePlusManage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  CY_TradeMenu = std::make_unique<TCY_TradeMenu>();
  HumManage->ShowPlayer(0x01010101);
  TTradeManage item;
  TTradeFNpcManage general;
  TTradePlusManage plus;
  const std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 11) {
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
    default:
      plus.RevPlusTradeInvite(p);
      break;
  }
  // An opened window refreshes its own side and takes a partner offer after it.
  item.RevPartnerOffer(p);
  CY_TradeMenu->RefreshOwnSlots();
  CY_TradeMenu.reset();
  HumManage.reset();
  Player.reset();
  return 0;
}
