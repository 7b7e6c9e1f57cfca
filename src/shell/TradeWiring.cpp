/*
 * Connects the player trades, the credit market and the auction house to the network, the clicks
 * on other players and the shell's settings. WireTrade creates the three trade managers if needed,
 * then registers routes that pass each message's text to the manager or window that handles it.
 * The windows are built separately by the Build functions, and handlers test for them at call
 * time, so messages for a window not yet built are dropped. TradeHooks carries limits, notices and
 * help state from the shell to the trade windows, and the reset steps clear the market and auction
 * windows.
 */
#include "shell/TradeWiring.h"

#include <memory>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "hud/Se_TeamForm.h"
#include "items/EquipFormSeams.h"
#include "missions/SM_OnLineTip.h"
#include "net/FConnect.h"
#include "shell/ConfigManage.h"
#include "shell/ConstIniMge.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "trade/CC_AuctionForm.h"
#include "trade/CC_AuctionSaleForm.h"
#include "trade/CC_CreditTradeForm.h"
#include "trade/CC_HelpForm.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/CY_TradeMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeFNpcManage.h"
#include "trade/TradeManage.h"
#include "trade/TradePlusManage.h"
#include "trade/TradeSeams.h"

namespace cs = character_seams;
namespace ts = trade_seams;

namespace {

template <class T>
using THandler = void (T::*)(std::string_view);

// Both the owner and the method pointer fix T, so a route cannot pair one class's object with
// another class's method.
template <class T>
void On(TDispatcher& Routes, const char* Name, std::unique_ptr<T>& Owner, THandler<T> Handler) {
  // Owner is captured by reference and must be a global that outlives the dispatcher's use of it.
  // This lets a route registered now find a window built later, and notice when it has been freed;
  // a captured raw pointer would do neither.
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
  On(r, "TCY_TradeFNpcMenu.ReadPartnerGeneral", CY_TradeFNpcMenu, &TCY_TradeFNpcMenu::ReadPartnerGeneral);
  On(r, "TTradeFNpcManage.RevGeneralTradeInvite", TradeFNpcManage, &TTradeFNpcManage::RevGeneralTradeInvite);
  On(r, "TTradePlusManage.RevPlusTradeOpen", TradePlusManage, &TTradePlusManage::RevPlusTradeOpen);
  On(r, "TTradePlusManage.RevPlusTradeResult", TradePlusManage, &TTradePlusManage::RevPlusTradeResult);
  On(r, "TTradePlusManage.RevPlusPartnerOffer", TradePlusManage, &TTradePlusManage::RevPlusPartnerOffer);
  On(r, "TTradePlusManage.RevPlusTradeInvite", TradePlusManage, &TTradePlusManage::RevPlusTradeInvite);
  On(r, "TCC_CreditTradeForm.RevOffers", CC_CreditTradeForm, &TCC_CreditTradeForm::RevOffers);
  On(r, "TCC_CreditTradeForm.RevSellResult", CC_CreditTradeForm, &TCC_CreditTradeForm::RevSellResult);
  On(r, "TCC_CreditTradeForm.RevBuyResult", CC_CreditTradeForm, &TCC_CreditTradeForm::RevBuyResult);
  On(r, "TCC_CreditTradeForm.RevPage", CC_CreditTradeForm, &TCC_CreditTradeForm::RevPage);
  // RevClosed takes no text, so it does not fit THandler and gets its own lambda; the same goes
  // for RevOpen below.
  r.Register("TCC_CreditTradeForm.RevClosed", [](const TRouteCall&) {
    if (CC_CreditTradeForm) CC_CreditTradeForm->RevClosed();
  });
  r.Register("inline 90/1", [](const TRouteCall&) {
    if (CC_AuctionForm) CC_AuctionForm->RevOpen();
  });
  On(r, "TCC_AuctionSaleForm.ShowListingResult", CC_AuctionSaleForm, &TCC_AuctionSaleForm::ShowListingResult);
  On(r, "TCC_AuctionForm.RevSales", CC_AuctionForm, &TCC_AuctionForm::RevSales);
  On(r, "TCC_AuctionForm.RevPage", CC_AuctionForm, &TCC_AuctionForm::RevPage);
  On(r, "TCC_AuctionSaleForm.ShowBidResult", CC_AuctionSaleForm, &TCC_AuctionSaleForm::ShowBidResult);
  On(r, "TCC_AuctionForm.RevSale", CC_AuctionForm, &TCC_AuctionForm::RevSale);
  On(r, "TCC_AuctionForm.RevTab", CC_AuctionForm, &TCC_AuctionForm::RevTab);
}

void WireAuctionConstants() {
  // The constants are read on each call, so values loaded after wiring are still picked up. Until
  // ConstIniMge exists the level is 0 and the two notices are empty.
  ts::TradeHooks.AuctionMinLevel = [] { return ConstIniMge ? ConstIniMge->AuctionMinLevel : uint16_t{0}; };
  ts::TradeHooks.AuctionListingText = [] {
    return ConstIniMge ? ConstIniMge->AuctionSaleNotice : std::string();
  };
  ts::TradeHooks.AuctionBidText = [] { return ConstIniMge ? ConstIniMge->AuctionBuyNotice : std::string(); };
}

// Gives a pointer into the live settings, so HelpPending and HelpSeen read and write the same
// bool. It is null without ConfigManage, and both callers must test for that. The pointer is
// fetched afresh for each call and not kept.
bool* HelpFlag(ts::THelpFlag Flag) {
  if (!ConfigManage) return nullptr;
  TPlayerWindowSettings& w = ConfigManage->WindowSettings;
  // Any flag other than TradeMenu falls to CreditTrade, so a new THelpFlag value needs its own
  // case here.
  return Flag == ts::THelpFlag::TradeMenu ? &w.TradeMenu : &w.CreditTrade;
}

void WireHelp() {
  ts::TradeHooks.HelpPending = [](ts::THelpFlag f) {
    // True means the help has not been seen yet. Without settings the answer is false, so no help
    // is offered whose dismissal could not be recorded.
    const bool* flag = HelpFlag(f);
    return flag && *flag;
  };
  ts::TradeHooks.HelpSeen = [](ts::THelpFlag f) {
    if (bool* flag = HelpFlag(f)) *flag = false;
  };
  ts::TradeHooks.ToggleOnlineHelp = [](int32_t tab, int32_t chapter, int32_t section) {
    if (!SM_OnLineTip) return;
    // An open help window is closed whatever page was asked for; showing a different page takes a
    // second call.
    if (SM_OnLineTip->Visible) return SM_OnLineTip->Hide();
    // Callers count chapters and sections from 0, while ShowHelpPage gets them one higher: chapter
    // 0, section 2 becomes 1 and 3. The tab is passed unchanged.
    SM_OnLineTip->ShowHelpPage(tab, chapter + 1, section + 1);
  };
  ts::TradeHooks.HideOnlineHelp = [] {
    if (SM_OnLineTip) SM_OnLineTip->Hide();
  };
}

void WireClicks() {
  // The request takes no player argument here; the hook just starts it, and each of the three
  // kinds of trade has its own manager.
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
  // Existing managers are kept, so calling this again does not discard a trade in progress.
  if (!TradeManage) TradeManage = std::make_unique<TTradeManage>();
  if (!TradeFNpcManage) TradeFNpcManage = std::make_unique<TTradeFNpcManage>();
  if (!TradePlusManage) TradePlusManage = std::make_unique<TTradePlusManage>();
  WireRoutes(Connect.Routes());
  WireClicks();
  // Covers the three windows for trading with another player; the credit market and the auction
  // house do not count.
  quest_seams::ActionHooks.TradeWindowShown = [] {
    return (CY_TradeMenu && CY_TradeMenu->Visible) || (CY_TradeFNpcMenu && CY_TradeFNpcMenu->Visible) ||
           (MS_TradePlusMenu && MS_TradePlusMenu->Visible);
  };
  // Copies the hook set just above, so the order matters: placed earlier, it would copy whatever
  // was there before. Replacing TradeWindowShown later would not change this copy.
  equip_form_seams::StateHooks.TradeWindowOpen = quest_seams::ActionHooks.TradeWindowShown;
  TeamFormHooks.InConfirmedTrade = trade_common::InConfirmedTrade;
  equip_form_seams::StateHooks.AnyCarriedSlotLocked = [] { return TCC_AuctionForm::AnyCarriedSlotLocked(); };
  // The trade level is asked for on each call, so a change in the feature switches takes effect
  // without wiring again; it is 0 while there are none.
  ts::TradeHooks.FeatureLevel = [] { return FuncsManage ? FuncsManage->MinTradeLevel() : uint16_t{0}; };
  WireHelp();
  WireAuctionConstants();
  // The windows survive the reset and are just emptied, so the market does not carry one session's
  // contents into the next login.
  HandleResetStep(TResetStep::CreditTradeWindow, "TCC_CreditTradeForm", [] {
    if (CC_CreditTradeForm) CC_CreditTradeForm->ClearAll();
  });
  HandleResetStep(TResetStep::AuctionWindow, "TCC_AuctionForm", [] {
    if (CC_AuctionForm) CC_AuctionForm->ClearAll();
  });
}

TSe_Component* BuildTradeMenu(TForm1&) {
  // The global owns the window and the caller gets a plain pointer, which must not be deleted. A
  // second call returns the same window with its state untouched; the other Build functions below
  // follow the same pattern.
  if (!CY_TradeMenu) CY_TradeMenu = std::make_unique<TCY_TradeMenu>();
  return CY_TradeMenu.get();
}

TSe_Component* BuildCreditTradeForm(TForm1&) {
  if (!CC_CreditTradeForm) CC_CreditTradeForm = std::make_unique<TCC_CreditTradeForm>();
  return CC_CreditTradeForm.get();
}

TSe_Component* BuildAuctionForm(TForm1&) {
  if (!CC_AuctionForm) CC_AuctionForm = std::make_unique<TCC_AuctionForm>();
  return CC_AuctionForm.get();
}

TSe_Component* BuildAuctionSaleForm(TForm1&) {
  if (!CC_AuctionSaleForm) CC_AuctionSaleForm = std::make_unique<TCC_AuctionSaleForm>();
  return CC_AuctionSaleForm.get();
}

TSe_Component* BuildHelpForm(TForm1&) {
  if (!CC_HelpForm) CC_HelpForm = std::make_unique<TCC_HelpForm>();
  return CC_HelpForm.get();
}

TSe_Component* BuildTradeFNpcMenu(TForm1&) {
  // Until this has run, the ReadPartnerGeneral route drops its messages and TradeWindowShown
  // counts this window as closed.
  if (!CY_TradeFNpcMenu) CY_TradeFNpcMenu = std::make_unique<TCY_TradeFNpcMenu>();
  return CY_TradeFNpcMenu.get();
}

TSe_Component* BuildTradePlusMenu(TForm1&) {
  if (!MS_TradePlusMenu) MS_TradePlusMenu = std::make_unique<TMS_TradePlusMenu>();
  return MS_TradePlusMenu.get();
}
