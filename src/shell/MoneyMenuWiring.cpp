/*
 * Creates the money hub and the amount dialog and supplies the hub with player states, a feature
 * level and the trade cursor. Building the hub also installs the hooks through which the status
 * window and hot-key bar open it or its stall. WireMoneyMenuServices forwards the remaining
 * buttons by name to other windows' toggles.
 */
#include "shell/MoneyMenuWiring.h"

#include <memory>

#include "characters/Player.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_MainStatus.h"
#include "items/EquipFormSeams.h"
#include "minigames/CL_Gather.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "shell/WindowRoutes.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_FixedButton.h"

namespace {

// Not owned. Set by BuildMoneyMenu and cleared by FreeMoneyMenus, so the cursor hook, which
// outlives the windows, skips the form after release.
TForm1* MainForm = nullptr;

constexpr size_t kServiceLevel = 35;

}  // namespace

TSe_Component* BuildMoneyMenu(TForm1& form) {
  MainForm = &form;
  if (!CY_MoneyMenu) CY_MoneyMenu = std::make_unique<TCY_MoneyMenu>();
  TMoneyMenuHooks& h = MoneyMenuHooks;
  // Without FuncsManage the level is 0.
  h.FeatureLevel = [] { return FuncsManage ? FuncsManage->FlagWord(kServiceLevel) : uint16_t{0}; };
  h.SetTradeCursor = [](uint8_t mode) {
    if (MainForm) MainForm->SetupMouse(mode);
    if (MouseInfo) MouseInfo->SetGameCursor(2);
  };
  // The player's own states the stall and hub refusals ask; the bean runs while its light does.
  h.Gathering = [] { return Player && Player->Gathering != 0; };
  h.Riding = [] { return Player && Player->Riding != 0; };
  h.MagicBeanInUse = [] { return Player && Player->BeanLight != nullptr; };
  h.ClearHubAttention = [] {
    if (MainStatus) MainStatus->HighlightFlags[1] = 0;
  };
  MainStatusHooks.ToggleMoneyHub = [] {
    if (CY_MoneyMenu) CY_MoneyMenu->ToggleVisible();
  };
  // The stall skill of the hot-key bar and the skill book opens the stall as the hub's button does.
  HotKeyFormHooks.StallOperation = [] {
    if (CY_MoneyMenu) CY_MoneyMenu->OpenStall();
  };
  return CY_MoneyMenu.get();
}

TSe_Component* BuildThrowMoneyMenu(TForm1&) {
  if (!CY_ThrowMoenyMenu) CY_ThrowMoenyMenu = std::make_unique<TCY_ThrowMoenyMenu>();
  return CY_ThrowMoenyMenu.get();
}

void FreeMoneyMenus() {
  CY_ThrowMoenyMenu.reset();
  CY_MoneyMenu.reset();
  MainForm = nullptr;
}

void WireMoneyMenuServices() {
  window_routes::Chain(MoneyMenuHooks.ToggleService, [](const std::string& button) {
    // An unset toggle is skipped, because calling an empty std::function throws.
    const auto call = [](const std::function<void()>& toggle) {
      if (toggle) toggle();
    };
    // The hooks are read at the click, so the order of wiring does not matter. A name that matches
    // none of the four does nothing here.
    if (button == "btn_Mall") return call(SysTemBarHooks.ToggleMall);
    if (button == "btn_EqUpgrade") return call(equip_form_seams::WindowHooks.ToggleUpgrade);
    if (button == "btn_Wardrobe_2") return call(equip_form_seams::WindowHooks.ToggleFittingRoom);
    if (button == "btn_Gather" && CL_Gather) CL_Gather->ToggleVisible();
  });
}
