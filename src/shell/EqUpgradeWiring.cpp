/*
 * Builds the strengthening and socket-clearing windows and connects them, together with the
 * equipment window's refining parts, to the server's answers and to the equipment window's
 * requests. Answers travel from a named route to a window as unparsed text; requests come in
 * through equip_form_seams::WindowHooks. Both look the window up when they run, so an answer that
 * finds no window is dropped.
 */
#include "shell/EqUpgradeWiring.h"

#include "items/CC_AlchemySuccessive.h"
#include "items/EquipFormSeams.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_EquipClearFeather.h"
#include "items/RefineTab.h"
#include "items/SM_EquipForm.h"
#include "net/FConnect.h"
#include "trade/MallSeams.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildEqUpgrade(TForm1&) {
  if (!LH_EQUpgrade) LH_EQUpgrade = std::make_unique<TLH_EQUpgrade>();
  WindowKinds().Register("TLH_EQUpgrade", [] { return static_cast<TSe_GrBasic*>(LH_EQUpgrade.get()); });
  return LH_EQUpgrade.get();
}

TSe_Component* BuildEquipClearFeather(TForm1&) {
  if (!LH_EquipClearFeather) LH_EquipClearFeather = std::make_unique<TLH_EquipClearFeather>();
  WindowKinds().Register("TLH_EquipClearFeather",
                         [] { return static_cast<TSe_GrBasic*>(LH_EquipClearFeather.get()); });
  return LH_EquipClearFeather.get();
}

// Both kinds leave the registry before either window is destroyed.
void FreeEqUpgradeForms() {
  WindowKinds().Unregister("TLH_EquipClearFeather");
  WindowKinds().Unregister("TLH_EQUpgrade");
  LH_EquipClearFeather.reset();
  LH_EQUpgrade.reset();
}

void WireEqUpgrade(TFConnect& Connect) {
  TDispatcher& routes = Connect.Routes();
  routes.Register("TLH_EQUpgrade.RevResult", [](const TRouteCall& call) {
    if (LH_EQUpgrade) LH_EQUpgrade->RevResult(call.Text);
  });
  routes.Register("TLH_EQUpgrade.RevWeaponLevel", [](const TRouteCall& call) {
    if (LH_EQUpgrade) LH_EQUpgrade->RevWeaponLevel(call.Text);
  });
  routes.Register("TLH_EquipClearFeather.RevCleared", [](const TRouteCall& call) {
    if (LH_EquipClearFeather) LH_EquipClearFeather->RevCleared(call.Text);
  });
  routes.Register("TSM_EquipForm.RefineResult", [](const TRouteCall& call) {
    if (SM_EquipForm) SM_EquipForm->RefineResult(call.Text);
  });
  routes.Register("TCC_AlchemySuccessive.ServerAnswer", [](const TRouteCall& call) {
    // Only the window itself is tested: Refine and its Panel must exist for as long as
    // SM_EquipForm does.
    if (SM_EquipForm) SM_EquipForm->Refine->Panel->ServerAnswer(call.Text);
  });
  // The mall's refusals of a purchase end a successive refining run that its official silver paid.
  mall_seams::MallHooks.StopSuccessiveRefining = [] {
    if (SM_EquipForm) SM_EquipForm->Refine->Panel->Finish();
  };
  auto& hooks = equip_form_seams::WindowHooks;
  // False covers both a missing window and a refusal by the window, so the caller cannot tell the
  // two apart.
  hooks.UpgradePlaceFromBag = [](int slot) { return LH_EQUpgrade && LH_EQUpgrade->PlaceFromBag(slot); };
  hooks.ToggleUpgrade = [] {
    if (!LH_EQUpgrade) return;
    if (LH_EQUpgrade->Visible)
      LH_EQUpgrade->Hide();
    else
      LH_EQUpgrade->Show();
  };
  hooks.ClearFeatherSetEquipment = [](int toolSlot, int targetSlot) {
    if (!LH_EquipClearFeather) return;
    // The tool slot is stored before SetEquipment runs, and the window is shown last, once both
    // slots are in place.
    LH_EquipClearFeather->ToolSlot = toolSlot;
    LH_EquipClearFeather->SetEquipment(targetSlot);
    LH_EquipClearFeather->Show();
  };
}
