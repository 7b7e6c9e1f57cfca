/*
 * Connects the lottery window to its network messages, the money menu and the login reset. The
 * handlers look at the global MR_LottoFourMain when they run, so wiring may come before
 * BuildLottoFour, and after FreeLottoFour a message only leaves a memo line.
 */
#include "shell/LottoFourWiring.h"

#include <memory>
#include <string>

#include "hud/CY_MoneyMenu.h"
#include "minigames/MR_LottoFourMain.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"

TSe_Component* BuildLottoFour(TForm1&) {
  if (!MR_LottoFourMain) MR_LottoFourMain = std::make_unique<TMR_LottoFourMain>();
  return MR_LottoFourMain.get();
}

void FreeLottoFour() {
  MR_LottoFourMain.reset();
}

void WireLottoFour(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  // The registered lambda keeps the name as a bare pointer, which holds because the calls below
  // pass string literals.
  const auto bind = [&routes](const char* name, void (TMR_LottoFourMain::*handler)(std::string_view)) {
    routes.Register(name, [name, handler](const TRouteCall& call) {
      if (MR_LottoFourMain) return (MR_LottoFourMain.get()->*handler)(call.Text);
      Memo1.Add(std::string(name) + ": no lottery window, dropped");
    });
  };
  bind("TMR_LottoFourMain.BetReply", &TMR_LottoFourMain::BetReply);
  bind("TMR_LottoFourMain.SetBets", &TMR_LottoFourMain::SetBets);
  bind("TMR_LottoFourMain.StartDraw", &TMR_LottoFourMain::StartDraw);
  // The hook gets the button's name, so other names must be ignored here. The lottery button
  // closes a visible window and opens a hidden one.
  window_routes::Chain(MoneyMenuHooks.ToggleService, [](const std::string& button) {
    if (button != "Btn_LottoFour" || !MR_LottoFourMain) return;
    if (MR_LottoFourMain->Visible) return MR_LottoFourMain->Hide();
    MR_LottoFourMain->Open(0);
  });
  // Back to the login: the bets are forgotten.
  HandleResetStep(TResetStep::LotteryWindow, "TMR_LottoFourMain", [] {
    if (MR_LottoFourMain) MR_LottoFourMain->Reset();
  });
}
