/*
 * Connects the status panel, the system bar, the skill choosers and the mission countdown to the
 * game's state, the server connection and the rest of the interface. The widgets ask through hook
 * tables filled here, and other modules reach the widgets through seams also filled here. The
 * closures test the global pointers when they run, so they can be set before the windows are built
 * and outlast them. WireHud must fill the panel's hooks first, because the bar and the strips copy
 * several of them. Showing, hiding and restoring windows is chained onto handlers that other
 * owners share.
 */
#include "shell/HudWiring.h"

#include <initializer_list>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/PurseSeams.h"
#include "characters/QuestSeams.h"
#include "characters/SiegeSeams.h"
#include "characters/TeamSeams.h"
#include "fight/FightSeams.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/ChatSeams.h"
#include "hud/FightHumStatus.h"
#include "hud/MR_BuffForm.h"
#include "hud/SM_MissionCountDownPanel.h"
#include "hud/SM_SysTemBar.h"
#include "hud/SM_UIHideMainUI.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/SkillChoosers.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LoginSeams.h"
#include "map/se_MapFrame.h"
#include "minigames/CL_Gather.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "platform/Clock.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/WindowRoutes.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "tables/FMark.h"
#include "tables/FSceneSet.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_HumHead.h"
#include "widgets/MouseInfo.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/PortraitHooks.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

using window_routes::Chain;

// Runs a hook if one is set and does nothing otherwise, so a menu entry without an owner is
// harmless.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// The closures that send keep a reference to the connection, not a copy, so it must live as long
// as these global hooks can be called.
void WirePanelHooks(TFConnect& connect) {
  TMainStatusHooks& h = MainStatusHooks;
  h.GmKind = [] { return Player ? GmKindOf(Player->Id) : uint8_t{0}; };
  h.ShowMessage = [](const std::string& text, int32_t ms) {
    if (DialogBox) DialogBox->ShowText(text, ms, false, false);
  };
  h.Send = [&connect](uint8_t family, uint8_t sub) { connect.SedMsg(family, sub); };
  h.SendViewEquipment = [&connect](int32_t id) {
    // SedMsg takes just the message's two numbers, so the figure's id has to be in the connection
    // state before the request is sent.
    connect.State.Hud.PickedFigureId = id;
    connect.SedMsg(49, 1);
  };
  h.SendViewEffort = [&connect](int32_t id) {
    // As above, the id goes into the state first, here the mission part of it.
    connect.State.Mission.QueriedPlayerId = id;
    connect.SedMsg(89, 5);
  };
  // Without a UI handler the interface counts as shown.
  h.UIHidden = [] { return Se_UIHandler && !Se_UIHandler->UIShown; };
  h.ToggleUIHidden = [] {
    if (Se_UIHandler) Se_UIHandler->ToggleUIHidden();
  };
  h.RestoreButton = [](bool show) {
    if (!SM_UIHideMainUI) return;
    if (show)
      SM_UIHideMainUI->Show();
    else
      SM_UIHideMainUI->Hide();
  };
  h.Clock = [] { return platform::GetTickCount(); };
  h.ShowHint = [](const std::string& text, int32_t x, int32_t y) {
    // The hint hook is read at the time of the call, so its owner may set it after this wiring has
    // run.
    if (WidgetHooks.ShowRowHint) WidgetHooks.ShowRowHint(text, x, y);
  };
  h.MousePos = [](int32_t& x, int32_t& y) {
    // Without an input device x and y keep the values the caller gave them.
    if (!Se_HInputDevice) return;
    x = Se_HInputDevice->MouseX;
    y = Se_HInputDevice->MouseY;
  };
  // The flag is ignored, as the map frame does its own toggling and needs just the screen size.
  h.ToggleSatelliteMap = [](bool) {
    if (se_MapFrame) se_MapFrame->ToggleFromStatusPanel(ScreenWidth, ScreenHeight);
  };
  h.HideSatelliteMap = [] {
    if (se_MapFrame) se_MapFrame->Hide();
  };
  h.ShowLineSwitch = [] {
    if (LineSwitchWindow) LineSwitchWindow->Show();
  };
  h.SceneName = [](uint16_t scene) { return FSceneSet ? FSceneSet->GetName(scene) : std::string(); };
  h.MouseOnSideWindow = [] { return MouseLayer() == 1; };
  h.SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  // The menus' requests go to the owners of the clicked figure's actions.
  namespace cs = character_seams;
  h.WhisperTo = [](int32_t id) {
    const THuman* f = HumManage ? HumManage->FigureAt(HumManage->ClickPick) : nullptr;
    // The click pick may have moved to another figure since the menu opened. The name is used only
    // if the id still matches the one the menu was opened for.
    if (f && f->Id == id) cs::Call(cs::PlayerHooks.WhisperTo, f->Name);
  };
  h.PkClickedPlayer = [] { cs::Call(cs::FightHooks.PkClickedPlayer); };
  h.JoinClickedFight = [] { cs::Call(cs::FightHooks.JoinClickedFight); };
  h.WatchClickedFight = [] { cs::Call(cs::FightHooks.WatchClickedFight); };
  h.PkClickedNpc = [] { cs::Call(cs::FightHooks.PkClickedNpc); };
  h.FriendClickedPlayer = [] { cs::Call(cs::OtherHooks.FriendClickedPlayer); };
  h.TradeClickedPlayer = [] { cs::Call(cs::OtherHooks.PlusTradeClickedPlayer); };  // the entry sets mode 19
  h.JoinClickedTeam = [] { cs::Call(cs::OtherHooks.JoinClickedTeam); };
  h.InviteClickedPlayer = [] { cs::Call(cs::OtherHooks.InviteClickedPlayer); };
  h.ArmyInviteClickedPlayer = [] { cs::Call(cs::OtherHooks.ArmyClickedPlayer); };
  h.OpenChatRoom = [] {
    namespace chs = chat_seams;
    // With no answer from the chat module the player counts as outside a room and gets the list of
    // rooms.
    if (chs::Ask(chs::ChatLogHooks.InChatRoom, false))
      chs::Run(chs::ChatLogHooks.OpenChatRoomWindow);
    else
      chs::Run(chs::ChatLogHooks.ShowChatRoomList);
  };
  h.LoadGeneralPortrait = [](TLH_HumHead& head) {
    TFollowNpc* general = Player ? Player->ActiveGeneral() : nullptr;
    if (!general) return;
    // Static because SetHuman receives its address, which must stay valid after this closure
    // returns. Each call refills the same object, so a second head given this address would share
    // the look.
    static THumanLook look(0);
    ReadLook(*general, look);
    head.SetHuman(&look);
  };
}

// Five hooks are copied from the panel's table by value. WirePanelHooks must therefore have run,
// and a later change to the panel's hook does not reach the bar.
void WireBarHooks(TFConnect& connect) {
  TSysTemBarHooks& h = SysTemBarHooks;
  h.GmKind = MainStatusHooks.GmKind;
  h.ShowMessage = MainStatusHooks.ShowMessage;
  h.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  };
  h.Send = MainStatusHooks.Send;
  h.SendStopWatching = [&connect] {
    // The result is written before the message goes out, since the send call itself carries no
    // such value.
    connect.State.Fight.Result = 3;
    connect.SedMsg(11, 1);
  };
  h.UIHidden = MainStatusHooks.UIHidden;
  h.Clock = MainStatusHooks.Clock;
  h.ShowHintLines = [](const std::string& text, int32_t x, int32_t y) {
    if (!PeripheryHooks.ShowHintLines) return;
    TLH_StringList lines;
    // Cuts the text at carriage returns. For "ab\rcd" the first cut is at 2 and adds "ab", then
    // the search from 3 finds none, adds "cd" and ends. An empty text gives one empty line, and a
    // return at the very end adds an empty last line.
    for (size_t from = 0;;) {
      const size_t cut = text.find('\r', from);
      lines.AddDefault(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
      if (cut == std::string::npos) break;
      from = cut + 1;
    }
    PeripheryHooks.ShowHintLines(lines, x, y);
  };
  h.WatchingCityWar = [] { return Player && Player->CityWarOut != 0; };
  // Display mode 3 is the chat in the side window. The fallback 0 means it is not there.
  h.ChatInSideWindow = [] { return chat_seams::Ask(chat_seams::ChatLogHooks.DisplayMode, uint8_t{0}) == 3; };
  chat_seams::SystemBarHooks.ClearEmoteAttention = [] {
    if (SM_SysTemBar) SM_SysTemBar->Attention[7] = 0;
  };
  h.ShowPlayerSkills = [] {
    // Show is skipped for a chooser that is already visible.
    if (MiniSkillForm && !MiniSkillForm->Visible) MiniSkillForm->Show();
  };
  h.ShowGeneralSkills = [] {
    if (NPCSkillForm && !NPCSkillForm->Visible) NPCSkillForm->Show();
  };
}

void WireStripsAndCountdown() {
  FightStripHooks.OwnId = [] { return Player ? Player->Id : 0; };
  FightStripHooks.OwnSp = [] { return Player ? Player->SP : 0; };
  FightStripHooks.GeneralSp = [] {
    // The player may have no active general, and the strip then shows 0.
    const TFollowNpc* g = Player ? Player->ActiveGeneral() : nullptr;
    return g ? g->SP : 0;
  };
  // Another copied hook, so this too depends on WirePanelHooks having run.
  FightStripHooks.ShowHintAt = MainStatusHooks.ShowHint;
  fight_seams::Hud.ShowInFightStrip = [](int32_t slot) {
    if (MainStatus) MainStatus->InspectedSlot = slot;
  };
  TMissionCountdownHooks& m = MissionCountdownHooks;
  m.SlotMission = [](int slot) {
    // Quest slots are indexed by 1 to 40 directly. Slot 0 or 41 gives quest 0 instead of reading
    // outside the valid slots.
    return Player && slot >= 1 && slot <= 40 ? Player->QuestSlots[size_t(slot)].QuestId : uint16_t{0};
  };
  m.SlotStamp = [](int slot) {
    return Player && slot >= 1 && slot <= 40 ? TPlayer::QuestStartTime(Player->QuestSlots[size_t(slot)])
                                             : 0.0;
  };
  m.TimeLeft = [](uint16_t id) { return Player ? Player->QuestTimeLeft(id) : 0.0; };
  // Record index 0 means that the mission table has no such quest.
  m.Known = [](uint16_t id) { return FMark && FMark->SearchRecordIndex(id) != 0; };
  m.Kind = [](uint16_t id) { return FMark ? FMark->Kind(id) : uint8_t{0}; };
  m.CountsDown = [](uint16_t id) { return FMark && FMark->Records.Byte(FMark->RecordIndex(id), 533) == 1; };
  m.Name = [](uint16_t id) { return FMark ? FMark->GetName(id) : std::string(); };
  m.Clock = MainStatusHooks.Clock;
  // The mission window joins the countdown here when it is built.
  quest_seams::WindowHooks.RefreshMissionWindows =
      [previous = std::move(quest_seams::WindowHooks.RefreshMissionWindows)](uint16_t quest) {
        if (previous) previous(quest);
        if (SM_SysTemBar && SM_SysTemBar->Countdown) SM_SysTemBar->Countdown->RefreshList();
      };
  quest_seams::WindowHooks.MarkSystemBar = [](const std::string& hint) {
    // A hint that matches no button is written to the memo instead of being lost silently.
    if (SM_SysTemBar && !SM_SysTemBar->MarkButton(hint)) Memo1.Add("system bar: no button \"" + hint + "\"");
  };
}

// Fills the seams through which the server replies, login, characters, bag, fight and input code
// act on the panel and the bar without knowing their classes. Two reset steps of the panel and one
// of the bar are registered here as well.
void WireOwners(TFConnect& connect) {
  connect.Routes().Register("TSe_MainStatus.SetStatusPicture", [](const TRouteCall&) {
    if (MainStatus && Player) MainStatus->SetStatusPicture(Player->Attr24);
  });
  reply_seams::Hud.SetStatusPanelValue = [](uint16_t value) {
    if (MainStatus) MainStatus->SceneInstance = value;
  };
  LoginSeams.SetServerName = [](const std::string& name) {
    if (MainStatus) MainStatus->ServerLineText = name;
  };
  character_seams::HudHooks.RefreshOwnPortraits = [] {
    // Both the panel and the source of the local player's look must be present, or the old
    // portrait stays.
    if (MainStatus && PortraitHooks.LocalPlayer)
      MainStatus->PlayerHead->SetHuman(PortraitHooks.LocalPlayer());
  };
  // 19/1, 19/2 and 19/4 set the general-bar flag, then the bar toggles from it.
  character_seams::TeamHooks.ToggleGeneralBar = [](uint8_t flag) {
    if (!MainStatus) return;
    // The flag must be set before the call, because the toggle reads the new state from it.
    MainStatus->GeneralBarShown = flag;
    MainStatus->ToggleGeneralBar();
  };
  character_seams::RecordHooks.MarkStatusPanel = [] {
    if (MainStatus) MainStatus->HighlightFlags[0] = 1;
  };
  // Light 1 is the money hub's; the money menu, once built, clears it when it opens.
  character_seams::HudHooks.TradingSkillLearned = [] {
    // An already open menu gets no light, since it is the opening that puts the light out.
    if (MainStatus && !(CY_MoneyMenu && CY_MoneyMenu->Visible)) MainStatus->HighlightFlags[1] = 1;
  };
  // A general that can now be strengthened lights the status button, whose window leads to it.
  purse_seams::BagHooks.RaiseGeneralAttention = [] {
    if (SM_SysTemBar) SM_SysTemBar->Attention[1] = 1;
  };
  purse_seams::BagHooks.MarkStatusPanel = [](int mark) {
    // The range is checked on the signed number. Cast first, -1 would become a huge index into the
    // flags.
    if (MainStatus && mark >= 0 && mark <= 4) MainStatus->HighlightFlags[size_t(mark)] = 1;
  };
  character_seams::SiegeHooks.ShowPlayerMenu = [] {
    const auto* f =
        dynamic_cast<const TBasePlayer*>(HumManage ? HumManage->FigureAt(HumManage->ClickPick) : nullptr);
    if (MainStatus && f) MainStatus->ShowPlayerMenu(*f);
  };
  character_seams::SiegeHooks.ShowNpcMenu = [] {
    if (MainStatus) MainStatus->ShowNpcMenu();
  };
  fight_seams::Hud.SlideForFight = [](uint8_t on) {
    if (MainStatus) MainStatus->SlideForFight(on);
  };
  fight_seams::Hud.SetFightLayout = [](uint8_t on) {
    if (MainStatus) MainStatus->SetFightLayout(on);
  };
  fight_seams::Hud.SlideFightPanel = [](uint8_t open) {
    if (SM_SysTemBar) SM_SysTemBar->SlideFightPanel(open);
  };
  fight_seams::Hud.HideFightPanel = [](uint8_t flag) {
    if (SM_SysTemBar) SM_SysTemBar->HideFightPanel(flag);
  };
  fight_seams::Hud.HideSkillWindows = [] {
    // The two choosers are hidden independently, so one that was never built does not keep the
    // other open.
    if (MiniSkillForm) MiniSkillForm->Hide();
    if (NPCSkillForm) NPCSkillForm->Hide();
  };
  HandleResetStep(TResetStep::HideFightPanel, "TSM_SysTemBar", [] {
    if (SM_SysTemBar) SM_SysTemBar->HideFightPanel(0);
  });
  MainInputHooks.FightShortcutKey = [](uint16_t key, uint32_t shift) {
    if (!SM_SysTemBar || !Player) return false;
    const uint8_t state = Player->InFight;
    // Watchers of fights of kind 4 and 12 have their own key set, and everyone else gets the
    // fighter's keys. Without a bar or a player the key is reported as not handled.
    if (state == 4 || state == 12) return SM_SysTemBar->HandleWatchKey(key, shift);
    return SM_SysTemBar->HandleFightKey(key, shift);
  };
  // Fights of kind 4 and 12 take only the watcher's shortcuts.
  MainInputHooks.SpecialFightShortcutKey = [](uint16_t key, uint32_t shift) {
    return SM_SysTemBar && SM_SysTemBar->HandleWatchKey(key, shift);
  };
  fight_seams::Hud.RefreshSystemBar = [] {
    if (SM_SysTemBar) SM_SysTemBar->Relayout();
  };
  HandleResetStep(TResetStep::StatusPanelMapLayout, "TSe_MainStatus", [] {
    // Layout 0 is the one outside a fight, so a reset in mid-fight does not leave the panel
    // arranged for it.
    if (MainStatus) MainStatus->SetFightLayout(0);
  });
  HandleResetStep(TResetStep::ResetLateWindows, "TSe_MainStatus", [] {
    // The menu's target belongs to the session that ends, and its id must not carry over into the
    // next one.
    if (MainStatus) MainStatus->MenuTargetId = 0;
  });
}

// Joins the shared moments of the interface: entering the world, hiding and restoring all windows,
// and the window shortcut keys. The handlers found there are kept, since other windows depend on
// the same moments.
void WireWindows() {
  if (FCtrl) {
    Chain(FCtrl->Hooks.ShowGameWindows, [] {
      // The reset to the login hid the bar: a second world entry (a re-login) shows it again.
      if (SM_SysTemBar) {
        SM_SysTemBar->ResetState();
        SM_SysTemBar->Show();
      }
      if (!MainStatus) return;
      // The panel is reset before it is shown, so nothing of the previous session appears on
      // screen.
      MainStatus->ResetPanel();
      MainStatus->Show();
    });
    // Notices queued at the login screens do not rise in the world.
    Chain(FCtrl->Hooks.ShowGameWindows, [] {
      if (!MsgFlash) return;
      MsgFlash->Clear();
      MsgFlash->Show();
    });
  }
  // Every HUD window Esc may have hidden comes back, in this order (the later ones on top).
  Chain(WidgetHooks.ShowMainWindows, [] {
    // The list is built at the time of the call, so it holds the windows that exist then, and null
    // entries are passed over.
    for (TSe_Component* window : std::initializer_list<TSe_Component*>{
             MainStatus.get(), SM_SysTemBar.get(), Se_InputBar.get(), Se_HotKeyForm.get(), MsgFlash.get(),
             TalkMsgForm.get(), SysMsgForm.get(), MR_BuffForm.get()})
      if (window) window->Show();
  });
  Chain(WidgetHooks.AfterUIHidden, [] {
    // The chat moved into the side window is no part of the game screen: it stays.
    if (Se_InputBar && Se_InputBar->Layer == 1)
      for (TSe_Component* window :
           std::initializer_list<TSe_Component*>{Se_InputBar.get(), TalkMsgForm.get(), SysMsgForm.get()})
        if (window) window->Visible = true;
    // With the interface hidden, this button is the player's way to bring it back, so it appears
    // last.
    if (SM_UIHideMainUI) SM_UIHideMainUI->Show();
  });
  Chain(WidgetHooks.AfterUIRestored, [] {
    // The gathering window returns only while the player is still gathering, as the work may have
    // ended while the interface was hidden.
    if (CL_Gather && Player && Player->Gathering) CL_Gather->Show();
    if (SM_UIHideMainUI) SM_UIHideMainUI->Hide();
  });
  // The earlier handler is copied out before the hook is overwritten and becomes the last resort
  // for letters nobody here claims.
  auto toggle = MainInputHooks.ToggleWindow;
  MainInputHooks.ToggleWindow = [toggle](char letter) {
    const TMainStatusHooks& h = MainStatusHooks;
    switch (letter) {
      case 'M':
        // M, F, G and P end here even if their window or hook is missing, so they do not pass on
        // to the bar or the earlier handler.
        if (MainStatus) MainStatus->ToggleSatelliteMap();
        return;
      case 'F':
        return Call(h.ToggleGeneralExp);
      case 'G':
        return Call(h.ToggleMoneyHub);
      case 'P':
        return Call(h.ToggleBackPack);
      default:
        break;
    }
    // Tag 0 means that the letter belongs to no system window. Such a letter, or any letter while
    // the bar does not exist, goes to the earlier handler.
    const int32_t tag = TSM_SysTemBar::TagOfCtrlLetter(letter);
    if (tag != 0 && SM_SysTemBar) return SM_SysTemBar->ToggleSystemWindow(tag);
    if (toggle) toggle(letter);
  };
}

}  // namespace

// The order matters: the bar and the strips copy hooks that WirePanelHooks sets, and would copy
// empty ones if they came first.
void WireHud(TFConnect& Connect) {
  WirePanelHooks(Connect);
  WireBarHooks(Connect);
  WireStripsAndCountdown();
  WireOwners(Connect);
  WireWindows();
}

TSe_Component* BuildMainStatus(TForm1&) {
  if (!MainStatus) MainStatus = std::make_unique<TSe_MainStatus>();
  // The menu is a window of its own and has to be made known to the UI handler separately. That
  // works only if the handler was created before the panel is built.
  if (Se_UIHandler) Se_UIHandler->AddWindow(MainStatus->Menu.get());
  return MainStatus.get();
}

TSe_Component* BuildSysTemBar(TForm1&) {
  if (!SM_SysTemBar) SM_SysTemBar = std::make_unique<TSM_SysTemBar>();
  return SM_SysTemBar.get();
}

TSe_Component* BuildMiniSkillForm(TForm1&) {
  if (!MiniSkillForm) MiniSkillForm = std::make_unique<TCL_MiniSkillForm>();
  return MiniSkillForm.get();
}

TSe_Component* BuildNPCSkillForm(TForm1&) {
  if (!NPCSkillForm) NPCSkillForm = std::make_unique<TSe_NPCSkillForm>();
  return NPCSkillForm.get();
}

TSe_Component* BuildUIHideMainUI(TForm1&) {
  if (!SM_UIHideMainUI) SM_UIHideMainUI = std::make_unique<TSM_UIHideMainUI>();
  SM_UIHideMainUI->OnRestore = [] {
    // The handler offers a toggle, not a plain restore. Without the test a click while the
    // interface is shown would hide it.
    if (Se_UIHandler && !Se_UIHandler->UIShown) Se_UIHandler->ToggleUIHidden();
  };
  return SM_UIHideMainUI.get();
}

// The hooks stay set after this, but they test the pointers cleared here and so find no window.
// MainStatus goes last.
void FreeHudForms() {
  MiniSkillForm.reset();
  NPCSkillForm.reset();
  SM_SysTemBar.reset();
  SM_UIHideMainUI.reset();
  MainStatus.reset();
}
