/*
 * Handles the combined trade with the clicked player, from the request to the closing of its
 * window. RequestPlusTrade has its own check order, adding a minimum level for both sides, and
 * sends the partner's id only when nothing objects. The Rev methods pass open, offer and result
 * messages to the combined window if it exists, and invitations to the shared prompt.
 */
#include "trade/TradePlusManage.h"

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"

namespace tc = trade_common;
namespace ts = trade_seams;

namespace {

// Fills the text's %d with the current minimum level, the same figure RequestPlusTrade compares
// against.
void LevelBox(const char* Utf8) {
  item_talk::BoxB5(item_talk::FormatNumber(Utf8, tc::MinTradeLevel()), 1500);
}

}  // namespace

void TTradePlusManage::RequestPlusTrade() {
  if (!Player || tc::CursorMode() != tc::kPlusTradeMode) return;
  const TBasePlayer* target = tc::ClickedPlayer();
  if (!target) return;
  if (Player->Gathering) return tc::Box("正在採集", 1500);
  if (target->Gathering) return tc::Box("對方忙碌中", 1500);
  // Both players must reach this level; with a minimum of 30, level 29 is refused and 30 passes.
  const uint16_t least = tc::MinTradeLevel();
  if (Player->Level < least) return LevelBox("此功能需滿%d級才可使用");
  if (target->Level < least) return LevelBox("對方未滿%d級，不能使用此功能");
  if (!Player->CheckNotBusy()) return;
  if (target->FightState == tc::kWatchingFight) return tc::Box("對方在觀戰中,無法交易", 1500);
  PartnerId = target->Id;
  if (character_seams::IsGmBody(target->Id)) return tc::Box("不能和天神交易", 1200);
  // Either of the two scene bits is enough to forbid this trade, whereas CheckTradeRequest tests
  // the one mask its caller passes.
  if (tc::SceneForbids(0x10) || tc::SceneForbids(0x20)) return tc::Notice("此地禁止交易！");
  if (ts::Ask(ts::TradeHooks.TableGameActive, false)) return tc::Box("參加自摸棋中，無法使用此功能。", 1200);
  tc::Send(51, PartnerId);
}

void TTradePlusManage::RevPlusTradeOpen(std::string_view Payload) {
  int32_t id = 0;
  if (tc::ReadI32(Payload, 2, id) && MS_TradePlusMenu) MS_TradePlusMenu->Open(id);
}

void TTradePlusManage::RevPlusTradeResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  tc::ShowResult(tc::TTradeKind::Plus, static_cast<uint8_t>(Payload[1]));
  if (MS_TradePlusMenu) MS_TradePlusMenu->Hide();
}

void TTradePlusManage::RevPlusPartnerOffer(std::string_view Payload) {
  if (MS_TradePlusMenu) MS_TradePlusMenu->ApplyPartnerOffer(Payload);
}

void TTradePlusManage::RevPlusTradeInvite(std::string_view Payload) {
  tc::Invite(Payload, "%s 想要與你交易,是否同意?", 54, 55);
}
