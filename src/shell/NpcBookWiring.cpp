/*
 * Registers the memoir window's two message routes, the team window's button hook and its reset
 * step, and manages the window's creation and release. Each handler tests the global pointer when
 * it runs, so wiring may precede the build and handlers may outlive the window.
 */
#include "shell/NpcBookWiring.h"

#include <memory>

#include "hud/Se_TeamForm.h"
#include "missions/SM_NpcBookForm.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"

void WireNpcBook(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  r.Register("TSM_NpcBookForm.ReceiveAll", [](const TRouteCall& call) {
    if (SM_NpcBookForm) SM_NpcBookForm->ReceiveAll(call.Text);
  });
  r.Register("TSM_NpcBookForm.ReceiveChanges", [](const TRouteCall& call) {
    if (SM_NpcBookForm) SM_NpcBookForm->ReceiveChanges(call.Text);
  });
  TeamFormHooks.ShowMemoir = [] {
    if (SM_NpcBookForm) SM_NpcBookForm->Show();
  };
  HandleResetStep(TResetStep::NpcBookWindow, "TSM_NpcBookForm", [] {
    if (SM_NpcBookForm) SM_NpcBookForm->Clear();
  });
}

TSe_Component* BuildNpcBookForm(TForm1&) {
  // A second build call keeps the existing window and returns the same non-owning pointer.
  if (!SM_NpcBookForm) SM_NpcBookForm = std::make_unique<TSM_NpcBookForm>();
  return SM_NpcBookForm.get();
}

void FreeNpcBookForm() {
  SM_NpcBookForm.reset();
}
