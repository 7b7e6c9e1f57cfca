// The main window's input: the order in which each event is offered to the widgets, the world and
// the form's own shortcuts; keyboard walking.
#include <cstring>

#include "characters/Player.h"
#include "hud/BK_GamePlatform.h"
#include "hud/SM_SysTemBar.h"
#include "map/EventManage.h"
#include "map/FMoviePlayer.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "runtime/ClientGlobals.h"
#include "shell/CY_BeeMenu.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/GmToolsWiring.h"
#include "shell/ItemWiring.h"
#include "shell/MainInputHooks.h"
#include "shell/MsgBoxWiring.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"
#include "widgets/HitPass.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kStandardArrow = -2;
constexpr int kFightChoiceCursor = 6;
constexpr uint32_t kKeyWalkMs = 400;
constexpr int kKeyWalkStep = 80;
constexpr int kArmyActivityGame = 18;

bool InWorld() {
  return FCtrl && FCtrl->InWorld;
}

bool InFight() {
  return Player && Player->InFight != 0;
}

// The leader acts for a following member; only some activity games let him click figures himself.
bool MayClickFigures() {
  if (!Player || Player->PartyRole != 2) return true;
  const int game = AskHook(MainInputHooks.ActivityGame);
  return game == 5 || game == 9 || game == 10 || game == 15;
}

// States 1 and 3 count as a running movie; in them a press only continues the movie and keys other
// than Escape stop early in FormKeyDown.
bool MoviePlays() {
  return FCtrl && (FCtrl->MovieState == 1 || FCtrl->MovieState == 3);
}

bool SpecialFight() {
  const int kind = AskHook(MainInputHooks.FightKind);
  return kind == 4 || kind == 12;
}

// A null focus fails both casts and gives false. Keyboard walking and the automatic focus changes
// ask this first, so they don't act while the player is typing.
bool FocusTakesText() {
  if (!Se_HInputDevice) return false;
  TSe_GrBasic* focused = Se_HInputDevice->FFocusedObject;
  return dynamic_cast<TSe_Editor*>(focused) || dynamic_cast<TSe_Memo*>(focused);
}

// Shared by a right press and by Escape in a fight, so both lead back to the same choice and
// cursor.
void CancelFightChoice() {
  CallHook(MainInputHooks.BeginActingChoice);
  if (MouseInfo) MouseInfo->SetGameCursor(kFightChoiceCursor);
}

}  // namespace

// Connects the widget layer to this form. The lambda given to WireItemHooks captures this, so the
// form must outlive its use, and it reads DoubleClicked at each call rather than its value at
// wiring time.
void TForm1::WireWidgets() {
  UITargets.Main = &BackBuffer;
  WidgetHooks.PlayEffect = [](const std::string& file) {
    if (Ogg) Ogg->PlayEffect(file);
  };
  WireMessageBoxes();
  WireItemHooks([this] { return DoubleClicked; });
}

void TForm1::SetupMouse(uint8_t mode) {
  CursorMode = mode;
  // A mode beyond CursorMap gives -1, which differs from kStandardArrow (-2), so the tests for the
  // standard arrow don't match it.
  DrawCursor = mode < CursorMap.size() ? CursorMap[mode] : -1;
}

void TForm1::RouteInput(const platform::InputEvent& event) {
  using platform::EventKind;
  const int button = static_cast<int>(event.button);
  switch (event.kind) {
    case EventKind::MouseMove:
      DXDraw1MouseMove(event.shift, event.x, event.y);
      break;
    case EventKind::MouseDown:
      // The second press of a double click is a double click and then a press, so a double click
      // never also counts as two clicks; its release is no click.
      if (button == kLeft && (event.shift & platform::ssDouble)) {
        clickPending_ = false;
        DXDraw1DblClick();
      } else if (button == kLeft) {
        clickPending_ = true;
      }
      DXDraw1MouseDown(button, event.shift, event.x, event.y);
      break;
    case EventKind::MouseUp:
      // The click goes out before the release. A double click therefore runs press, click,
      // release, then double click, press, release, with no second click because clickPending_ was
      // cleared.
      if (button == kLeft && clickPending_) {
        clickPending_ = false;
        DXDraw1Click();
      }
      DXDraw1MouseUp(button, event.shift, event.x, event.y);
      break;
    case EventKind::MouseWheel:
      if (event.wheelDelta > 0) FormMouseWheelUp(event.shift, event.x, event.y);
      if (event.wheelDelta < 0) FormMouseWheelDown(event.shift, event.x, event.y);
      break;
    case EventKind::KeyDown: {
      // The handlers take the key by reference and the event is const, so they get a copy; a
      // change they make ends with this event.
      uint16_t key = event.key;
      FormKeyDown(key, event.shift);
      break;
    }
    case EventKind::KeyUp: {
      uint16_t key = event.key;
      FormKeyUp(key, event.shift);
      break;
    }
    case EventKind::Char:
      CharInput(event.text);
      break;
    default:
      break;
  }
}

// Returns true when the event was queued and the caller must not route it. Once one event waits,
// all later ones queue behind it, whatever their kind, so a release can't overtake its press. With
// an empty queue only a mouse press that HitPass.At doesn't confirm starts the wait.
bool TForm1::HoldForHitPass(const platform::InputEvent& event) {
  if (!heldInput_.empty()) {
    heldInput_.push_back(event);
    return true;
  }
  if (event.kind != platform::EventKind::MouseDown || !Se_HInputDevice || HitPass.At(event.x, event.y))
    return false;
  HoldPress(event);
  return true;
}

void TForm1::HoldPress(const platform::InputEvent& press) {
  // The next pass looks where the press is, even when no move brought the mouse there.
  if (Se_HInputDevice && (Se_HInputDevice->MouseX != press.x || Se_HInputDevice->MouseY != press.y))
    DXDraw1MouseMove(press.shift & (platform::ssShift | platform::ssAlt | platform::ssCtrl), press.x,
                     press.y);
  // The press goes to the front because ReleaseHeldInput has already put the events that followed
  // it back in the queue.
  heldInput_.push_front(press);
}

// Routes the waiting events in order and stops at the next press that must wait. With press A,
// release A, press B queued, A and its release go out; if HitPass.At is false for B, B is held
// again with all that follows, and the next call sends it without asking.
void TForm1::ReleaseHeldInput() {
  std::deque<platform::InputEvent> held;
  // The swap empties heldInput_ before routing, so the loop works on its own list and the
  // remainder can be moved back whole.
  held.swap(heldInput_);
  bool first = true;
  // A routed event may close the form; the events still in the local list are then dropped.
  while (!held.empty() && !closed_) {
    const platform::InputEvent event = held.front();
    held.pop_front();
    // The press that waited goes now whatever the pass found; a later one may wait its own tick.
    if (!first && event.kind == platform::EventKind::MouseDown && Se_HInputDevice &&
        !HitPass.At(event.x, event.y)) {
      heldInput_ = std::move(held);
      HoldPress(event);
      return;
    }
    first = false;
    RouteInput(event);
  }
}

// Both mouse records get the new position before the widgets, the platform and the sport hook are
// told, so code called from these already reads the current point.
void TForm1::DXDraw1MouseMove(uint32_t shift, int x, int y) {
  if (LoadingActive || !TimerEnabled()) return;
  if (MouseInfo) {
    MouseInfo->X = x;
    MouseInfo->Y = y;
    MouseInfo->Layer = 0;
  }
  if (fMouse) {
    fMouse->X = x;
    fMouse->Y = y;
  }
  if (Se_HInputDevice) Se_HInputDevice->MouseMove(shift, x, y, 0);
  if (InWorld() && BK_GamePlatform) BK_GamePlatform->TrackMouse(x, y);
  CallHook(MainInputHooks.SportMouseMove, shift, x, y);
}

// Offers a press to one taker after another: movie, posing figure, item use bar, widgets, mail
// icon, then the map. Most takers return, so moving a block changes who wins. The map part has its
// own order, with running actions and NPCs before figures and walking.
void TForm1::DXDraw1MouseDown(int button, uint32_t shift, int x, int y) {
  if (LoadingActive) return;
  const double now = platform::Now();
  if (MouseInfo) {
    MouseInfo->X = x;
    MouseInfo->Y = y;
    MouseInfo->ShiftState = static_cast<uint8_t>(shift);
    // MouseInfo notes the press before the guards below, so it is marked even when the press is
    // dropped. fMouse gets its Pressed flag only once the press has come through to the map;
    // DXDraw1MouseUp clears both.
    MouseInfo->Pressed = true;
    MouseInfo->StampTime = now;
    MouseInfo->Layer = 0;
  }
  HoldToWalk = 0;
  if ((FCtrl && FCtrl->HoldState != 0) || !TimerEnabled()) return;
  if (MoviePlays()) {
    CallHook(MainInputHooks.MovieClickContinue);
    return;
  }
  if (button == kRight && !InFight() && AskHook(MainInputHooks.PlayerPosing)) {
    CallHook(MainInputHooks.TurnPoseToward, x, y);
    if (DrawCursor != kStandardArrow) {
      SetupMouse(0);
      if (MouseInfo && !MouseInfo->FightCursor) MouseInfo->SetGameCursor(0);
    }
    return;
  }
  if (fMouse) {
    fMouse->X = x;
    fMouse->Y = y;
    fMouse->ShiftState = static_cast<uint8_t>(shift);
  }
  if (AskHook(MainInputHooks.CancelItemUseBar)) return;
  // A press the widgets take ends here and never reaches the map; with the right button it also
  // ends a tool pick.
  if (Se_HInputDevice && Se_HInputDevice->MouseDown(button, shift, x, y, 0)) {
    if (button == kRight) CallHook(MainInputHooks.EndToolPick);
    return;
  }
  // A HUD drawing outside its window's frame (the mail animation) keeps its press from the map.
  if (SM_SysTemBar && SM_SysTemBar->MailIconAt(x, y)) return;
  // The map's part of the press.
  if (AskHook(MainInputHooks.PlayerClickBlocked) || (FCtrl && FCtrl->LinkLost) || TransitionKind != 0) return;
  CallHook(MainInputHooks.SportMouseDown, button, shift, x, y);
  // There is no return in this block: a press in a fight goes on through the checks below, where
  // the figure clicks are left out by the second InFight test.
  if (InFight()) {
    if (button == kLeft) CallHook(MainInputHooks.ClickHoverFighter);
    if (button == kRight) CancelFightChoice();
  }
  if (AskHook(MainInputHooks.PlayerActionInProgress)) {
    CallHook(MainInputHooks.AskStopAction);
    return;
  }
  if (AskHook(MainInputHooks.NpcHovered)) {
    CallHook(MainInputHooks.ClickNpc);
    return;
  }
  if (AskHook(MainInputHooks.EventEngineBusy)) return;
  // Reached only when no widget took the press, so a press on an open menu isn't answered by
  // closing the menus here.
  if (Se_UIHandler) Se_UIHandler->CloseMenus();
  if (!InFight()) {
    if (button == kLeft && MayClickFigures()) CallHook(MainInputHooks.ClickHovered);
    if (button == kRight) CallHook(MainInputHooks.RightClickHovered);
  }
  if (AskHook(MainInputHooks.NpcTeamMenuOpen)) return;
  // While the figure is producing, a press asks whether to stop instead of walking away; feather
  // making below works the same way.
  if (AskHook(MainInputHooks.PlayerProducing)) {
    if (CY_BeeMenu) CY_BeeMenu->AskStopProduction();
    return;
  }
  if (AskHook(MainInputHooks.PlayerMakingFeathers)) {
    if (CY_BeeMenu) CY_BeeMenu->AskStopFeathers();
    return;
  }
  if (InWorld() && AskHook(MainInputHooks.MayWalkByMouse)) {
    CallHook(MainInputHooks.WalkToMouse);
    // The marker shows where the figure walks to.
    if (CursorMode == 0 && Player) StartClickMarker(Player->TargetX, Player->TargetY);
  }
  if (AskHook(MainInputHooks.DoorClickAllowed)) CallHook(MainInputHooks.ClickDoor);
  if (fMouse) {
    fMouse->Pressed = true;
    fMouse->StampTime = now;
  }
  HoldCursorReset = false;
  MapPressTime = now;
  if (AskHook(MainInputHooks.PlayerWandering) && button == kLeft && CY_BeeMenu) CY_BeeMenu->AskStopWander();
  // With the standard arrow there is no special cursor to put back, so the picks below are ended
  // only for another cursor.
  if (DrawCursor == kStandardArrow) return;
  if (AskHook(MainInputHooks.ActivityGame) == kArmyActivityGame) CallHook(MainInputHooks.ShowArmyTab1);
  CallHook(MainInputHooks.EndEquipPicks);
  // A fight cursor or a click lock keeps the cursor as it is, though the equipment picks have
  // already been ended.
  if ((MouseInfo && MouseInfo->FightCursor) || AskHook(MainInputHooks.ClickLock)) return;
  SetupMouse(0);
  if (MouseInfo) MouseInfo->SetGameCursor(0);
}

void TForm1::DXDraw1MouseUp(int button, uint32_t shift, int x, int y) {
  // Cleared ahead of the guards, so a double click can't stay marked when the release comes during
  // loading or with the timer off.
  DoubleClicked = false;
  // The held flags always end with the release, so the cursor never stays frozen.
  for (TfMouse* mouse : {static_cast<TfMouse*>(fMouse.get()), static_cast<TfMouse*>(MouseInfo.get())}) {
    if (!mouse) continue;
    mouse->Pressed = false;
    mouse->ShiftState = static_cast<uint8_t>(shift);
  }
  if (LoadingActive || !TimerEnabled()) return;
  // Ends the guard of an earlier click; a window this release closes guards afresh.
  if (EventManage) EventManage->MouseReleased();
  // A true answer withholds the release from the widgets only; EventManage has already had it and
  // the sport hook still gets it.
  if (!AskHook(MainInputHooks.TakeSwallowFlag) && Se_HInputDevice) {
    Se_HInputDevice->MouseUp(button, shift, x, y, 0);
  }
  if (MouseInfo) MouseInfo->Layer = 0;
  CallHook(MainInputHooks.SportMouseUp, button, shift, x, y);
}

void TForm1::DXDraw1Click() {
  if (LoadingActive || !TimerEnabled()) return;
  if (Se_HInputDevice) Se_HInputDevice->Click();
  CallHook(MainInputHooks.SportClick);
}

void TForm1::DXDraw1DblClick() {
  if (!TimerEnabled()) return;
  // While FStopObject is set, the double click isn't offered to the world or the fight; the
  // widgets are still asked below.
  if (Se_HInputDevice && !Se_HInputDevice->FStopObject) {
    if (InFight()) {
      CallHook(MainInputHooks.FightDblClick);
    } else {
      CallHook(MainInputHooks.DblClickHovered);
    }
  }
  if (!AskHook(MainInputHooks.TakeSwallowFlag) && Se_HInputDevice) Se_HInputDevice->DblClick();
  CallHook(MainInputHooks.SportDblClick);
  // Stays true through the press that RouteInput sends next and until the release, so the item
  // hooks can tell the second press from a first one.
  DoubleClicked = true;
}

// Takes a key through Escape handling, shortcuts, movie, chat focus and last the widgets. A
// shortcut ends the path, but Escape doesn't: after closing a window it still goes on to the steps
// below.
void TForm1::FormKeyDown(uint16_t& key, uint32_t shift) {
  using namespace platform;
  if (key == VK_ESCAPE && InWorld() && !AskHook(MainInputHooks.NpcHoverState)) {
    // One Escape closes at most one window. Only when there was none to close does it cancel the
    // fight choice and reset the cursor.
    const bool closed = Se_UIHandler && Se_UIHandler->CloseTopWindow();
    if (!closed) {
      if (InFight()) CancelFightChoice();
      const bool keepCursor = DrawCursor == kStandardArrow || (MouseInfo && MouseInfo->FightCursor) ||
                              AskHook(MainInputHooks.ClickLock);
      if (!keepCursor) {
        SetupMouse(0);
        if (MouseInfo) MouseInfo->SetGameCursor(0);
      }
    }
  }
  if (HandleShortcutKey(key, shift)) {
    // Only a key that types swallows the character that follows it: after Ctrl+W or F9 no
    // character comes, and the flag would eat the next one (an input method's, say).
    KeyConsumed = TypesCharacter(key, shift);
    return;
  }
  KeyConsumed = false;
  if (key == 'P' && (shift & ssAlt)) CallHook(MainInputHooks.TakeScreenshot);
  // During a movie only Escape gets further. It stops the movie, and the state is tested again
  // below before the widgets may see the key.
  if (MoviePlays()) {
    if (key != VK_ESCAPE) return;
    if (FMoviePlayer) FMoviePlayer->StopMovie();
    CallHook(MainInputHooks.SetSkipFlag);
  }
  // Return moves the focus to the visible chat editor unless a text field already has it. The same
  // key press then goes on to Se_HInputDevice with the editor focused.
  if (key == VK_RETURN && InWorld() && !FocusTakesText() && MainInputHooks.ChatEditor && Se_HInputDevice) {
    TSe_Editor* editor = MainInputHooks.ChatEditor();
    if (editor && editor->Visible && Se_HInputDevice->FFocusedObject != editor) {
      Se_HInputDevice->SetFocus(editor);
      editor->SetActive(true);
      CallHook(MainInputHooks.ActivateChatEditor, editor);
    }
  }
  // The drawing surface's own key handler: one path, so the element sees each key once.
  if (!TimerEnabled() || MoviePlays()) return;
  if (key == VK_DELETE) CallHook(MainInputHooks.ClearChatLog);
  if (Se_HInputDevice) Se_HInputDevice->KeyDown(key, shift);
}

void TForm1::FormKeyUp(uint16_t& key, uint32_t shift) {
  if (Se_HInputDevice) Se_HInputDevice->KeyUp(key, shift);
  // Windows reports Print Screen to a window on release, so the screenshot is taken here and not
  // in FormKeyDown.
  if (key == platform::VK_SNAPSHOT) CallHook(MainInputHooks.TakeScreenshot);
}

void TForm1::CharInput(const std::string& character) {
  if (!Se_HInputDevice) return;
  // FormKeyDown sets the flag when a shortcut used a typing key. It covers one call, and the whole
  // text of that call is dropped.
  if (KeyConsumed) {
    KeyConsumed = false;
    return;
  }
  if (InWorld() && !FocusTakesText() && MainInputHooks.MailMemo) {
    // The focus moves before the bytes are sent, so the character that opened the memo for typing
    // also lands in it.
    if (TSe_Memo* memo = MainInputHooks.MailMemo()) {
      Se_HInputDevice->SetFocus(memo);
      memo->SetActive(true);
    }
  }
  // The bytes are Big5 already (converted once where the window system hands text over); a
  // two-byte character reaches the element as two character messages, lead byte first.
  for (char byte : character) Se_HInputDevice->KeyPress(byte);
}

// Tells whether a character message will follow the key. If the hot key bar takes a plain 5, the
// answer is true and CharInput drops the "5"; for F9, or for any key with Ctrl or Alt, it is
// false.
bool TForm1::TypesCharacter(uint16_t key, uint32_t shift) {
  using namespace platform;
  if (shift & (ssCtrl | ssAlt)) return false;
  return key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= VK_OEM_1 && key <= VK_OEM_7);
}

// Returns true when a shortcut used the key, and then no widget sees it. The order matters: the
// emoticon hook and the hot key bar are asked before the fight shortcuts and the Ctrl letters.
bool TForm1::HandleShortcutKey(uint16_t key, uint32_t shift) {
  using namespace platform;
  if (!InWorld()) return false;
  // A focused editor keeps its keys from the emoticon hook; a focused memo doesn't, since only
  // TSe_Editor is tested.
  if (MainInputHooks.EmoticonKey &&
      !dynamic_cast<TSe_Editor*>(Se_HInputDevice ? Se_HInputDevice->FFocusedObject : nullptr)) {
    if (MainInputHooks.EmoticonKey(key, shift)) return true;
  }
  // In fights of kind 4 or 12 neither the hot key bar nor F9 is offered the key.
  if (!(InFight() && SpecialFight())) {
    if (AskHook(MainInputHooks.HotKeyBarKey, key, shift)) return true;
    if (key == VK_F9 && AskHook(MainInputHooks.ToggleOtherPlayers)) return true;
  }
  if (InFight()) {
    const auto& offer =
        SpecialFight() ? MainInputHooks.SpecialFightShortcutKey : MainInputHooks.FightShortcutKey;
    if (AskHook(offer, key, shift)) return true;
  }
  if (key == VK_F12 && (shift & ssCtrl)) {
    ToggleDeveloperMenu();
    return true;
  }
  if (!(shift & ssCtrl) || key < 'A' || key > 'Z') return false;
  const char letter = static_cast<char>(key);
  // strchr would also match the terminating zero, but the range check above has left only A to Z.
  // A letter outside the list, such as B, returns false and goes on as an ordinary key.
  if (!std::strchr("AEFGHILMNOPQRSTW", letter)) return false;
  // With its switch off the letter counts as no shortcut, so the key still reaches the widgets.
  if (letter == 'L' && !AskHook(MainInputHooks.AutoPlaySwitchOn)) return false;
  if (letter == 'W' && !AskHook(MainInputHooks.ArmySwitchOn)) return false;
  if (letter == 'N') {
    if (Se_UIHandler) Se_UIHandler->ToggleUIHidden();
  } else {
    CallHook(MainInputHooks.ToggleWindow, letter);
  }
  return true;
}

void TForm1::FormMouseWheelUp(uint32_t shift, int x, int y) {
  if (!TimerEnabled() || !Se_HInputDevice) return;
  // The device call needs this output, but its result isn't used here or in FormMouseWheelDown.
  bool handled = false;
  Se_HInputDevice->MouseWheelUp(shift, TPoint{x, y}, handled);
}

void TForm1::FormMouseWheelDown(uint32_t shift, int x, int y) {
  if (!TimerEnabled() || !Se_HInputDevice) return;
  bool handled = false;
  Se_HInputDevice->MouseWheelDown(shift, TPoint{x, y}, handled);
}

// Polls the arrow keys and sends a walk target at most once every 400 ms. From (1000, 600) with
// Left and Up held, the target is (920, 520).
void TForm1::KeyboardWalk() {
  using namespace platform;
  if (!FCtrl || !AskHook(MainInputHooks.MayWalkByKeys) || FocusTakesText()) return;
  if (!TickElapsedAtLeast(kKeyWalkMs, FCtrl->WalkTick)) return;
  // Stamped even when no arrow turns out to be held, so the next look at the keys is a full
  // interval away.
  FCtrl->WalkTick = GetTickCount();
  const auto [px, py] =
      MainInputHooks.PlayerPosition ? MainInputHooks.PlayerPosition() : std::pair<int, int>{};
  int tx = px, ty = py;
  bool held = false;
  // Left before Right and Up before Down: with both of a pair held the second wins.
  const struct {
    uint16_t key;
    int dx, dy;
  } arrows[] = {{VK_LEFT, -kKeyWalkStep, 0},
                {VK_RIGHT, kKeyWalkStep, 0},
                {VK_UP, 0, -kKeyWalkStep},
                {VK_DOWN, 0, kKeyWalkStep}};
  for (const auto& arrow : arrows) {
    if (!Platform.events->IsKeyDown(arrow.key)) continue;
    held = true;
    // Counted from the starting point and not from tx, so Right replaces an earlier Left instead
    // of cancelling it.
    if (arrow.dx) tx = px + arrow.dx;
    if (arrow.dy) ty = py + arrow.dy;
  }
  if (held) CallHook(MainInputHooks.WalkToward, tx, ty);
}
