#include "shell/TradeWiring.h"

#include <memory>

#include "characters/CharacterSeams.h"
#include "characters/QuestSeams.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "trade/CY_TradeMenu.h"
#include "trade/TradeFNpcManage.h"
#include "trade/TradeManage.h"
#include "trade/TradePlusManage.h"
#include "trade/TradeSeams.h"

namespace cs = character_seams;
namespace ts = trade_seams;

namespace {

template <class T>
using THandler = void (T::*)(std::string_view);

template <class T>
void On(TDispatcher& Routes, const char* Name, std::unique_ptr<T>& Owner, THandler<T> Handler) {
  Routes.Register(Name, [&Owner, Handler](const TRouteCall& call) {
    if (Owner) (Owner.get()->*Handler)(call.Text);
  });
}

void WireRoutes(TDispatcher& r) {
  On(r, "TTradeManage.RevTradeOpen", TradeManage, &TTradeManage::RevTradeOpen);
  On(r, "TTradeManage.RevTradeResult", TradeManage, &TTradeManage::RevTradeResult);
  On(r, "TTradeManage.RevPartnerOffer", TradeManage, &TTradeManage::RevPartnerOffer);
  On(r, "TTradeManage.RevTradeInvite", TradeManage, &TTradeManage::RevTradeInvite);
  On(r, "TTradeFNpcManage.RevGeneralTradeOpen", TradeFNpcManage, &TTradeFNpcManage::RevGeneralTradeOpen);
  On(r, "TTradeFNpcManage.RevGeneralTradeResult", TradeFNpcManage, &TTradeFNpcManage::RevGeneralTradeResult);
  On(r, "TTradeFNpcManage.RevGeneralTradeInvite", TradeFNpcManage, &TTradeFNpcManage::RevGeneralTradeInvite);
  On(r, "TTradePlusManage.RevPlusTradeOpen", TradePlusManage, &TTradePlusManage::RevPlusTradeOpen);
  On(r, "TTradePlusManage.RevPlusTradeResult", TradePlusManage, &TTradePlusManage::RevPlusTradeResult);
  On(r, "TTradePlusManage.RevPlusPartnerOffer", TradePlusManage, &TTradePlusManage::RevPlusPartnerOffer);
  On(r, "TTradePlusManage.RevPlusTradeInvite", TradePlusManage, &TTradePlusManage::RevPlusTradeInvite);
}

void WireClicks() {
  cs::OtherHooks.TradeClickedPlayer = [] {
    if (TradeManage) TradeManage->RequestTrade();
  };
  cs::OtherHooks.GeneralTradeClickedPlayer = [] {
    if (TradeFNpcManage) TradeFNpcManage->RequestGeneralTrade();
  };
  cs::OtherHooks.PlusTradeClickedPlayer = [] {
    if (TradePlusManage) TradePlusManage->RequestPlusTrade();
  };
}

}  // namespace

void WireTrade(TFConnect& Connect) {
  if (!TradeManage) TradeManage = std::make_unique<TTradeManage>();
  if (!TradeFNpcManage) TradeFNpcManage = std::make_unique<TTradeFNpcManage>();
  if (!TradePlusManage) TradePlusManage = std::make_unique<TTradePlusManage>();
  WireRoutes(Connect.Routes());
  WireClicks();
  quest_seams::ActionHooks.TradeWindowShown = [] {
    return (CY_TradeMenu && CY_TradeMenu->Visible) || ts::Ask(ts::TradeHooks.PlusTradeShown, false);
  };
  ts::TradeHooks.FeatureLevel = [] { return FuncsManage ? FuncsManage->MinTradeLevel() : uint16_t{0}; };
}

TSe_Component* BuildTradeMenu(TForm1&) {
  if (!CY_TradeMenu) CY_TradeMenu = std::make_unique<TCY_TradeMenu>();
  return CY_TradeMenu.get();
}
