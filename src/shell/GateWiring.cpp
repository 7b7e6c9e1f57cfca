/*
 * Builds the agreement window and the two challenge windows into their globals, and passes
 * challenge and result texts from the connection's routes to them. Each route, seam and answer
 * source looks its window up when it runs, so the wiring may come before the windows are built and
 * does nothing once they are freed.
 */
#include "shell/GateWiring.h"

#include <memory>

#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/GameFormTable.h"
#include "shell/MS_AntiBotExForm.h"
#include "shell/SM_AntiBotForm.h"
#include "shell/SharedUtils.h"
#include "shell/ft_Agree.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_TalkMsgFormPlus.h"

TSe_Component* BuildAgreeForm(TForm1&) {
  if (!ft_Agree) ft_Agree = std::make_unique<Tft_Agree>(ProgramFolder());
  GameFormSeams.ShowAgreement = [] {
    if (ft_Agree) ft_Agree->Show();
  };
  // The global keeps ownership; the table gets a plain pointer that is good until FreeGateForms.
  return ft_Agree.get();
}

TSe_Component* BuildAntiBotForm(TForm1&) {
  if (!SM_AntiBotForm) SM_AntiBotForm = std::make_unique<TSM_AntiBotForm>();
  return SM_AntiBotForm.get();
}

TSe_Component* BuildAntiBotExForm(TForm1&) {
  if (!MS_AntiBotExForm) MS_AntiBotExForm = std::make_unique<TMS_AntiBotExForm>();
  return MS_AntiBotExForm.get();
}

void FreeGateForms() {
  // Emptied first, so a caller testing the seam finds nothing to call once the window is gone.
  GameFormSeams.ShowAgreement = nullptr;
  ft_Agree.reset();
  SM_AntiBotForm.reset();
  MS_AntiBotExForm.reset();
}

void WireChallenges(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("TSM_AntiBotForm.ShowChallenge", [](const TRouteCall& call) {
    if (SM_AntiBotForm) SM_AntiBotForm->ShowChallenge(call.Text);
  });
  routes.Register("TSM_AntiBotForm.ShowResult", [](const TRouteCall& call) {
    if (SM_AntiBotForm) SM_AntiBotForm->ShowResult(call.Text);
  });
  routes.Register("TMS_AntiBotExForm.ShowChallenge", [](const TRouteCall& call) {
    if (MS_AntiBotExForm) MS_AntiBotExForm->ShowChallenge(call.Text);
  });
  routes.Register("TMS_AntiBotExForm.ShowResult", [](const TRouteCall& call) {
    if (MS_AntiBotExForm) MS_AntiBotExForm->ShowResult(call.Text);
  });
  // Read at the moment of asking, so it is the window's current answer; 0 without a window.
  connect.Sources.AntiBotCode = [] { return SM_AntiBotForm ? SM_AntiBotForm->Answer : uint16_t{0}; };
  connect.Sources.AntiBotExCode = [] { return MS_AntiBotExForm ? MS_AntiBotExForm->Answer : uint16_t{0}; };
}
