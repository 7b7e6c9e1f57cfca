/*
 * Creates the bank windows and installs the callbacks through which server messages show them.
 * Build and Free pair each window with its entry in the window registry, so both must be given the
 * same kind name. FreeBankWindows leaves the callbacks set; they test their window first and so do
 * nothing once it is gone.
 */
#include "shell/BankWiring.h"

#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/LH_CarryOnBank.h"
#include "items/SM_BankForm.h"
#include "items/SM_BankMoneyForm.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "widgets/WindowKinds.h"

namespace {

template <class T>
TSe_Component* Build(std::unique_ptr<T>& Form, const char* Kind) {
  if (!Form) Form = std::make_unique<T>();
  // The lambda refers to the owning pointer itself, not to the window, so it follows a later reset
  // or rebuild. Form must therefore outlive the registration; a local pointer would dangle.
  WindowKinds().Register(Kind, [&Form] { return static_cast<TSe_GrBasic*>(Form.get()); });
  return Form.get();
}

template <class T>
void Free(std::unique_ptr<T>& Form, const char* Kind) {
  // Unregistered first, so the registry holds no entry for a window that is being destroyed.
  WindowKinds().Unregister(Kind);
  Form.reset();
}

}  // namespace

TSe_Component* BuildBankForm(TForm1&) {
  event_seams::Windows.ShowBankItems = [](bool remote) {
    if (!SM_BankForm) return;
    // Remote is set before Show, so the window already has the right mode when it comes up.
    SM_BankForm->Remote = remote;
    SM_BankForm->Show();
  };
  purse_seams::BagHooks.BankShown = [] { return SM_BankForm && SM_BankForm->Visible; };
  return Build(SM_BankForm, "TSM_BankForm");
}

TSe_Component* BuildBankMoneyForm(TForm1&) {
  event_seams::Windows.ShowBankMoney = [](bool remote) {
    if (!SM_BankMoneyForm) return;
    SM_BankMoneyForm->Remote = remote;
    SM_BankMoneyForm->Show();
  };
  return Build(SM_BankMoneyForm, "TSM_BankMoneyForm");
}

// No show callback is set here: this window is opened by the 23/138 route in WireBank.
TSe_Component* BuildCityMoneyForm(TForm1&) {
  return Build(MR_CityMoneyForm, "TMR_CityMoneyForm");
}

TSe_Component* BuildCarryOnBankMenu(TForm1&) {
  event_seams::Windows.ShowCarryOnBankMenu = [] {
    if (LH_OpenBCarryonankForm) LH_OpenBCarryonankForm->Show();
  };
  return Build(LH_OpenBCarryonankForm, "TLH_OpenBCarryonankForm");
}

TSe_Component* BuildHireBankForm(TForm1&) {
  event_seams::Windows.ShowHireBank = [] {
    if (LH_HireBankForm) LH_HireBankForm->Show();
  };
  return Build(LH_HireBankForm, "TLH_HireBankForm");
}

void FreeBankWindows() {
  Free(LH_HireBankForm, "TLH_HireBankForm");
  Free(LH_OpenBCarryonankForm, "TLH_OpenBCarryonankForm");
  Free(MR_CityMoneyForm, "TMR_CityMoneyForm");
  Free(SM_BankMoneyForm, "TSM_BankMoneyForm");
  Free(SM_BankForm, "TSM_BankForm");
}

void WireBank(TFConnect& Connect) {
  Connect.Routes().Register("TLH_HireBankForm.RentalAnswer", [](const TRouteCall& call) {
    if (LH_HireBankForm) LH_HireBankForm->RentalAnswer(call.Text);
  });
  Connect.Routes().Register("inline 23/138", [](const TRouteCall&) {
    if (MR_CityMoneyForm) MR_CityMoneyForm->Show();
  });
  event_seams::Player.SetCarryOnBankEnd = [](double expiry) {
    // Player here is the global player object, not the event_seams::Player hook set being filled.
    if (Player) Player->BankRentUntil = expiry;
  };
}
