#pragma once
#include <functional>
#include <vector>

#include "render/Rect.h"

class TSe_GrBasic;

// Keeps the HUD off a mini-game's screen: while a table game or a puzzle shows, each HUD part that
// lies over it is hidden, and it comes back once no game screen covers its place any more.
class TGameScreenHud {
 public:
  struct TPart {
    TSe_GrBasic* Element = nullptr;
    // The place it draws on; its screen rectangle when empty.
    std::function<TRect()> Area;
    // Whether it would draw, how it is kept off and how it comes back; when empty: visible with
    // its window, Hide and Show. A part that shows itself (the ticker) or comes back only with
    // something to show (the mission countdown) gives its own.
    std::function<bool()> OnScreen;
    std::function<void()> Hide;
    std::function<void()> BringBack;
  };

  // One frame: Screens are the rectangles of the open game screens, Parts the HUD parts that may
  // cover them. With the interface hidden (Ctrl+N) a part that would come back is only forgotten:
  // the interface's own restore shows it.
  void Update(const std::vector<TRect>& Screens, const std::vector<TPart>& Parts, bool InterfaceShown);
  // The reset to login hid everything: nothing is owed back.
  void Forget() { hidden_.clear(); }
  bool Holds(const TSe_GrBasic* Element) const;
  bool HoldsNothing() const { return hidden_.empty(); }

 private:
  std::vector<const TSe_GrBasic*> hidden_;
};

// The game screens of this frame and the HUD parts, gathered from the game's windows.
std::vector<TRect> OpenGameScreens();
std::vector<TGameScreenHud::TPart> HudPartsOverGames();

inline TGameScreenHud GameScreenHud;

// The world frame's step before the windows are drawn.
void KeepHudOffGameScreens();
// Registers the reset to login.
void WireGameScreenHud();
