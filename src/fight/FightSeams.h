#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the fight needs of the shell and of windows built elsewhere. The start-up wires each to its
// owner; an empty hook behaves as if that part did not exist.
namespace fight_seams {

// Client shell and main loop.
struct ShellServices {
  // The connection controller's receive pause (0 lets the dispatch run again).
  std::function<void(uint8_t)> SetReceivePause;
  // The controller's map-suppress flag, set while the fight screen comes up.
  std::function<void()> SuppressMap;
  // A screen transition of the main form with its completion routine.
  std::function<void(int Kind, std::function<void()> Done)> StartTransition;
  std::function<void(const std::string& File)> PlayBattleMusic;
  // A sound effect under the program folder.
  std::function<void(const std::string& File)> PlayEffect;
};

// Map: the music of the scene the player stands on.
struct MapServices {
  std::function<void()> PlaySceneMusic;
};

// The status panel, the system bar and the skill windows of the HUD.
struct HudServices {
  std::function<void(uint8_t On)> SlideForFight;
  std::function<void(uint8_t On)> SetFightLayout;
  std::function<void(uint8_t On)> SlideFightPanel;
  std::function<void(uint8_t On)> HideFightPanel;
  std::function<void()> RefreshSystemBar;
  std::function<void()> HideSkillWindows;
  // The status panel's fight strip shows the fighter of a slot (-1: none).
  std::function<void(int32_t Slot)> ShowInFightStrip;
  // The hot-key bar shows the acting fighter's slots.
  std::function<void()> RefreshHotKeys;
  // The generals roster and the character status window close when the acting fighter changes.
  std::function<void()> HideRosterAndStatus;
  // The fight test console: its pose, action and skill lists at the end of the own fight, its
  // fighter menus when a fighter is clicked or the field is freed.
  std::function<void()> HideTestConsole;
  std::function<void()> HideTestMenus;
};

// The auto-play tool.
struct AutoPlayServices {
  std::function<bool()> Running;
  std::function<void(uint8_t Reason)> Stop;
  std::function<void()> AutoAct;
  std::function<void()> AfterFight;
  // A command phase began.
  std::function<void()> RoundStart;
};

// What the map's fight requests ask of the options, the armies, the camps and the mini-games.
struct RequestServices {
  std::function<bool()> PracticeScene;                  // the player stands in a practice scene
  std::function<uint8_t()> PostKind;                    // the player's post record (0 none, 2 on duty)
  std::function<bool()> PkSwitchOn;                     // the options' PK switch
  std::function<bool()> TableGameRunning;               // a table game of the sport manager runs
  std::function<uint8_t(int32_t ArmyId)> ArmyRelation;  // the army list's relation (1 allied)
  std::function<uint8_t(int32_t PlayerId)> CampOf;      // the camp of a camp transformation, 0 none
};

inline ShellServices Shell;
inline RequestServices Requests;
inline MapServices Map;
inline HudServices Hud;
inline AutoPlayServices AutoPlay;

template <typename R, typename F, typename... A>
R Ask(const F& f, R Default, A&&... a) {
  return f ? f(std::forward<A>(a)...) : Default;
}

template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace fight_seams
