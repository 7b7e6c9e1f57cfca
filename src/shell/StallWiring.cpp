/*
 * Connects the player-run stalls to the rest of the client. Network messages go by route name to
 * the stall manager or a stall window, while clicks, bag questions and player questions arrive
 * through hooks that look up the global windows when called. WireStalls creates the two managers
 * and installs routes and hooks; the Build functions supply the windows, and FreeStallWindows
 * takes down windows and managers together. Because the hooks test the globals on each call, they
 * may be installed before the windows exist.
 */
#include "shell/StallWiring.h"

#include <memory>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "characters/PurseSeams.h"
#include "hud/CY_MoneyMenu.h"
#include "items/EquipFormSeams.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "shell/WindowRoutes.h"
#include "trade/CL_Vender_OnAir.h"
#include "trade/CY_VendeCardMenu.h"
#include "trade/CY_VenderMenu.h"
#include "trade/FNpcVenderManage.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/MS_FNpcVenderMenu.h"
#include "trade/SM_BuyVenderMenu.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

// Binds route names to member functions. The names are the lookup keys, so renaming a handler in
// C++ must leave the string alone. The last two routes need no window: they only show a notice box
// and ignore the message's content.
void WireRoutes(TDispatcher& r) {
  using window_routes::On;
  using M = TFNpcVenderManage;
  On(r, "TFNpcVenderManage.RevOwnStallOpened", FNpcVenderManage, &M::RevOwnStallOpened);
  On(r, "TFNpcVenderManage.RevStallList", FNpcVenderManage, &M::RevStallList);
  On(r, "TFNpcVenderManage.RevStallClosed", FNpcVenderManage, &M::RevStallClosed);
  On(r, "TFNpcVenderManage.RevStallGoods", FNpcVenderManage, &M::RevStallGoods);
  // 15/33 already carries the name RevStallGeneral; 15/34 keeps its route name.
  On(r, "TFNpcVenderManage.RevStallGeneralInfo", FNpcVenderManage, &M::RevStallGeneral);
  On(r, "TFNpcVenderManage.RevStallSold", FNpcVenderManage, &M::RevStallSold);
  On(r, "TFNpcVenderManage.RevStallRefusal", FNpcVenderManage, &M::RevStallRefusal);
  On(r, "TSM_BuyVenderMenu.ReadStall", SM_BuyVenderMenu, &TSM_BuyVenderMenu::ReadStall);
  On(r, "TCY_VenderMenu.ReadSaleNotice", CY_VenderMenu, &TCY_VenderMenu::ReadSaleNotice);
  On(r, "TCY_VendeCardMenu.ReadCardResult", CY_VendeCardMenu, &TCY_VendeCardMenu::ReadCardResult);
  r.Register("inline 23/29", [](const TRouteCall&) { item_talk::Box("該場景攤位數量已達上限", 5000); });
  r.Register("inline 23/59", [](const TRouteCall&) { item_talk::Box("取消交易", 2000); });
}

void WireSigns() {
  ItemHooks.ShowOwnStallMenu = [] {
    if (CY_VenderMenu) CY_VenderMenu->Show();
  };
  ItemHooks.ShowOwnGeneralStallMenu = [] {
    if (MS_FNpcVenderMenu) MS_FNpcVenderMenu->Show();
  };
  ItemHooks.ShowGeneralStallBuy = [](const std::string& title) {
    // The owner comes from the connection's state, not from the click, and falls back to 0 without
    // a connection. The manager gets it even when the purchase window is absent.
    const int32_t owner = FConnect ? FConnect->State.General.StallOwnerId : 0;
    if (FNpcVenderManage) FNpcVenderManage->OwnerId = owner;
    if (!MS_BuyFNpcVenderMenu) return;
    MS_BuyFNpcVenderMenu->Show();
    // Owner and title are written after Show, so they replace whatever Show itself leaves in those
    // fields.
    MS_BuyFNpcVenderMenu->OwnerId = owner;
    MS_BuyFNpcVenderMenu->TitleEdit->SetText(title);
  };
  // The money hub's two stall buttons; its other buttons' owners chain their own windows.
  window_routes::Chain(MoneyMenuHooks.ToggleService, [](const std::string& button) {
    if (button == "btnVenderStall" && CY_VenderMenu) CY_VenderMenu->ToggleWindow();
    // For "btnVenderStall" the line above has already toggled the item stall, and this test then
    // ends the call. Only "btn_StallFNpc" with an existing window goes on to the hide-or-show
    // choice below.
    if (button != "btn_StallFNpc" || !MS_FNpcVenderMenu) return;
    if (MS_FNpcVenderMenu->Visible) return MS_FNpcVenderMenu->Hide();
    MS_FNpcVenderMenu->Show();
  });
  // Without an input device there is nothing to pass to Render, so the board is painted directly.
  cs::PlayerHooks.RenderBoard = [](TVenderItem& board) {
    if (Se_HInputDevice)
      board.Render(*Se_HInputDevice);
    else
      board.Paint();
  };
}

// Answers other windows' questions from the live stall windows and the player. With no window or
// player the answers are neutral: mode 0, owner 0 or false.
void WirePlayerFacts() {
  ps::BagHooks.VendingMode = [] { return CY_VenderMenu ? int(CY_VenderMenu->LogoNo) : 0; };
  ps::BagHooks.SetVendingMode = [](int mode) {
    // The mode is stored in LogoNo as one byte, so only values from 0 to 255 come back unchanged
    // through VendingMode; 256 would read back as 0.
    if (CY_VenderMenu) CY_VenderMenu->LogoNo = uint8_t(mode);
  };
  ps::BagHooks.StallBuyOwner = [] {
    // The owner counts only while the purchase window is visible. A hidden window may still hold
    // an old OwnerId, and that is reported as 0.
    return SM_BuyVenderMenu && SM_BuyVenderMenu->Visible ? SM_BuyVenderMenu->OwnerId : int32_t{0};
  };
  ps::BagHooks.CloseStallBuy = [] {
    if (SM_BuyVenderMenu) SM_BuyVenderMenu->Hide();
  };
  player_seams::FrameHooks.ItemStallOpen = [] { return Player && Player->ItemStallOpen != 0; };
  equip_form_seams::StateHooks.OwnStallWindowOpen = [] {
    // Either sign is enough: the stall window being up, or the player's stall flag, which can hold
    // while the window is hidden.
    return (CY_VenderMenu && CY_VenderMenu->Visible) || (Player && Player->ItemStallOpen);
  };
  cs::RecordHooks.ResetBroadcast = [] {
    if (CY_VenderMenu) CY_VenderMenu->OnAir->ResetPanel();
  };
}

}  // namespace

// Existing managers are kept, so a repeated call does not lose their state. They are created
// before the routes that deliver messages to them.
void WireStalls(TFConnect& Connect) {
  if (!VenderManage) VenderManage = std::make_unique<TVenderManage>();
  if (!FNpcVenderManage) FNpcVenderManage = std::make_unique<TFNpcVenderManage>();
  WireRoutes(Connect.Routes());
  WireSigns();
  WirePlayerFacts();
}

TSe_Component* BuildVenderMenu(TForm1&) {
  return window_routes::Make(CY_VenderMenu);
}

TSe_Component* BuildBuyVenderMenu(TForm1&) {
  // The kind name must match the one FreeStallWindows unregisters.
  window_routes::RegisterKind("TSM_BuyVenderMenu", SM_BuyVenderMenu);
  return window_routes::Make(SM_BuyVenderMenu);
}

TSe_Component* BuildVendeCardMenu(TForm1&) {
  return window_routes::Make(CY_VendeCardMenu);
}

TSe_Component* BuildFNpcVenderMenu(TForm1&) {
  return window_routes::Make(MS_FNpcVenderMenu);
}

TSe_Component* BuildBuyFNpcVenderMenu(TForm1&) {
  window_routes::RegisterKind("TMS_BuyFNpcVenderMenu", MS_BuyFNpcVenderMenu);
  return window_routes::Make(MS_BuyFNpcVenderMenu);
}

// The kind names go first, so no lookup by kind can reach a window that is being destroyed. The
// windows then go before the managers. The hooks stay installed and find null pointers from here
// on.
void FreeStallWindows() {
  WindowKinds().Unregister("TMS_BuyFNpcVenderMenu");
  WindowKinds().Unregister("TSM_BuyVenderMenu");
  MS_BuyFNpcVenderMenu.reset();
  MS_FNpcVenderMenu.reset();
  CY_VendeCardMenu.reset();
  SM_BuyVenderMenu.reset();
  CY_VenderMenu.reset();
  FNpcVenderManage.reset();
  VenderManage.reset();
}
