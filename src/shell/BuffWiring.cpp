#include "shell/BuffWiring.h"

#include <functional>
#include <utility>

#include "characters/Player.h"
#include "hud/MR_BuffForm.h"
#include "shell/FuncsManage.h"
#include "shell/TimeManage.h"
#include "widgets/WidgetHooks.h"

void WireBuffForm() {
  BuffFormHooks.WorldShown = [] { return Player && Player->EnteredWorld; };
  BuffFormHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  BuffFormHooks.FeatureSwitch = [](uint8_t byte) { return FuncsManage && FuncsManage->Flag(byte) != 0; };
}

namespace {

// Chained when the window is built, after the other HUD windows set theirs.
void WireWindows() {
  WidgetHooks.ShowMainWindows = [before = std::move(WidgetHooks.ShowMainWindows)] {
    if (before) before();
    if (MR_BuffForm) MR_BuffForm->Show();
  };
}

}  // namespace

TSe_Component* BuildBuffForm(TForm1&) {
  if (!MR_BuffForm) {
    MR_BuffForm = std::make_unique<TMR_BuffForm>();
    WireWindows();
  }
  return MR_BuffForm.get();
}

void FreeBuffForms() {
  MR_BuffForm.reset();
}
