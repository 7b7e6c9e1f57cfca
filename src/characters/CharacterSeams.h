#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

class THuman;

// What the figures ask of the world and of subsystems built elsewhere. The start-up wires each to
// its owner; an empty hook behaves as if that part did not exist (the clocks fall back to the
// platform's).
namespace character_seams {

// Clocks and chance, injected so tests run on fake time.
struct Clock {
  std::function<uint32_t()> Ticks;         // millisecond tick counter
  std::function<double()> Now;             // date-time clock in days
  std::function<int32_t(int32_t)> Random;  // 0 .. n - 1
};

// Client shell and main loop.
struct Shell {
  std::function<uint8_t(int32_t)> GmKindOf;
  std::function<bool()> InWorld;
  std::function<bool()> ConnectionLost;
};

// Pictures the registry looks up by name in the picture cache (-1 when missing).
struct Pictures {
  std::function<int32_t(const std::string&)> Find;
  // Loads "pic\<Name>.bmp" of the program folder into the cache first.
  std::function<int32_t(const std::string&)> LoadFromPic;
};

// HUD and character windows.
struct Hud {
  std::function<void()> UseOnSelf;
  std::function<void(int32_t)> UseOnGeneral;
  std::function<void()> UseOnClickedPlayer;
  std::function<void()> RefreshOwnPortraits;
  std::function<void()> RefreshAfterLevel;
  std::function<void(const std::string&, uint32_t)> MessageBox;  // text, milliseconds
  std::function<uint8_t()> CursorMode;
  std::function<void()> ClearMouseFlag;
  std::function<void()> RefreshSkillWindows;
};

// Turn-based fight.
struct Fight {
  std::function<void()> ClickedPlayer;  // the fight's handlers on a clicked other player
  std::function<void()> PkClickedNpc;
  std::function<void()> JoinClickedNpcFight;
};

// Items, chat, armies, game-master tools: their handlers on a clicked other player.
struct Others {
  std::function<void()> TeamClickedPlayer;
  std::function<void()> TradeClickedPlayer;
  std::function<void()> FriendClickedPlayer;
  std::function<void()> GmClickedPlayer;
  std::function<void()> ArmyClickedPlayer;
  std::function<void()> ShowArmyWindow;
  std::function<std::string(int32_t)> SkillName;
};

// The map event engine and the walking code.
struct World {
  std::function<void(int32_t)> ClickNpc;  // map NPC number
  std::function<void()> WalkToMouse;
  std::function<void()> ClickEngine;  // the siege-engine handlers on a clicked engine
  std::function<void()> ClickForeignNpc;
};

inline Clock Clocks;
inline Shell ShellHooks;
inline Pictures PictureHooks;
inline Hud HudHooks;
inline Fight FightHooks;
inline Others OtherHooks;
inline World WorldHooks;

inline uint32_t Ticks() {
  return Clocks.Ticks ? Clocks.Ticks() : platform::GetTickCount();
}
inline double Now() {
  return Clocks.Now ? Clocks.Now() : platform::Now();
}
inline uint8_t GmKind(int32_t Id) {
  return ShellHooks.GmKindOf ? ShellHooks.GmKindOf(Id) : 0;
}
inline bool IsGmBody(int32_t Id) {
  const uint8_t k = GmKind(Id);
  return k == 2 || k == 3 || k == 4 || k == 6;
}
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace character_seams
