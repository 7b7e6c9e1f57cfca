/*
 * Builds the workshop, resource purchase and donation windows and routes the server's replies to
 * them. Workshop replies go to free functions, while purchase replies go to methods of the
 * purchase window and are dropped when it is not built. The builders share one helper that
 * registers the window kind, creates the window once and sets whether Esc closes it.
 * FreeArmyEconomy undoes the registrations and then releases the windows.
 */
#include "shell/ArmyEconomyWiring.h"

#include <memory>

#include "army/ArmySeams.h"
#include "army/ArmyWorkshopReplies.h"
#include "army/CC_OrgMake.h"
#include "army/CC_OrgTakeOut.h"
#include "army/JD_BuyOrgReSrcForm.h"
#include "army/Se_DonateForm.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/WindowRoutes.h"

namespace {

// Built once; the server opens them, and Esc leaves them alone.
template <class T>
TSe_Component* Build(std::unique_ptr<T>& Global, bool EscClosable, const char* Kind = nullptr) {
  // A null Kind skips the registration, as for the donation window. Any kind passed here also has
  // to be listed in FreeArmyEconomy.
  if (Kind) window_routes::RegisterKind(Kind, Global);
  if (!Global) Global = std::make_unique<T>();
  // Set on an existing window too, so the latest call decides.
  Global->EscClosable = EscClosable;
  return Global.get();
}

}  // namespace

TSe_Component* BuildOrgMakeWeapon(TForm1&) {
  // The four workshop windows pass false for Esc; the purchase and donation windows pass true.
  return Build(CC_OrgMakeWeapon, false, "TCC_OrgMakeWeapon");
}
TSe_Component* BuildOrgMakeArmy(TForm1&) {
  return Build(CC_OrgMakeArmy, false, "TCC_OrgMakeArmy");
}
TSe_Component* BuildOrgWeaponTakeOut(TForm1&) {
  return Build(CC_OrgWeaponTakeOut, false, "TCC_OrgWeaponTakeOut");
}
TSe_Component* BuildOrgArmyTakeOut(TForm1&) {
  return Build(CC_OrgArmyTakeOut, false, "TCC_OrgArmyTakeOut");
}
TSe_Component* BuildBuyOrgReSrcForm(TForm1&) {
  return Build(JD_BuyOrgReSrcForm, true, "TJD_BuyOrgReSrcForm");
}
// The army window's donate button toggles it; leaving the army hides it.
TSe_Component* BuildDonateForm(TForm1&) {
  army_seams::WindowHooks.ToggleDonation = [](int32_t contribution) {
    // The caller supplies the contribution, so the window need not look it up through this hook.
    if (Se_DonateForm) Se_DonateForm->Toggle(contribution);
  };
  army_seams::WindowHooks.HideDonation = [] {
    if (Se_DonateForm && Se_DonateForm->Visible) Se_DonateForm->Hide();
  };
  return Build(Se_DonateForm, true);
}

void WireArmyEconomy(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  // Plain function pointers, so these replies are delivered even when no workshop window is built.
  const std::pair<const char*, void (*)(std::string_view)> replies[] = {
      {"TPlayer.OnWorkshopDone", &army_workshop::OnWorkshopDone},
      {"TPlayer.OnWorkshopStopped", &army_workshop::OnWorkshopStopped},
      {"TPlayer.OnTakeOutRefused", &army_workshop::OnTakeOutRefused},
      {"inline 39/95", &army_workshop::ShowWorkshop}};
  // The handler is copied into the lambda by name because a structured binding cannot be captured
  // directly before C++20. The copy also outlives the local table.
  for (const auto& [name, handler] : replies)
    r.Register(name, [handler = handler](const TRouteCall& call) { handler(call.Text); });
  const std::pair<const char*, void (TJD_BuyOrgReSrcForm::*)(std::string_view)> purchase[] = {
      {"TJD_BuyOrgReSrcForm.ReceivePrices", &TJD_BuyOrgReSrcForm::ReceivePrices},
      {"TJD_BuyOrgReSrcForm.ReceiveResult", &TJD_BuyOrgReSrcForm::ReceiveResult},
      {"TJD_BuyOrgReSrcForm.ReceiveRefusal", &TJD_BuyOrgReSrcForm::ReceiveRefusal}};
  for (const auto& [name, handler] : purchase)
    r.Register(name, [handler = handler](const TRouteCall& call) {
      // The window is looked up when the reply arrives, not when the route is registered.
      if (JD_BuyOrgReSrcForm) (JD_BuyOrgReSrcForm.get()->*handler)(call.Text);
    });
}

void FreeArmyEconomy() {
  // The kinds here are the ones the builders registered; the donation window has none.
  for (const char* kind : {"TCC_OrgMakeWeapon", "TCC_OrgMakeArmy", "TCC_OrgWeaponTakeOut",
                           "TCC_OrgArmyTakeOut", "TJD_BuyOrgReSrcForm"})
    WindowKinds().Unregister(kind);
  CC_OrgMakeWeapon.reset();
  CC_OrgMakeArmy.reset();
  CC_OrgWeaponTakeOut.reset();
  CC_OrgArmyTakeOut.reset();
  JD_BuyOrgReSrcForm.reset();
  Se_DonateForm.reset();
}
