/*
 * Ties the options window, its two mode choosers and the request settings to the rest of the
 * client by filling hook tables with small functions. These look up windows and managers through
 * global pointers at call time and test for a missing one. Settings travel both ways:
 * ApplyOptionSettings copies the stored values into the windows, and the gatherer that
 * BuildOptionForm installs copies them back. MainForm is set by BuildOptionForm and cleared by
 * FreeOptionForms, and the hooks that need it do nothing outside that span.
 */
#include "shell/OptionsWiring.h"

#include <memory>

#include "army/ArmySeams.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "fight/CL_Cheat.h"
#include "fight/FightField.h"
#include "fight/FightSeams.h"
#include "hud/CC_FlagForm.h"
#include "hud/CY_OptionForm.h"
#include "hud/MR_SetDpiForm.h"
#include "hud/SM_ConfirmForm.h"
#include "hud/SM_SafeSetForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_DeleteRoleForm.h"
#include "login/LH_ChangeBranchForm.h"
#include "map/EventManage.h"
#include "missions/SM_NpcBookForm.h"
#include "missions/SM_OnLineTip.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/CloseHooks.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/MainInputHooks.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/ServerAddresses.h"
#include "shell/SharedUtils.h"
#include "shell/SoundHooks.h"
#include "social/SocialSeams.h"
#include "tables/FSceneSet.h"
#include "trade/FicItemCodeUI.h"
#include "trade/SM_GSFillForm.h"
#include "trade/TradeSeams.h"

namespace {

// Borrowed, not owned: the form passed to BuildOptionForm has to live until FreeOptionForms clears
// this.
TForm1* MainForm = nullptr;

bool InFight() {
  return Player && Player->InFight != 0;
}

// Gives 0 for a missing window or an index outside 0 to kSwitches - 1, so a caller cannot tell
// these from a switch that is off. Callers that want another default test CY_OptionForm first.
uint8_t OptionSwitch(int n) {
  return CY_OptionForm && n >= 0 && n < TCY_OptionForm::kSwitches ? CY_OptionForm->Switches[size_t(n)]
                                                                  : uint8_t{0};
}

// A missing window counts as yes, the opposite default to OptionSwitch.
bool Asks(int kind) {
  return !SM_ConfirmForm || SM_ConfirmForm->Asks(kind);
}

// The old track stops first, then the fight or the scene supplies the new one. Without a player or
// scene table, or when the scene names no file, no new track is started.
void RestartPlaceMusic() {
  if (!Ogg) return;
  Ogg->StopMusic();
  if (InFight()) {
    Ogg->ResumeMusic(0);
    if (FightField) FightField->PlayFightMusic();
    return;
  }
  Ogg->ResumeMusic(1);
  if (!Player || !FSceneSet) return;
  const std::string file = FSceneSet->MusicFile(Player->SceneNumber);
  if (!file.empty()) Ogg->PlayMusic(file);
}

// Tags not listed, such as 5 or 11, and windows that are not built leave the pointer null, so the
// call does nothing.
void ToggleActionWindow(int tag) {
  TSe_GrBasic* window = nullptr;
  switch (tag) {
    case 1:
      window = SM_OnLineTip.get();
      break;
    case 2:
      window = SM_NpcBookForm.get();
      break;
    case 3:
      window = SM_SafeSetForm.get();
      break;
    case 4:
      window = Se_DeleteRoleForm.get();
      break;
    case 10:
      window = MR_SetDpiForm.get();
      break;
    case 12:
      window = LineSwitchWindow.get();
      break;
    case 6:
      window = SM_GSFillForm.get();
      break;
    case 13:
      window = FicItemCodeUI.get();
      break;
    default:
      break;
  }
  if (window) window->ToggleVisible();
}

void WireSound() {
  TOptionHooks& h = OptionHooks;
  h.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  h.InFight = InFight;
  h.MusicLevel = [] { return Ogg ? Ogg->GetMusicVolume() : uint8_t{0}; };
  h.SetMusicLevel = [](uint8_t level) {
    if (Ogg) Ogg->SetMusicVolume(level);
  };
  h.EffectLevel = [] { return Ogg ? Ogg->GetEffectVolume() : uint8_t{0}; };
  h.SetEffectLevel = [](uint8_t level) {
    if (Ogg) Ogg->SetEffectVolume(level);
  };
  h.SetMusicOn = [](bool on) {
    if (!Ogg) return;
    // Switching off stops the track only if music was on, and does so before the flag changes.
    // Switching on sets the flag alone; RestartPlaceMusic is what starts a track.
    if (!on && Ogg->MusicOn) Ogg->StopMusic();
    Ogg->MusicOn = on;
  };
  h.SetEffectsOn = [](bool on) {
    if (Ogg) Ogg->EffectsOn = on;
  };
  h.RestartPlaceMusic = RestartPlaceMusic;
  sound_hooks::ApplySoundOptions = [] {
    if (CY_OptionForm) CY_OptionForm->ApplySoundOptions();
  };
  HandleResetStep(TResetStep::OptionsSoundOn, "TCY_OptionForm", [] {
    // The flags are set without calling RestartPlaceMusic, so this step by itself asks for no
    // track.
    if (!Ogg || !CY_OptionForm) return;
    Ogg->MusicOn = 1;
    Ogg->EffectsOn = 1;
  });
}

void WireShell() {
  TOptionHooks& h = OptionHooks;
  h.AutoReconnect = [] { return FCtrl && FCtrl->AutoReconnect != 0; };
  h.SetAutoReconnect = [](bool on) {
    if (FCtrl) FCtrl->AutoReconnect = on;
  };
  // One-shot: the request is cleared as it is read, so the first call returns true and the next
  // one false until the setting is raised again.
  h.TakeAutoConnectRequest = [] {
    if (!ConfigManage || !ConfigManage->WindowSettings.AutoConnect) return false;
    ConfigManage->WindowSettings.AutoConnect = false;
    return true;
  };
  h.ShowBodyLightSetting = [] { return !ConfigManage || ConfigManage->WindowSettings.ShowBodyLight; };
  h.ToggleActionWindow = ToggleActionWindow;
  h.OpenWebSite = [] { ShellOpen(ReadServerAddresses(ProgramFolder()).WebSite); };
  h.EventEngineBusy = [] { return EventManage && (EventManage->EventRunning || EventManage->Blocked); };
  h.TrashItemCount = [] { return CloseHooks.TrashItemCount ? CloseHooks.TrashItemCount() : 0; };
  h.StartTransition = [](int kind) {
    if (MainForm) MainForm->StartTransition(uint8_t(kind));
  };
  h.ClearFadedScreen = [] {
    if (MainForm) MainForm->StillShown = false;
  };
  h.EndGathering = [] {
    if (player_seams::LifeHooks.StopGather) player_seams::LifeHooks.StopGather();
  };
  h.ResetClientToLogin = [] { ResetClientToLogin(0); };
  h.CloseProgram = [] {
    if (!MainForm) return;
    // Has to be set before Close, so that the closing code finds it already true.
    MainForm->CloseConfirmed = true;
    MainForm->Close();
  };
}

// What the figures, the requests and auto-play read of the switches.
void WireReaders() {
  namespace cs = character_seams;
  // Without an options window the fallbacks differ: both filters read 1 and other players are
  // shown, while the aura and the first switch read as off.
  cs::SceneHooks.FilterA = [] { return CY_OptionForm ? CY_OptionForm->InfoDisplayA : uint8_t{1}; };
  cs::SceneHooks.FilterB = [] { return CY_OptionForm ? CY_OptionForm->InfoDisplayB : uint8_t{1}; };
  cs::SceneHooks.AuraShown = [] { return OptionSwitch(3) != 0; };
  cs::GeneralHooks.OtherPlayersShown = [] { return !CY_OptionForm || OptionSwitch(2) != 0; };
  fight_seams::Requests.PkSwitchOn = [] { return OptionSwitch(0) != 0; };
  CheatHooks.FirstOptionOn = [] { return OptionSwitch(0) != 0; };
  CheatHooks.SwitchOffFirstOption = [] {
    // A nonzero switch proves the window exists, so the pointer needs no test of its own. The
    // check also keeps the toggle from turning an option that is off back on.
    if (OptionSwitch(0) != 0) CY_OptionForm->ToggleOption(0);
  };
  MainInputHooks.ToggleOtherPlayers = [] {
    if (!CY_OptionForm) return false;
    // Fight states 4 and 12 refuse the toggle; false tells the caller that nothing was switched.
    if (Player && (Player->InFight == 4 || Player->InFight == 12)) return false;
    CY_OptionForm->ToggleOption(2);
    return true;
  };
  SysTemBarHooks.ToggleOptions = [] {
    if (CY_OptionForm) CY_OptionForm->ToggleVisible();
  };
  social_seams::NeighbourHooks.AskFriendInvitations = [] { return Asks(TSM_ConfirmForm::kFriend); };
  army_seams::ShellHooks.AskArmyInvitations = [] { return Asks(TSM_ConfirmForm::kArmy); };
  trade_seams::TradeHooks.AskTradeInvitations = [] { return Asks(TSM_ConfirmForm::kTrade); };
}

// Fills only what it can read: without the options window, w keeps its display, volume and
// body-light values. The confirm answers go to ConfigManage itself, not into w.
void GatherOptionSettings(TPlayerWindowSettings& w) {
  if (CY_OptionForm) {
    const TOptionSettings s = CY_OptionForm->GatherSettings();
    w.InfoDisplayA = s.InfoDisplayA;
    w.InfoDisplayB = s.InfoDisplayB;
    w.MusicVolume = s.MusicLevel;
    w.SoundVolume = s.EffectLevel;
    w.ShowBodyLight = CY_OptionForm->Switches[3] != 0;
  }
  // Cleared whether or not the window exists, so gathered settings do not carry an automatic
  // connection request.
  w.AutoConnect = false;
  if (SM_ConfirmForm && ConfigManage) {
    ConfigManage->ConfirmTeam = SM_ConfirmForm->Asks(TSM_ConfirmForm::kTeam);
    ConfigManage->ConfirmFriend = SM_ConfirmForm->Asks(TSM_ConfirmForm::kFriend);
    ConfigManage->ConfirmArmy = SM_ConfirmForm->Asks(TSM_ConfirmForm::kArmy);
    ConfigManage->ConfirmTrade = SM_ConfirmForm->Asks(TSM_ConfirmForm::kTrade);
  }
}

}  // namespace

TSe_Component* BuildOptionForm(TForm1& form) {
  MainForm = &form;
  if (!CY_OptionForm) CY_OptionForm = std::make_unique<TCY_OptionForm>();
  if (ConfigManage) {
    // The gatherer already installed is kept and run first, so both contribute, and the values
    // written here win where they touch the same field.
    auto previous = std::move(ConfigManage->GatherWindowSettings);
    ConfigManage->GatherWindowSettings = [previous](TPlayerWindowSettings& w) {
      if (previous) previous(w);
      GatherOptionSettings(w);
    };
  }
  return CY_OptionForm.get();
}

TSe_Component* BuildFlagAForm(TForm1&) {
  if (!CC_FlagAForm) CC_FlagAForm = std::make_unique<TCC_FlagAForm>();
  CC_FlagAForm->CurrentMode = [] { return CY_OptionForm ? int{CY_OptionForm->InfoDisplayA} : 1; };
  CC_FlagAForm->OnSelect = [](int mode) {
    // The flag tells the two choosers apart: false from this one, true from the B chooser.
    if (CY_OptionForm) CY_OptionForm->SetDisplayMode(false, mode);
  };
  return CC_FlagAForm.get();
}

TSe_Component* BuildFlagBForm(TForm1&) {
  if (!CC_FlagBForm) CC_FlagBForm = std::make_unique<TCC_FlagBForm>();
  CC_FlagBForm->CurrentMode = [] { return CY_OptionForm ? int{CY_OptionForm->InfoDisplayB} : 1; };
  CC_FlagBForm->OnSelect = [](int mode) {
    if (CY_OptionForm) CY_OptionForm->SetDisplayMode(true, mode);
  };
  return CC_FlagBForm.get();
}

TSe_Component* BuildConfirmForm(TForm1&) {
  if (!SM_ConfirmForm) SM_ConfirmForm = std::make_unique<TSM_ConfirmForm>();
  return SM_ConfirmForm.get();
}

// The hooks are not removed here, so they must go on testing these pointers, which are null from
// now on.
void FreeOptionForms() {
  SM_ConfirmForm.reset();
  CC_FlagBForm.reset();
  CC_FlagAForm.reset();
  CY_OptionForm.reset();
  MainForm = nullptr;
}

// Fills only windows that are already built, so call it after the build functions. Body light is
// not copied here; it is offered through OptionHooks.ShowBodyLightSetting.
void ApplyOptionSettings() {
  if (!ConfigManage) return;
  const TPlayerWindowSettings& w = ConfigManage->WindowSettings;
  if (CY_OptionForm) {
    TOptionSettings s;
    s.InfoDisplayA = w.InfoDisplayA;
    s.InfoDisplayB = w.InfoDisplayB;
    s.MusicLevel = w.MusicVolume;
    s.EffectLevel = w.SoundVolume;
    CY_OptionForm->LoadFromSettings(s);
  }
  if (SM_ConfirmForm)
    SM_ConfirmForm->LoadFromSettings(ConfigManage->ConfirmTeam, ConfigManage->ConfirmFriend,
                                     ConfigManage->ConfirmArmy, ConfigManage->ConfirmTrade);
}

void WireOptions(TFConnect& connect) {
  connect.Routes().Register("TCY_OptionForm.ApplyServerSwitches", [](const TRouteCall& call) {
    if (CY_OptionForm) CY_OptionForm->ApplyServerSwitches(call.Text);
  });
  // Codes 1, 2 and 7 of the builder are switches 0, 1 and 6.
  connect.Sources.OptionSwitch = [](int code) {
    switch (code) {
      case 1:
        return OptionSwitch(0);
      case 2:
        return OptionSwitch(1);
      case 7:
        return OptionSwitch(6);
      default:
        return uint8_t{0};
    }
  };
  WireSound();
  WireShell();
  WireReaders();
}
