#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class TSe_Editor;
class TSe_Memo;

// Calls the main window's input routing makes into the world: the local player and the character
// manager, the fight, the map event engine, the mini-games and the HUD windows. Each is empty
// until its owner wires it; an empty hook does nothing and a query answers false (or 0).
struct TMainInputHooks {
  // ---- Local player and character manager ----
  std::function<bool()> PlayerPosing;  // posing, and not riding a mount of kind 7 or 11
  std::function<void(int x, int y)> TurnPoseToward;
  // The item-use bar (kind 4) runs for a carried class 53/1 item: cancels it and answers true.
  std::function<bool()> CancelItemUseBar;
  std::function<bool()> PlayerClickBlocked;
  std::function<bool()> PlayerActionInProgress;
  std::function<void()> AskStopAction;
  std::function<void()> ClickHovered;
  std::function<void()> RightClickHovered;
  std::function<void()> DblClickHovered;
  std::function<bool()> PlayerProducing;
  std::function<bool()> PlayerMakingFeathers;
  std::function<bool()> PlayerWandering;
  std::function<void()> StopWander;
  std::function<void()> StopFeathers;
  std::function<void()> StopProduction;
  // All preconditions of a mouse walk hold.
  std::function<bool()> MayWalkByMouse;
  // Stops navigation, walks to the mouse, stores the walk target and gives it to auto-play.
  std::function<void()> WalkToMouse;
  // Not following, no click lock, refill window closed, not in a fight.
  std::function<bool()> DoorClickAllowed;
  std::function<bool()> ClickLock;  // the character manager's click lock
  // The preconditions of a keyboard walk other than the focus and the 400 ms pace.
  std::function<bool()> MayWalkByKeys;
  std::function<std::pair<int, int>()> PlayerPosition;
  std::function<void(int x, int y)> WalkToward;
  // ---- Fight ----
  std::function<int()> FightKind;
  std::function<void()> ClickHoverFighter;
  // Begins the acting choice, clears the target choice and the status panel's target.
  std::function<void()> BeginActingChoice;
  std::function<void()> FightDblClick;
  // ---- Map event engine ----
  std::function<bool()> NpcHovered;
  std::function<void()> ClickNpc;
  std::function<bool()> EventEngineBusy;
  std::function<bool()> NpcHoverState;  // the engine's NPC-hover state (Esc stays with it)
  // The swallow flag: when set it is cleared and the event is not passed on (answers true).
  std::function<bool()> TakeSwallowFlag;
  std::function<void()> ClickDoor;
  std::function<void()> SetSkipFlag;
  std::function<void()> MovieClickContinue;
  // ---- Mini-games ----
  std::function<void(int button, uint32_t shift, int x, int y)> SportMouseDown;
  std::function<void(int button, uint32_t shift, int x, int y)> SportMouseUp;
  std::function<void(uint32_t shift, int x, int y)> SportMouseMove;
  std::function<void()> SportClick;
  std::function<void()> SportDblClick;
  std::function<int()> ActivityGame;  // 0 when none runs
  // ---- HUD and windows ----
  std::function<bool()> NpcTeamMenuOpen;
  std::function<void()> EndToolPick;
  std::function<void()> EndEquipPicks;  // pick mode 1 and then 2 of the equipment window
  std::function<void()> ShowArmyTab1;
  std::function<void()> ClearChatLog;
  std::function<void()> TakeScreenshot;
  std::function<TSe_Editor*()> ChatEditor;  // the chat input bar's editor when visible
  std::function<void(TSe_Editor*)> ActivateChatEditor;
  std::function<TSe_Memo*()> MailMemo;  // the mail-writing window's memo when it is open
  // Shortcut offers: true when the key was used.
  std::function<bool(uint16_t key, uint32_t shift)> EmoticonKey;
  std::function<bool(uint16_t key, uint32_t shift)> HotKeyBarKey;
  std::function<bool(uint16_t key, uint32_t shift)> FightShortcutKey;
  std::function<bool(uint16_t key, uint32_t shift)> SpecialFightShortcutKey;
  std::function<bool()> ToggleOtherPlayers;  // F9; false when the options window does not exist
  // Ctrl + letter: toggles the letter's window (the caller has checked the feature switches).
  std::function<void(char letter)> ToggleWindow;
  std::function<bool()> AutoPlaySwitchOn;
  std::function<bool()> ArmySwitchOn;
};

inline TMainInputHooks MainInputHooks;

// Runs a query hook: false (or 0) when it is not wired.
template <class R, class... A>
R AskHook(const std::function<R(A...)>& hook, A... args) {
  return hook ? hook(args...) : R{};
}
// Runs an action hook when it is wired.
template <class... A, class... B>
void CallHook(const std::function<void(A...)>& hook, B&&... args) {
  if (hook) hook(std::forward<B>(args)...);
}
