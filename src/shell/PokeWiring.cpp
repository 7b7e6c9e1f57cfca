/*
 * Builds, frees and wires the poke game and its helper windows. Server messages go by named routes
 * to handlers of JD_PokeForm, while item, mall and purse code asks through hooks whether the game
 * is shown or has a prize pending. The hooks and routes test JD_PokeForm at call time, so they may
 * be wired before the window is built.
 */
#include <memory>
#include <string_view>

#include "characters/PurseSeams.h"
#include "items/ItemSeams.h"
#include "minigames/JD_Poke.h"
#include "minigames/JD_PokeWindows.h"
#include "net/FConnect.h"
#include "platform/Paths.h"
#include "shell/ResetToLogin.h"
#include "shell/SlotWiring.h"
#include "trade/MallSeams.h"

TSe_Component* BuildPokeForm(TForm1&) {
  if (!JD_PokeForm) JD_PokeForm = std::make_unique<TJD_PokeForm>();
  return JD_PokeForm.get();
}

TSe_Component* BuildPokeHelp(TForm1&) {
  if (!JD_PokeHelp) JD_PokeHelp = std::make_unique<TJD_PokeHelp>();
  return JD_PokeHelp.get();
}

TSe_Component* BuildPokeAwardHelp(TForm1&) {
  if (!Sky_PokeAwardHelp)
    Sky_PokeAwardHelp = std::make_unique<TSky_PokeAwardHelp>(platform::ExecutableFolder());
  return Sky_PokeAwardHelp.get();
}

TSe_Component* BuildBuyFingerForm(TForm1&) {
  if (!JD_BuyFingerForm) JD_BuyFingerForm = std::make_unique<TJD_BuyFingerForm>();
  return JD_BuyFingerForm.get();
}

void FreePokeForms() {
  JD_BuyFingerForm.reset();
  Sky_PokeAwardHelp.reset();
  JD_PokeHelp.reset();
  JD_PokeForm.reset();
}

namespace {

void WireNeighbours() {
  const auto shown = [] { return JD_PokeForm && JD_PokeForm->Visible; };
  item_seams::OwnerHooks.PokeGameShown = shown;
  mall_seams::MallHooks.PokeGameShown = shown;
  // True while a prize is pending even if the window is hidden, unlike PokeGameShown.
  purse_seams::BagHooks.PokeGameBusy = [] { return JD_PokeForm && JD_PokeForm->PrizePending; };
  // Wraps the handler installed so far: PokeGameTold is handled here and goes no further, and
  // other windows pass on to the old handler. A handler assigned later without such chaining would
  // cut this one off.
  item_seams::OwnerHooks.Open = [others = item_seams::OwnerHooks.Open](item_seams::TUseWindow window,
                                                                       int64_t a, int64_t b) {
    if (window != item_seams::TUseWindow::PokeGameTold) {
      if (others) others(window, a, b);
      return;
    }
    if (JD_PokeForm && JD_PokeForm->Visible) JD_PokeForm->CountPrizeItem();
  };
  HandleResetStep(TResetStep::ResetLateWindows, "TJD_PokeForm", [] {
    if (JD_PokeForm) JD_PokeForm->Reset();
  });
}

void WireRoutes(TDispatcher& routes) {
  // The dispatcher is captured by reference but used only while this function runs. The stored
  // route copies the handler, so it does not depend on this frame.
  const auto bind = [&routes](const char* name, void (TJD_PokeForm::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      if (JD_PokeForm) (JD_PokeForm.get()->*handler)(call.Text);
    });
  };
  bind("TJD_PokeForm.RevBoxes", &TJD_PokeForm::SetPrizes);
  bind("TJD_PokeForm.RevPrize", &TJD_PokeForm::PokeResult);
  bind("TJD_PokeForm.RevState", &TJD_PokeForm::ServerNotice);
  bind("TJD_PokeForm.RevValue", &TJD_PokeForm::SetFingers);
  bind("TJD_PokeForm.RevFlag", &TJD_PokeForm::SetDoublePrizes);
  bind("TJD_PokeForm.RevJackpot", &TJD_PokeForm::GrandPrizeReset);
  routes.Register("inline 88/5", [](const TRouteCall&) {
    if (JD_PokeForm) JD_PokeForm->Show();
  });
}

}  // namespace

void WirePoke(TFConnect& connect) {
  WireNeighbours();
  WireRoutes(connect.Routes());
}
