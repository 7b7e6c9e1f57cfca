/*
 * Builds, frees and wires two windows held in global pointers. The routes and the team form hook
 * look the form up on each call, so they can be wired before it is built and do nothing, or answer
 * false, once it is freed.
 */
#include <memory>
#include <string_view>

#include "hud/Se_TeamForm.h"
#include "minigames/CC_FNpcExpSlot.h"
#include "net/FConnect.h"
#include "shell/SlotWiring.h"

TSe_Component* BuildExpSlotForm(TForm1&) {
  // A second call returns the existing window, so its state is kept.
  if (!CC_FNpcExpSlotForm) CC_FNpcExpSlotForm = std::make_unique<TCC_FNpcExpSlotForm>();
  return CC_FNpcExpSlotForm.get();
}

TSe_Component* BuildExpSlotHelp(TForm1&) {
  if (!CC_FNpcExpSlotHelp) CC_FNpcExpSlotHelp = std::make_unique<TCC_FNpcExpSlotHelp>();
  return CC_FNpcExpSlotHelp.get();
}

void FreeExpSlotForms() {
  CC_FNpcExpSlotHelp.reset();
  CC_FNpcExpSlotForm.reset();
}

void WireExpSlot(TFConnect& connect) {
  TeamFormHooks.ExpSlotVisible = [] { return CC_FNpcExpSlotForm && CC_FNpcExpSlotForm->Visible; };
  TDispatcher& routes = connect.Routes();
  // Takes a member function pointer, so the three text messages share one null check; a message
  // that arrives without the form is dropped.
  const auto bind = [&routes](const char* name, void (TCC_FNpcExpSlotForm::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      if (CC_FNpcExpSlotForm) (CC_FNpcExpSlotForm.get()->*handler)(call.Text);
    });
  };
  bind("TCC_FNpcExpSlotForm.RevSlot", &TCC_FNpcExpSlotForm::SetResult);
  bind("TCC_FNpcExpSlotForm.RevPrize", &TCC_FNpcExpSlotForm::ResultNotice);
  bind("TCC_FNpcExpSlotForm.RevResetRefused", &TCC_FNpcExpSlotForm::ServerNotice);
  routes.Register("inline 91/1", [](const TRouteCall&) {
    if (CC_FNpcExpSlotForm) CC_FNpcExpSlotForm->Show();
  });
}
