/*
 * Joins the auto-play tool to the client in three directions: server messages into the tool, the
 * services the tool calls, and the hooks through which the fight, the map frame, the status panel
 * and the system bar drive it. WireCheat sets all three and may run before BuildCheat creates the
 * window, because the tool is looked up at each call. The service hooks keep a reference to the
 * connection, which must outlive them.
 */
#include "shell/CheatWiring.h"

#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightSeams.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "items/EquipManage.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "shell/ReplyWiring.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "widgets/MouseInfo.h"

namespace {

constexpr size_t kSwitchByte = 2;  // the feature switch of auto-play

// A missing FuncsManage counts as switched off.
bool SwitchOn() {
  return FuncsManage && FuncsManage->Flag(kSwitchByte) != 0;
}

// Shows or hides the window only; starting and stopping the tool is ToggleRunning's work, bound to
// the status panel below.
void ToggleWindow() {
  if (!CL_Cheat) return;
  if (CL_Cheat->Visible) {
    CL_Cheat->Hide();
  } else {
    CL_Cheat->Show();
  }
}

void WireRoutes(TFConnect& Connect) {
  auto& routes = Connect.Routes();
  // Binds the handlers that take the message text. The member pointer is copied into the route,
  // and a message is dropped while no tool exists.
  const auto bind = [&routes](const char* name, void (TCL_Cheat::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      if (CL_Cheat) (CL_Cheat.get()->*handler)(call.Text);
    });
  };
  bind("TCL_Cheat.OnServerStop", &TCL_Cheat::OnServerStop);
  bind("TCL_Cheat.OnUseReport", &TCL_Cheat::OnUseReport);
  bind("TCL_Cheat.OnTimeLeft", &TCL_Cheat::OnTimeLeft);
  routes.Register("TCL_Cheat.LoadSettings", [](const TRouteCall&) {
    if (CL_Cheat) CL_Cheat->LoadSettings();
  });
}

void WireServices(TFConnect& Connect) {
  CheatHooks.ProgramFolder = [] { return ProgramFolder(); };
  // Only a folder strictly inside "User\" holds the settings.
  CheatHooks.PlayerFolder = [] {
    return FCtrl && IsPlayerFolderPath(FCtrl->UserFolder) ? FCtrl->UserFolder : std::string();
  };
  CheatHooks.DeleteSettingsFile = [] {
    if (FCtrl) RemoveAutoPlaySettings(FCtrl->UserFolder);
  };
  CheatHooks.SendSettings = [&Connect](bool running, const std::array<uint8_t, 19>& block) {
    // The state has to be filled before SedMsg, which is given only the message numbers and not
    // the settings.
    Connect.State.Fight.AutoPlayOn = running;
    Connect.State.Fight.AutoPlaySettings = block;
    Connect.SedMsg(65, 1);
  };
  CheatHooks.SendStopped = [&Connect] { Connect.SedMsg(65, 4); };
  CheatHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  CheatHooks.ClearButtonAttention = [] {
    if (SM_SysTemBar) SM_SysTemBar->Attention[9] = 0;
  };
  // Player->WalkToMouse takes its goal from the mouse, so the wanted screen point is put there for
  // the one call and the real position is restored afterwards. It calls the player directly and
  // not MainInputHooks.WalkToMouse, so the tool's own walks do not go through the wrapper below
  // that moves the wander anchor.
  CheatHooks.WalkTowardScreen = [](int32_t x, int32_t y) {
    if (!Player || !MouseInfo) return;
    const int32_t keptX = MouseInfo->X, keptY = MouseInfo->Y;
    MouseInfo->X = x;
    MouseInfo->Y = y;
    Player->WalkToMouse();
    MouseInfo->X = keptX;
    MouseInfo->Y = keptY;
  };
  CheatHooks.ViewOriginX = [] { return Map ? Map->ViewX : 0; };
  CheatHooks.ViewOriginY = [] { return Map ? Map->ViewY : 0; };
  CheatHooks.EventEngineIdle = [] { return !EventManage || !EventManage->EventRunning; };
  CheatHooks.UseItem = [](uint8_t slot) {
    if (ThingManage) ThingManage->UseItem(slot, 1, 0, 0);
  };
  CheatHooks.EquipFromBag = [](uint8_t slot, uint8_t owner) {
    if (EquipManage) EquipManage->EquipItem(slot, 1, owner);
  };
  CheatHooks.Repair = [&Connect](uint8_t slot, uint8_t position, uint8_t owner, uint8_t general) {
    // The order is slot, position, owner, general, and it is stored before the request goes out.
    Connect.State.Item.SlotRequest = {slot, position, owner, general};
    Connect.SedMsg(23, 49);
  };
  // The own record keeps the running booster's item number as its buff timer count; its two VIP
  // values are the reserves in the panel's order, HP first.
  CheatHooks.ActiveBoosterId = [] { return Player ? Player->BuffTimerCount : uint16_t{0}; };
  CheatHooks.Reserve = [](bool sp) { return Player ? (sp ? Player->VipValueB : Player->VipValueA) : 0; };
}

void WireCallers() {
  const auto running = [] { return CL_Cheat && CL_Cheat->Running != 0; };
  namespace fs = fight_seams;
  fs::AutoPlay.Running = running;
  fs::AutoPlay.Stop = [](uint8_t reason) {
    if (CL_Cheat) CL_Cheat->StopWithReason(reason);
  };
  fs::AutoPlay.AutoAct = [] {
    if (CL_Cheat) CL_Cheat->AutoAct();
  };
  // Copies the function assigned just above; placed before that assignment it would copy an empty
  // or older hook.
  fs::AutoPlay.RoundStart = fs::AutoPlay.AutoAct;
  fs::AutoPlay.AfterFight = [] {
    if (CL_Cheat) CL_Cheat->AfterFight();
  };
  player_seams::FrameHooks.AutoPlayOn = running;
  player_seams::FrameHooks.AutoPlayStep = [] {
    if (CL_Cheat) CL_Cheat->MapTick();
  };
  player_seams::FrameHooks.RandomWalkOn = [] { return CL_Cheat && CL_Cheat->Settings.MapMode() == 1; };
  MainStatusHooks.AutoPlayRunning = running;
  MainStatusHooks.ToggleAutoPlay = [] {
    if (CL_Cheat) CL_Cheat->ToggleRunning();
  };
  SysTemBarHooks.AutoPlayRunning = running;
  SysTemBarHooks.AutoPlayFightModes = [] {
    // True only when both roles, the false and the true one, have a mode other than 0.
    return CL_Cheat && CL_Cheat->Settings.Role(false, TCheatSettings::Mode) != 0 &&
           CL_Cheat->Settings.Role(true, TCheatSettings::Mode) != 0;
  };
  SysTemBarHooks.ToggleAutoPlay = ToggleWindow;
  MainInputHooks.AutoPlaySwitchOn = SwitchOn;
  // An existing tool resets itself. Without one, only the saved settings file is removed.
  reply_seams::Fight.ResetAutoPlay = [] {
    if (CL_Cheat) return CL_Cheat->Reset();
    if (FCtrl) RemoveAutoPlaySettings(FCtrl->UserFolder);
  };
  // A walk started by a map click moves the wander anchor to its destination.
  auto walk = std::move(MainInputHooks.WalkToMouse);
  // The earlier handler runs first, because it sets the target that the anchor then takes.
  // MainInputHooks.WalkToMouse must therefore be set before WireCheat; a later plain assignment
  // would drop the anchor step.
  MainInputHooks.WalkToMouse = [walk] {
    if (walk) walk();
    if (CL_Cheat && Player) CL_Cheat->FightPage->SetAnchorPoint(Player->TargetX, Player->TargetY);
  };
}

}  // namespace

void WireCheat(TFConnect& Connect) {
  WireRoutes(Connect);
  WireServices(Connect);
  WireCallers();
}

TSe_Component* BuildCheat(TForm1&) {
  if (!CL_Cheat) CL_Cheat = std::make_unique<TCL_Cheat>();
  // Hides the window even when the tool already existed.
  CL_Cheat->Visible = false;
  return CL_Cheat.get();
}

void FreeCheatForm() {
  // The hooks stay set; those that use the tool test the pointer and do nothing or answer no.
  CL_Cheat.reset();
}
