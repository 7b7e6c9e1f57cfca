/*
 * Creates the three code dialogs on request and ties them to the connection in both directions.
 * Routes hand incoming calls to the dialogs, and the send sources fetch the entered codes back
 * when a message is built. The callbacks look up the global window pointers at call time, so
 * wiring may come before building, and a call after FreeSecurityForms does nothing or yields an
 * empty code.
 */
#include "shell/SecurityWiring.h"

#include <memory>
#include <string>

#include "login/LH_DarkPassWordForm.h"
#include "login/LH_TradeCodeForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"

namespace {

template <class T>
T& Make(std::unique_ptr<T>& global) {
  // A repeated build returns the window that already exists, so earlier pointers stay valid.
  if (!global) global = std::make_unique<T>();
  return *global;
}

}  // namespace

TSe_Component* BuildTradeCodeForm(TForm1&) {
  return &Make(LH_TradeCodeForm);
}

TSe_Component* BuildTradeCodeInputForm(TForm1&) {
  return &Make(LH_TradeCodeInputForm);
}

TSe_Component* BuildDarkPassWordForm(TForm1&) {
  return &Make(LH_DarkPassWordForm);
}

void FreeSecurityForms() {
  LH_DarkPassWordForm.reset();
  LH_TradeCodeInputForm.reset();
  LH_TradeCodeForm.reset();
}

void WireSecurity(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("TLH_TradeCodeForm.RevOpen", [](const TRouteCall&) {
    if (LH_TradeCodeForm) LH_TradeCodeForm->RevOpen();
  });
  routes.Register("TLH_TradeCodeInputForm.ShowMode", [](const TRouteCall& call) {
    // A call without values counts as mode 0. The range test has to come before the cast to
    // uint8_t, which would turn 256 into 0.
    const int64_t mode = call.ValueCount ? call.Values[0] : 0;
    if (mode > 1) {
      Memo1.Add("10/2: no code dialog of mode " + std::to_string(mode) + ", dropped");
      return;
    }
    if (LH_TradeCodeInputForm) LH_TradeCodeInputForm->ShowMode(static_cast<uint8_t>(mode));
  });
  routes.Register("TLH_TradeCodeForm.RevResult", [](const TRouteCall& call) {
    if (LH_TradeCodeForm) LH_TradeCodeForm->RevResult(call.Text);
  });
  routes.Register("TLH_DarkPassWordForm.ShowMode", [](const TRouteCall& call) {
    const int64_t mode = call.ValueCount ? call.Values[0] : 0;
    if (LH_DarkPassWordForm) LH_DarkPassWordForm->ShowMode(static_cast<uint8_t>(mode));
  });
  // The codes are read once, while their message is built; the dialogs wipe them right after.
  connect.Sources.EnteredCode = [] {
    return LH_TradeCodeInputForm ? LH_TradeCodeInputForm->EnteredCode : std::string();
  };
  connect.Sources.SecondCode = [] {
    return LH_DarkPassWordForm ? LH_DarkPassWordForm->EnteredCode : std::string();
  };
}
