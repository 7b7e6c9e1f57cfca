#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "render/Surface16.h"

class TSe_GrBasic;

// Calls the widgets make into windows and managers of higher layers (map events, scene table,
// message box, HUD, tooltips, chat). Each is empty until its owner wires it; an empty hook does
// nothing and a query answers false (or 0).
struct TWidgetHooks {
  // Sound effects: the file is relative to the program folder ("sound\\WA0202.ogg").
  std::function<void(const std::string& file)> PlayEffect;
  // Map event engine: either of its busy flags is set.
  std::function<bool()> EventEngineBusy;
  // Scene table: the kind of the local player's current scene (5 is an activity scene).
  std::function<int()> CurrentSceneKind;
  // The local player's map number.
  std::function<int()> CurrentMapNumber;
  // The timed message box: Big5 text for a number of milliseconds.
  std::function<void(const std::string& text, int ms)> ShowShortMessage;
  // Hiding the game interface: notice lines, the chat bar in the side window with its logs, and
  // the restore button come up. Showing it again: the gathering window and the restore button.
  std::function<void()> AfterUIHidden;
  std::function<void()> AfterUIRestored;
  // The main game windows shown by ShowMainUI, the mission tracking lines and the chat room.
  std::function<void()> ShowMainWindows;
  // Item, skill and mission tooltips for the element under the mouse (none: nullptr).
  std::function<void(TSe_GrBasic* hovered)> UpdateTooltips;
  // The hint window's text at a screen point (a list row's hint).
  std::function<void(const std::string& text, int x, int y)> ShowRowHint;
  // The mouse is over the figure drawn in the equipment or status window.
  std::function<bool()> IsOverFigurePreview;
  // The element is the chat log window itself (a press on it also reaches the map).
  std::function<bool(const TSe_GrBasic* element)> IsChatLogWindow;
  // The hot-key bar: the place 1..8 on its current page of the first slot holding that content
  // (kind 2 a skill), 0 when none does.
  std::function<uint8_t(uint8_t kind, uint16_t number)> HotKeyLabel;
};

inline TWidgetHooks WidgetHooks;

// The drawing surfaces of the two windows. The main form sets Main; Side stays null until the side
// window has a surface (elements of layer 1 are then not drawn).
struct TUITargets {
  const rSurface16* Main = nullptr;
  const rSurface16* Side = nullptr;
};

inline TUITargets UITargets;

// Switches the picture cache to the side window's surface for its lifetime (when there is one).
class SideTargetScope {
 public:
  SideTargetScope();
  ~SideTargetScope();
  SideTargetScope(const SideTargetScope&) = delete;
  SideTargetScope& operator=(const SideTargetScope&) = delete;
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

// Plays an effect through the hook when it is wired.
void PlayWidgetSound(const std::string& file);
