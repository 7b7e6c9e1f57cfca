#include "shell/DyeWiring.h"

#include "characters/CharacterSeams.h"
#include "items/Hairdye_Form1.h"
#include "shell/WindowRoutes.h"
#include "widgets/ItemHooks.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildHairdyeForm(TForm1&) {
  if (!Hairdye_Form1) Hairdye_Form1 = std::make_unique<THairdye_Form1>();
  WindowKinds().Register("THairdye_Form1", [] { return static_cast<TSe_GrBasic*>(Hairdye_Form1.get()); });
  return Hairdye_Form1.get();
}

void FreeDyeForms() {
  WindowKinds().Unregister("THairdye_Form1");
  Hairdye_Form1.reset();
}

void WireDyeWindows(TFConnect&) {
  ItemHooks.DyeCanPreview = [](uint16_t id) { return Hairdye_Form1 && Hairdye_Form1->CanPreview(id); };
  ItemHooks.DyePreview = [](uint16_t id) {
    if (!Hairdye_Form1) return;
    Hairdye_Form1->SetItem(id, true);
    Hairdye_Form1->Show();
  };
  window_routes::Chain(character_seams::HudHooks.RefreshOwnPortraits, [] {
    if (Hairdye_Form1) Hairdye_Form1->CopyPlayerLook();
  });
}
