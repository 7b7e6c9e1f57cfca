#include "shell/BuffWiring.h"

#include <memory>

#include "characters/HumManage.h"
#include "hud/MR_BuffForm.h"
#include "shell/FuncsManage.h"
#include "shell/TimeManage.h"

void WireBuffForm() {
  // Shown while the player is in a scene: from its 5/4 to the next scene change.
  BuffFormHooks.WorldShown = [] { return HumManage && HumManage->SceneReady; };
  BuffFormHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  BuffFormHooks.FeatureSwitch = [](uint8_t byte) { return FuncsManage && FuncsManage->Flag(byte) != 0; };
}

TSe_Component* BuildBuffForm(TForm1&) {
  if (!MR_BuffForm) MR_BuffForm = std::make_unique<TMR_BuffForm>();
  return MR_BuffForm.get();
}

void FreeBuffForms() {
  MR_BuffForm.reset();
}
