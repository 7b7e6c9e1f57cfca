/*
 * Ties the general upgrade form to messages, roster hooks, the equipment window and the login
 * reset. The callbacks that touch the form read its global pointer anew at each call, so they do
 * nothing before BuildUpgradeForm or after FreeUpgradeForms.
 */
#include "shell/UpgradeWiring.h"

#include <functional>
#include <utility>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/RosterSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "items/EquipFormSeams.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"

namespace {

using window_routes::Chain;

namespace cs = character_seams;

}  // namespace

void WireUpgradeForm(TFConnect& Connect) {
  Connect.Routes().Register("TCL_FNpcUpGradeForm.CurrencyShort", [](const TRouteCall& call) {
    if (CL_FNpcUpGradeForm) CL_FNpcUpGradeForm->CurrencyShort(call.Text);
  });
  cs::RosterHooks.UpgradeLevelSet = [](TFollowNpc& general) {
    TCL_FNpcUpGradeForm* form = CL_FNpcUpGradeForm.get();
    // Generals are compared by address: a level change of one the form is not showing, or one that
    // comes while it is hidden, leaves the form untouched.
    if (!form || !form->Visible || form->ShownGeneral() != &general) return;
    form->Result(general.UpgradeStar);
    form->RefreshPreview();
  };
  Chain(cs::RosterHooks.ReselectGeneralWindows, [] {
    if (CL_FNpcUpGradeForm && CL_FNpcUpGradeForm->Visible)
      CL_FNpcUpGradeForm->SelectGeneral(CL_FNpcUpGradeForm->ShownOrder);
  });
  // The equipment window's upgrade button: its shown general, its first upgrade item, then a toggle.
  equip_form_seams::WindowHooks.UpgradeSelectGeneral = [](int order, int carriedSlot) {
    TCL_FNpcUpGradeForm* form = CL_FNpcUpGradeForm.get();
    if (!form) return;
    form->SelectGeneral(order);
    // A slot of 0 or below stands for no item: the general is still selected and the form still
    // toggled.
    if (carriedSlot > 0) form->TakeBagItem(carriedSlot);
    form->ToggleVisible();
  };
  UpgradeFormHooks.InFight = [] { return Player && Player->InFight != 0; };
  UpgradeFormHooks.EventBusy = [] { return EventManage && EventManage->EventRunning; };
  UpgradeFormHooks.ChatLine = [](const std::string& text) {
    if (cs::WorldPlayerHooks.AddChatLine) cs::WorldPlayerHooks.AddChatLine(0, text, 10);
  };
  HandleResetStep(TResetStep::GeneralUpgradeWindow, "TCL_FNpcUpGradeForm", [] {
    if (CL_FNpcUpGradeForm) CL_FNpcUpGradeForm->ClearGeneral();
  });
}

TSe_Component* BuildUpgradeForm(TForm1&) {
  if (!CL_FNpcUpGradeForm) CL_FNpcUpGradeForm = std::make_unique<TCL_FNpcUpGradeForm>();
  // Runs on every build, so a repeated call also hides a form that already exists and is open.
  CL_FNpcUpGradeForm->Visible = false;
  return CL_FNpcUpGradeForm.get();
}

void FreeUpgradeForms() {
  CL_FNpcUpGradeForm.reset();
}
