/*
 * Carries the general trade through its messages: a request goes out as 25/10 only after
 * CheckTradeRequest agrees, and incoming messages open the window, close it with a result box or
 * raise the invitation question.
 */
#include "trade/TradeFNpcManage.h"

#include "trade/CY_TradeFNpcMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeManage.h"

namespace tc = trade_common;

void TTradeFNpcManage::RequestGeneralTrade() {
  if (CheckTradeRequest(tc::kGeneralTradeMode, PartnerId, 0x20, "此地禁止交易武將")) tc::Send(10, PartnerId);
}

void TTradeFNpcManage::RevGeneralTradeOpen(std::string_view Payload) {
  int32_t id = 0;
  if (tc::ReadI32(Payload, 2, id) && CY_TradeFNpcMenu) CY_TradeFNpcMenu->Open(id);
}

void TTradeFNpcManage::RevGeneralTradeResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  // Byte 0 is the sub-code, so the result code is byte 1.
  tc::ShowResult(tc::TTradeKind::General, static_cast<uint8_t>(Payload[1]));
  if (CY_TradeFNpcMenu) CY_TradeFNpcMenu->Hide();
}

void TTradeFNpcManage::RevGeneralTradeInvite(std::string_view Payload) {
  tc::Invite(Payload, "%s 想要與你武將交易,是否同意?", 13, 14);
}
