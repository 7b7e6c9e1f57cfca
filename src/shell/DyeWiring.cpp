/*
 * Makes, frees and hooks up the dye window and the two preview windows. Each is made once, entered
 * in the window registry under its class name and reached from item icons through ItemHooks. The
 * hooks test the global pointer when they run, so a call before building or after freeing has no
 * effect, and the wiring does not depend on the windows being there first.
 */
#include "shell/DyeWiring.h"

#include "characters/CharacterSeams.h"
#include "items/Hairdye_Form1.h"
#include "items/MS_MallNpcForm.h"
#include "items/SM_FitForm.h"
#include "shell/WindowRoutes.h"
#include "widgets/ItemHooks.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildHairdyeForm(TForm1&) {
  if (!Hairdye_Form1) Hairdye_Form1 = std::make_unique<THairdye_Form1>();
  // The registered function reads the global at each call instead of keeping the pointer made
  // here.
  WindowKinds().Register("THairdye_Form1", [] { return static_cast<TSe_GrBasic*>(Hairdye_Form1.get()); });
  return Hairdye_Form1.get();
}

TSe_Component* BuildFitForm(TForm1&) {
  if (!SM_FitForm) SM_FitForm = std::make_unique<TSM_FitForm>();
  WindowKinds().Register("TSM_FitForm", [] { return static_cast<TSe_GrBasic*>(SM_FitForm.get()); });
  return SM_FitForm.get();
}

TSe_Component* BuildMallNpcForm(TForm1&) {
  if (!MS_MallNpcForm) MS_MallNpcForm = std::make_unique<TMS_MallNpcForm>();
  WindowKinds().Register("TMS_MallNpcForm", [] { return static_cast<TSe_GrBasic*>(MS_MallNpcForm.get()); });
  return MS_MallNpcForm.get();
}

void FreeDyeForms() {
  // The kinds leave the registry before their windows are destroyed, so it no longer offers a
  // window that is going away.
  for (const char* kind : {"THairdye_Form1", "TSM_FitForm", "TMS_MallNpcForm"}) WindowKinds().Unregister(kind);
  Hairdye_Form1.reset();
  SM_FitForm.reset();
  MS_MallNpcForm.reset();
}

void WireDyeWindows(TFConnect&) {
  ItemHooks.DyeCanPreview = [](uint16_t id) { return Hairdye_Form1 && Hairdye_Form1->CanPreview(id); };
  ItemHooks.DyePreview = [](uint16_t id) {
    if (!Hairdye_Form1) return;
    Hairdye_Form1->SetItem(id, true);
    Hairdye_Form1->Show();
  };
  ItemHooks.FitCanPreview = [](uint16_t id) { return SM_FitForm && SM_FitForm->CanTryOn(id); };
  ItemHooks.FitPreview = [](uint16_t id) {
    if (SM_FitForm) SM_FitForm->TryOn(id);
  };
  ItemHooks.MallCanPreview = [](uint16_t id) { return MS_MallNpcForm && MS_MallNpcForm->CanPreview(id); };
  ItemHooks.MallPreview = [](uint16_t id) {
    if (MS_MallNpcForm) MS_MallNpcForm->Preview(id);
  };
  // Chained, not assigned: a plain assignment would drop the handler the HUD's portraits already
  // have on this hook.
  window_routes::Chain(character_seams::HudHooks.RefreshOwnPortraits, [] {
    if (Hairdye_Form1) Hairdye_Form1->CopyPlayerLook();
  });
}
