/*
 * Builds three small game windows on demand, keeps them in global owners, and hands named network
 * messages to them. Building, freeing and wiring are separate steps. The route handlers look up
 * the global pointer when a message arrives, so a message that comes before its window is built,
 * or after it is freed, has no effect. One of the windows also takes part in the reset to the
 * login.
 */
#include "shell/SmallFormsWiring.h"

#include <memory>

#include "hud/MR_AttrRegressForm.h"
#include "hud/MR_FlyScrollSForm.h"
#include "hud/MR_PKBoardDataForm.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"

// A second call returns the window already built. The global keeps ownership, so the returned raw
// pointer is good only until FreeSmallForms.
TSe_Component* BuildPKBoardForm(TForm1&) {
  if (!MR_PKBoardDataForm) MR_PKBoardDataForm = std::make_unique<TMR_PKBoardDataForm>();
  return MR_PKBoardDataForm.get();
}

TSe_Component* BuildAttrRegressForm(TForm1&) {
  if (!MR_AttrRegressForm) MR_AttrRegressForm = std::make_unique<TMR_AttrRegressForm>();
  return MR_AttrRegressForm.get();
}

TSe_Component* BuildFlyScrollForm(TForm1&) {
  if (!MR_FlyScrollSForm) MR_FlyScrollSForm = std::make_unique<TMR_FlyScrollSForm>();
  return MR_FlyScrollSForm.get();
}

void FreeSmallForms() {
  MR_FlyScrollSForm.reset();
  MR_AttrRegressForm.reset();
  MR_PKBoardDataForm.reset();
}

void WireSmallForms(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("TMR_PKBoardDataForm.ReceiveBoard", [](const TRouteCall& call) {
    if (MR_PKBoardDataForm) MR_PKBoardDataForm->ReceiveBoard(call.Text);
  });
  routes.Register("inline 36/8", [](const TRouteCall&) {
    if (MR_PKBoardDataForm) MR_PKBoardDataForm->Show();
  });
  routes.Register("TMR_AttrRegressForm.OpenForPlayer", [](const TRouteCall& call) {
    if (MR_AttrRegressForm) MR_AttrRegressForm->OpenForPlayer(call.Text);
  });
  routes.Register("TMR_AttrRegressForm.ReceiveResult", [](const TRouteCall& call) {
    if (MR_AttrRegressForm) MR_AttrRegressForm->ReceiveResult(call.Text);
  });
  routes.Register("TMR_AttrRegressForm.OpenForGeneral", [](const TRouteCall& call) {
    if (MR_AttrRegressForm) MR_AttrRegressForm->OpenForGeneral(call.Text);
  });
  routes.Register("TMR_FlyScrollSForm.ReceivePoints", [](const TRouteCall& call) {
    if (MR_FlyScrollSForm) MR_FlyScrollSForm->ReceivePoints(call.Text);
  });
  // This calls the window's own Reset and not the owner's reset, so the window object stays in
  // place for the next login.
  HandleResetStep(TResetStep::FlyingScrollWindow, "TMR_FlyScrollSForm", [] {
    if (MR_FlyScrollSForm) MR_FlyScrollSForm->Reset();
  });
}
