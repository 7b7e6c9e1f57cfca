/*
 * Creates the three soul windows, makes each findable by its kind name, and connects them to
 * messages and to other windows' hooks. The hooks read the global window pointers when called, so
 * wiring does not depend on the windows being built first. Freeing undoes both the registration
 * and the ownership.
 */
#include "shell/FightSoulWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_TeamForm.h"
#include "items/EquipFormSeams.h"
#include "items/FightSoulBonus.h"
#include "items/FightSoulTradeMgr.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp2.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"
#include "trade/TradeSeams.h"
#include "widgets/WindowKinds.h"

namespace wr = window_routes;

namespace {

template <class T>
TSe_Component* Build(std::unique_ptr<T>& Global, const char* Kind) {
  T* window = wr::Make(Global);
  // Captures the owning pointer by reference, not the window, so a lookup sees the current window,
  // or null after a reset. Global must therefore outlive the registration; the callers pass
  // globals.
  WindowKinds().Register(Kind, [&Global] { return static_cast<TSe_GrBasic*>(Global.get()); });
  return window;
}

}  // namespace

TSe_Component* BuildFightSoulWindow(TForm1&) {
  return Build(FightSoulUI, "TFightSoulUI");
}

TSe_Component* BuildFightSoulLevelUp(TForm1&) {
  return Build(FightSoul_LvUp2, "TFightSoul_LvUp2");
}

TSe_Component* BuildFightSoulTrade(TForm1&) {
  return Build(FightSoulTradeMgr, "TFightSoulTradeMgr");
}

void FreeFightSoulWindows() {
  // Kinds are unregistered before the windows go, so no lookup by kind can reach one while it is
  // being destroyed.
  for (const char* kind : {"TFightSoulTradeMgr", "TFightSoul_LvUp2", "TFightSoulUI"})
    WindowKinds().Unregister(kind);
  FightSoulTradeMgr.reset();
  FightSoul_LvUp2.reset();
  FightSoulUI.reset();
}

void WireFightSouls(TFConnect& Connect) {
  Connect.Routes().Register("RevFightSoul", [](const TRouteCall& call) { RevFightSoul(call.Text); });
  Connect.Routes().Register("RevFightSoulTrade",
                            [](const TRouteCall& call) { RevFightSoulTrade(call.Text); });
  character_seams::GeneralHooks.FightSoul = [](const THuman& general, TFightSoulBlock& block,
                                               TFightSoulSkills& skills) {
    CalcFightSoulBlock(general, block);
    CalcFightSoulSkills(uint16_t(general.Id), skills);
  };
  // Answers 0 while the soul window does not exist; the trade windows and the roster share this
  // one counter and so agree.
  const auto count = [](int32_t generalId) { return FightSoulUI ? FightSoulUI->CountSoulsOf(generalId) : 0; };
  trade_seams::TradeHooks.CountSoulsOf = count;
  TeamFormHooks.FightSoulCount = count;
  equip_form_seams::WindowHooks.OpenFightSoulWindow = [] { OpenFightSoulWindow(); };
  MainStatusHooks.FightSoulTradeClickedPlayer = [] { TFightSoulTradeMgr::RequestTrade(); };
  // A reset empties the soul window's data but keeps the window itself, unlike
  // FreeFightSoulWindows.
  HandleResetStep(TResetStep::ResetLateWindows, "TFightSoulUI", [] {
    if (FightSoulUI) FightSoulUI->ClearAll();
  });
}
