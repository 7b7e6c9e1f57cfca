/*
 * Sends three server switch messages to the global switch object and clears its state on a return
 * to login; each handler tests the global when it runs, so the wiring may come before the object
 * exists.
 */
#include "shell/FuncsWiring.h"

#include <string>

#include "net/Dispatcher.h"
#include "net/ReplySeams.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"

void WireFuncsManage(TDispatcher& routes) {
  routes.Register("TFuncsManage.SetFlags", [](const TRouteCall& call) {
    if (FuncsManage) FuncsManage->SetFlags(call.Text);
  });
  routes.Register("TFuncsManage.SetMarkSwitches", [](const TRouteCall& call) {
    if (FuncsManage) FuncsManage->SetMarkSwitches(call.Text);
  });
  routes.Register("TFuncsManage.SetMapSwitches", [](const TRouteCall& call) {
    if (FuncsManage) FuncsManage->SetMapSwitches(call.Text);
  });
  // The switches of one login must not outlive it.
  auto reset = reply_seams::Shell.ResetClientToLogin;
  // The earlier handler is captured by value, so storing the new one over it cannot make the inner
  // call recurse.
  reply_seams::Shell.ResetClientToLogin = [reset](int keepSocket) {
    if (FuncsManage) FuncsManage->ResetAll();
    if (reset) reset(keepSocket);
  };
  HandleResetStep(TResetStep::FeatureSwitches, "TFuncsManage", [] {
    if (FuncsManage) FuncsManage->ResetAll();
  });
}
