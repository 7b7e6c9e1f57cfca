/*
 * Runs the item trade exchange: a request on the clicked player goes out only after a shared chain
 * of checks, and server messages drive the item trade window. RequestTrade stores the partner's id
 * and sends it; the Rev methods open, fill or hide the window, doing nothing to it when it does
 * not exist. An incoming invitation goes to the shared prompt with its two answer codes.
 */
#include "trade/TradeManage.h"

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "trade/CY_TradeMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"

namespace tc = trade_common;
namespace ts = trade_seams;

// The first failing check ends the chain, mostly after its own message. PartnerId is written
// before the later checks, so a refusal further down still leaves the new id in it.
bool CheckTradeRequest(uint8_t Mode, int32_t& PartnerId, uint8_t SceneMask, const char* SceneText) {
  if (!Player || tc::CursorMode() != Mode) return false;
  const TBasePlayer* target = tc::ClickedPlayer();
  if (!target) return false;
  if (target->FightState == tc::kWatchingFight) return tc::Box("對方在觀戰中,無法交易", 1500), false;
  PartnerId = target->Id;
  if (character_seams::IsGmBody(target->Id)) return tc::Box("不能和天神交易", 1200), false;
  if (Player->Gathering) return tc::Box("正在採集", 1500), false;
  if (target->Gathering) return tc::Box("對方忙碌中", 1500), false;
  if (!Player->CheckNotBusy()) return false;
  if (tc::SceneForbids(SceneMask)) return tc::Notice(SceneText), false;
  if (ts::Ask(ts::TradeHooks.TableGameActive, false))
    return tc::Box("參加自摸棋中，無法使用此功能。", 1200), false;
  return true;
}

void TTradeManage::RequestTrade() {
  if (CheckTradeRequest(tc::kItemTradeMode, PartnerId, 0x10, "此地禁止安全交易")) tc::Send(1, PartnerId);
}

void TTradeManage::RevTradeOpen(std::string_view Payload) {
  int32_t id = 0;
  if (tc::ReadI32(Payload, 2, id) && CY_TradeMenu) CY_TradeMenu->Open(id);
}

void TTradeManage::RevTradeResult(std::string_view Payload) {
  // The result code is the second byte, so a shorter payload is dropped and the window stays open.
  if (Payload.size() < 2) return;
  tc::ShowResult(tc::TTradeKind::Item, static_cast<uint8_t>(Payload[1]));
  if (CY_TradeMenu) CY_TradeMenu->Hide();
}

void TTradeManage::RevPartnerOffer(std::string_view Payload) {
  if (CY_TradeMenu) CY_TradeMenu->ApplyPartnerOffer(Payload);
}

void TTradeManage::RevTradeInvite(std::string_view Payload) {
  tc::Invite(Payload, "%s 想要與你交易,是否同意?", 4, 5);
}
