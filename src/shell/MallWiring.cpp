/*
 * Connects the mall's windows to the rest of the client in both directions: server messages are
 * routed into the windows, and hooks let the purse, system bar, tooltip and feature switches query
 * or drive them. Handlers that use a window test its global pointer at call time, so wiring can
 * precede the Build functions and a missing window just means no action or an empty answer.
 * WireMall creates the tables and the store-value handler, which are not windows; the Build
 * functions create the windows on demand, and FreeMallForms releases those windows only.
 */
#include "shell/MallWiring.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_PopInfoForm.h"
#include "items/EquipFormSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "shell/FuncsManage.h"
#include "shell/ServerAddresses.h"
#include "shell/SharedUtils.h"
#include "social/MR_FriendForm.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/CC_QuickBuyPopForm.h"
#include "trade/FDiscountItemData.h"
#include "trade/FGoodsSale.h"
#include "trade/FicItemCodeUI.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "trade/MallSeams.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallPopForm.h"
#include "trade/StoreValueUI.h"
#include "widgets/CY_MsgFlash.h"

namespace ms = mall_seams;
namespace ps = purse_seams;

namespace {

constexpr size_t kMallSwitch = TFuncsManage::ByteMall, kFiveZhuSwitch = TFuncsManage::ByteMallTab6;
// Index into the system bar's Attention array; ClearMallNotice sets this entry to 0.
constexpr size_t kMallNoticeButton = 8;

template <class T>
using THandler = void (T::*)(std::string_view);

// Registers a route whose payload goes to one method of the owner's object. The lambda keeps a
// reference to the unique_ptr, not the object's address, so it finds a window that is built later
// or replaced. The owner must therefore outlive the route, which the global pointers do. With no
// object the message is dropped silently.
template <class T>
void On(TDispatcher& Routes, const char* Name, std::unique_ptr<T>& Owner, THandler<T> Handler) {
  // Handler is copied into the lambda, because the parameter is gone by the time a message
  // arrives.
  Routes.Register(Name, [&Owner, Handler](const TRouteCall& call) {
    if (Owner) (Owner.get()->*Handler)(call.Text);
  });
}

}  // namespace

void WireMallRoutes(TDispatcher& r) {
  On(r, "TSM_MallForm.ShowResult", SM_MallForm, &TSM_MallForm::ShowResult);
  On(r, "TSM_MallForm.LoadCatalogue", SM_MallForm, &TSM_MallForm::LoadCatalogue);
  r.Register("TSM_MallForm.CatalogueChanged", [](const TRouteCall&) {
    if (SM_MallForm) SM_MallForm->CatalogueChanged();
  });
  r.Register("inline 66/5", [](const TRouteCall&) {
    if (SM_MallForm) SM_MallForm->RevOpenGranted();
  });
  r.Register("inline 66/11", [](const TRouteCall&) {
    if (CC_QuickBuyForm) CC_QuickBuyForm->Show();
  });
  On(r, "TCC_QuickBuyForm.ShowResult", CC_QuickBuyForm, &TCC_QuickBuyForm::ShowResult);
  On(r, "HandleStoreValueReply", SteamHttpManager, &TSteamHttpManager::HandleStoreValueReply);
  On(r, "TMS_OpportunityAndFateForm.RevPage", MS_OpportunityAndFateForm,
     &TMS_OpportunityAndFateForm::RevPage);
  On(r, "TMS_OpportunityAndFateForm.RevItem", MS_OpportunityAndFateForm,
     &TMS_OpportunityAndFateForm::RevItem);
  On(r, "TMS_OpportunityAndFateForm.RevBuyResult", MS_OpportunityAndFateForm,
     &TMS_OpportunityAndFateForm::RevBuyResult);
  On(r, "TMS_OpportunityAndFateForm.RevItems", MS_OpportunityAndFateForm,
     &TMS_OpportunityAndFateForm::RevItems);
  // The 32-bit value at offset 1 must be 1, and the text starts at offset 5, right behind it. The
  // start is clamped to the payload's size because substr throws when it begins past the end: 12
  // bytes give 7 bytes of text, 5 bytes give an empty string.
  r.Register("inline 66/55", [](const TRouteCall& call) {
    if (MS_OpportunityAndFateForm && TPayloadCodec::I32At(call.Text, 1) == 1)
      MS_OpportunityAndFateForm->RevSchedule(
          std::string(call.Text.substr(std::min<size_t>(5, call.Text.size()))));
  });
}

namespace {

bool MallShown() {
  return SM_MallForm && SM_MallForm->Visible;
}

void WirePurseViews() {
  ps::MallHooks.Shown = MallShown;
  ps::MallHooks.ClearBoxViews = [] {
    if (SM_MallForm) SM_MallForm->ClearBoxIcons();
  };
  ps::MallHooks.SelectBoxPage = [](int page) {
    if (SM_MallForm) SM_MallForm->SelectBoxPage(page);
  };
  ps::MallHooks.RefreshBoxViews = [] {
    if (SM_MallForm) SM_MallForm->RefreshBox();
  };
  ps::MallHooks.AddGiftSender = [](const std::string& name) {
    if (SM_MallForm) SM_MallForm->AddGiftSender(name);
  };
  // The counter lines of the package cards follow the role counters.
  ps::AchievementHooks.RefreshStoreValue = [] {
    if (StoreValueUI && StoreValueUI->Visible) StoreValueUI->RefreshPage();
  };
}

// Without a switch manager the answer is false, so the mall and its extra tab count as off until
// FuncsManage exists.
bool Switch(size_t Byte) {
  return FuncsManage && FuncsManage->Flag(Byte) != 0;
}

void WireMallHooks() {
  ms::MallHooks.Notice = [](const std::string& text, uint8_t size, uint32_t colour) {
    if (MsgFlash) MsgFlash->AddMessage(text, size, colour, 0);
  };
  ms::MallHooks.MallOn = [] { return Switch(kMallSwitch); };
  ms::MallHooks.FiveZhuOn = [] { return Switch(kFiveZhuSwitch); };
  ms::MallHooks.LayoutTabs = [] {
    if (FuncsManage) FuncsManage->LayoutMallTabs();
  };
  ms::MallHooks.ClearMallNotice = [] {
    if (SM_SysTemBar) SM_SysTemBar->Attention[kMallNoticeButton] = 0;
  };
  // Entries with id 0 or an empty name are left out, so the list can be shorter than Friends.
  // Without a friend window it is empty.
  ms::MallHooks.FriendNames = [] {
    std::vector<std::string> names;
    if (!MR_FriendForm) return names;
    for (const auto& f : MR_FriendForm->Friends)
      if (f.Id != 0 && !f.Name.empty()) names.push_back(f.Name);
    return names;
  };
  ms::MallHooks.OpenAddress = [](const std::string& address) { ShellOpen(address); };
  // The address is read anew on each call, not remembered from the time of wiring.
  ms::MallHooks.DepositSite = [] { return ReadServerAddresses(ProgramFolder()).WebSite; };
}

void ToggleMall() {
  if (!SM_MallForm) return;
  if (SM_MallForm->Visible)
    SM_MallForm->Hide();
  else
    SM_MallForm->Show();
}

void WireNeighbours(TFConnect& Connect) {
  SysTemBarHooks.ToggleMall = ToggleMall;
  equip_form_seams::WindowHooks.QuickBuyRequestOpen = [] {
    if (CC_QuickBuyForm) CC_QuickBuyForm->RequestOpen();
  };
  // Both balances are written together into the local player; with no player they are dropped.
  event_seams::Player.SetBalances = [](int32_t silver, int32_t fiveZhu) {
    if (Player) Player->OfficialSilver = silver, Player->WuzhuCoins = fiveZhu;
  };
  event_seams::Windows.ToggleTopUp = [] {
    if (SM_GSFillForm) SM_GSFillForm->ToggleVisible();
  };
  event_seams::Windows.RevTopUpPage = [](const std::string& payload) {
    if (SM_GSFillForm) SM_GSFillForm->ShowPaymentPage(payload);
  };
  // An empty string stands for both no code window and no pending code; the asker cannot tell them
  // apart.
  Connect.Sources.GiftCode = [] { return FicItemCodeUI ? FicItemCodeUI->PendingCode : std::string(); };
  PopInfoHooks.GiftSender = [](const TSe_ItemImage& icon) {
    return SM_MallForm ? SM_MallForm->GiftSenderOf(icon) : std::string();
  };
}

}  // namespace

// The three objects are created only when absent, so a second call keeps the loaded ones. The
// hooks are plain assignments, and a later call replaces the earlier ones.
void WireMall(TFConnect& Connect) {
  if (!FGoodsSale) FGoodsSale = std::make_unique<TFGoodsSale>(ProgramFolder());
  if (!FDiscountItemData) FDiscountItemData = std::make_unique<TFDiscountItemData>();
  if (!SteamHttpManager) SteamHttpManager = std::make_unique<TSteamHttpManager>();
  WireMallRoutes(Connect.Routes());
  WirePurseViews();
  WireMallHooks();
  WireNeighbours(Connect);
}

// Gives the switch manager its view of the mall: two queries it can ask while working out a
// layout, and ApplyMallLayout, which carries the finished layout to the window.
void WireMallSwitches(TFuncsManage& Funcs) {
  Funcs.Windows.MallTabHasGoods = [](int tab) {
    // The tab number is narrowed to a byte, so only 0 to 255 reach the category count unchanged.
    return FGoodsSale && FGoodsSale->CategoryCount(uint8_t(tab)) > 0;
  };
  Funcs.Windows.MallCellGoods = [](int cell) {
    return SM_MallForm ? uint32_t(SM_MallForm->CardGoods(cell)) : 0u;
  };
  Funcs.Windows.ApplyMallLayout = [](const TMallLayout& layout) {
    if (!SM_MallForm) return;
    // Tabs and cells count from 1, and entry 0 of either array is not read here. The layout must
    // hold indices up to 13 for tabs and 9 for cells.
    for (int t = 1; t <= 13; ++t) {
      const TMallLayout::Tab& tab = layout.Tabs[size_t(t)];
      SM_MallForm->PlaceTab(t, tab.Visible, tab.X, tab.Y);
    }
    for (int c = 1; c <= 9; ++c) {
      const TMallLayout::Cell cell = layout.Cells[size_t(c)];
      // ShowCard takes the cell's state as a number: Keep becomes 0, Show becomes 1 and any other
      // state 2.
      SM_MallForm->ShowCard(c, cell == TMallLayout::Cell::Keep ? 0 : cell == TMallLayout::Cell::Show ? 1 : 2);
    }
    SM_MallForm->ShowArrows(layout.ArrowsVisible);
    // Tab 0 means no change of selection. The choice is applied last, when the tabs, cards and
    // arrows already follow the new layout.
    if (layout.SelectedTab != 0) SM_MallForm->SelectTab(layout.SelectedTab);
  };
}

// Creates the window on the first call and returns the same one afterwards. The global unique_ptr
// stays the owner, so the caller must not delete the result or use it after FreeMallForms.
template <class T>
TSe_Component* Build(std::unique_ptr<T>& Owner) {
  if (!Owner) Owner = std::make_unique<T>();
  return Owner.get();
}

TSe_Component* BuildMallForm(TForm1&) {
  return Build(SM_MallForm);
}
TSe_Component* BuildMallPopForm(TForm1&) {
  return Build(SM_MallPopForm);
}
TSe_Component* BuildQuickBuyForm(TForm1&) {
  return Build(CC_QuickBuyForm);
}
TSe_Component* BuildQuickBuyPopForm(TForm1&) {
  return Build(CC_QuickBuyPopForm);
}
TSe_Component* BuildGSFillForm(TForm1&) {
  return Build(SM_GSFillForm);
}
TSe_Component* BuildStoreValueUI(TForm1&) {
  // Build is not used here because the offers must be loaded once, right after creation. A
  // repeated call returns the existing window without reading them again.
  if (!StoreValueUI) {
    StoreValueUI = std::make_unique<TStoreValueUI>();
    StoreValueUI->LoadOffers(ProgramFolder());
  }
  return StoreValueUI.get();
}
TSe_Component* BuildFicItemCodeUI(TForm1&) {
  return Build(FicItemCodeUI);
}
TSe_Component* BuildOpportunityAndFateForm(TForm1&) {
  return Build(MS_OpportunityAndFateForm);
}

// Releases the windows in the reverse order of the Build functions above. The hooks and routes
// stay installed and find null pointers from then on.
void FreeMallForms() {
  MS_OpportunityAndFateForm.reset();
  FicItemCodeUI.reset();
  StoreValueUI.reset();
  SM_GSFillForm.reset();
  CC_QuickBuyPopForm.reset();
  CC_QuickBuyForm.reset();
  SM_MallPopForm.reset();
  SM_MallForm.reset();
}
