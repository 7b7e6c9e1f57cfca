#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the disconnect reasons, the login replies, the figure messages and the scene change need of
// the windows and subsystems above the protocol. Their owners wire these at start-up; an empty
// seam behaves as if that part did not exist (queries answer false, 0 or empty).
namespace reply_seams {

// Client shell and main loop.
struct ShellServices {
  std::function<bool()> InWorld;
  std::function<void(bool)> SetInWorld;
  std::function<void()> AcceptLogin;  // the server accepted the login the player sent
  std::function<void(uint8_t)> SetSafeLock;
  std::function<void(const std::string&)> SetDisconnectText;
  std::function<uint8_t()> MovieState;
  std::function<void(uint8_t)> SetMovieState;
  std::function<std::string()> PlayerFolder;  // backslash path below the program folder
  std::function<void()> ClearPlayerFolder;
  // Moves the player folder to the desktop trash; refuses anything outside "User\".
  std::function<void(const std::string& folder)> DeleteToRecycleBin;
  std::function<void(int keepSocket)> ResetClientToLogin;
  std::function<void(int kind)> StartTransition;
  std::function<uint8_t(int32_t id)> GmKindOf;
};

// The message box.
struct MessageBoxServices {
  std::function<void(const std::string& text, uint32_t ms)> ShowText;
};

// The system notice window of the standard dialogs and the window registry.
struct WidgetServices {
  std::function<void()> ShowSystemNotice;  // game files were not updated
  std::function<bool()> UiHidden;
  std::function<void()> ToggleUIHidden;
};

// Server list and account login window.
struct LoginServices {
  std::function<void()> ShowServerList;
  std::function<void()> ShowLoginWindow;
  std::function<void()> ClearLoginFields;  // account box and password editor
  std::function<std::string()> AccountText;
};

// The disconnection notice and the other HUD windows.
struct HudServices {
  std::function<void(int code)> SetNoticeCode;
  std::function<void()> ClearNoticeMemo;
  std::function<void(const std::string& line)> AddNoticeLine;
  std::function<void(bool back, bool leave)> SetNoticeButtons;
  std::function<void()> LayoutReconnectNotice;
  std::function<void()> ShowNotice;
  std::function<void()> ShowIpHint;
  std::function<void()> ShowRegisterNotice;
  std::function<void(int slot, int value)> SetEmoteSlot;
  std::function<void()> SetInputBarMovieFlag;
  std::function<void(uint16_t value)> SetStatusPanelValue;
};

// Characters and parties: the local player, other figures, the world-player table, map NPCs.
struct CharacterServices {
  // The local player.
  std::function<void(int32_t id)> SetLocalPlayerId;
  std::function<void()> ClearLineSwitch;
  std::function<uint8_t()> PartyState;
  std::function<bool(int32_t id)> PartyListsMember;
  std::function<int32_t()> PartyLeaderId;
  std::function<bool()> Posing;
  std::function<void()> EndPose;
  std::function<void()> ClearLocalPath;
  std::function<void(uint16_t mapNo)> SetLocalMapNo;
  std::function<void(int x, int y)> PlaceLocal;  // map position, then the generals around it
  std::function<uint16_t()> LocalSceneSet;
  std::function<uint16_t()> LocalMapNo;
  std::function<uint8_t()> LocalMapKind;
  std::function<void(int code, int32_t index, int64_t value, uint32_t slot, int32_t extra)> SetPlayerAttr;
  std::function<void(int general, int code, int32_t index, int64_t value, uint32_t slot, int32_t extra)>
      SetGeneralAttr;
  // Other players: slot 1..1800 on the map or in the world table, 0 when absent.
  std::function<int(int32_t id)> FindHumanSlot;
  std::function<int(int32_t id)> FindWorldSlot;
  std::function<bool(int slot)> FigurePresent;
  std::function<void(int worldSlot)> EnsureFigure;
  std::function<void(int32_t id)> RemoveFigure;
  // Count of players down by one (not below 0), highest slot recounted, figure freed, slot emptied.
  std::function<void(int slot)> FreePlayerFigure;
  std::function<void(int32_t id, int slot)> CopyWorldLook;
  std::function<void(int slot)> ClearPath;
  std::function<void(int slot, int x, int y)> PlaceFigure;  // position, map kind, generals around
  std::function<void(int slot, int bodySet, int bodyLook)> SetBodyLook;
  std::function<void(int slot, int x, int y, int moveKind)> StartWalk;  // target, cell, walk, face
  std::function<void(int slot, int code, int32_t index, int64_t value)> SetFigureAttr;
  std::function<void(int worldSlot, int code, int64_t value)> SetWorldPlayerAttr;
  std::function<void(int32_t id, int code, int64_t value)> SetPlayerAttrEverywhere;
  std::function<void(int32_t id)> RemoveWorldPlayer;
  std::function<void(int32_t id, uint16_t scene)> SetWorldScene;
  std::function<void(int32_t id, int flag)> RemovePartyMember;
  // Map NPCs (extra: the second table that 22/11 and 22/15 fill); an id of 0 is an empty entry.
  std::function<int32_t(bool extra, int index)> NpcId;
  std::function<void(bool extra, int index, int x, int y)> NpcWalkTo;
  std::function<void(int index, int x, int y)> NpcPlaceAt;
  std::function<void(bool extra, int index, uint32_t ms)> NpcHide;
  std::function<void(int index)> StartRespawnLightAtNpc;
  std::function<void(bool extra, int index, uint8_t state)> NpcSetState;
  std::function<void(int index, bool flag)> NpcSetDisplayFlag;
  // The scene change.
  std::function<void()> ClearSceneReady;
  std::function<void()> ResetSiegeSlots;
  std::function<void(const std::string& name)> KeepSceneName;
  std::function<void()> FreePlayerFigures;
  std::function<void()> ResetParty;  // party state 0, party record zeroed, per-scene flag cleared
  std::function<void()> FreeGarNpcs;
  std::function<void()> FreeForeignNpcs;
  std::function<void()> ResetSceneObjects;
  std::function<void(uint16_t scene)> KeepSceneNumber;
  std::function<void()> ClearSceneFlags;  // two per-scene flags and the city-war mark
  std::function<void(int city, bool warScene)> SetCityOfScene;
  std::function<void()> ClearTempObjects;
  std::function<void()> CloseSceneWindows;
};

// Map, event engine, scene effects and the cut-scene player.
struct MapServices {
  std::function<void(int x, int y)> CentreViewOn;
  std::function<void()> ClearWarMarkers;
  std::function<void(const std::string& name, uint32_t mapNo, uint16_t sceneSet, uint32_t x, uint32_t y,
                     int32_t entry)>
      TakePendingScene;
  std::function<void()> MoveToPendingScene;
  std::function<void()> ShowSceneName;
  std::function<void()> ClearEventRunning;
  // The event engine's scene-change flag: set when the local player's change arrives, cleared
  // when it completes; a completion without it does nothing.
  std::function<void(bool on)> SetSceneChanging;
  std::function<bool()> SceneChanging;
  std::function<void()> StopAllEffects;
  std::function<void()> LayoutClouds;  // one per cell, direction 32, speeds up to 3
  std::function<void()> SetMinimapMap;
  std::function<bool()> CountdownRunning;
  std::function<void()> ClearCountdown;
  std::function<void(const std::string& file)> PlayOpeningMovie;  // a new player, kept as the global one
};

// Scene-set table: the name of a scene-set number, empty when absent.
struct TableServices {
  std::function<std::string(uint16_t sceneSet)> SceneSetName;
};

// Turn-based fight: the auto-play window.
struct FightServices {
  std::function<void()> ResetAutoPlay;  // stops auto-play, removes its settings file, defaults
};

// Items: the ground items.
struct ItemServices {
  std::function<void()> ClearGroundItems;
};

// Chat, friends, mail and marriage: the relationship window.
struct SocialServices {
  std::function<void()> ClearRelationData;
};

// Armies and city war.
struct ArmyServices {
  std::function<bool(int32_t id)> IsAllyLeader;
  std::function<bool()> AllyListShown;
  std::function<void()> RefreshAllyList;
  std::function<int(uint32_t scene, int matchKind)> CityOfScene;
  std::function<bool(uint16_t sceneSet)> IsWarScene;
};

// Mini-games and challenge rooms: the rename window.
struct MiniGameServices {
  std::function<void()> ShowRenameWindow;
};

inline ShellServices Shell;
inline MessageBoxServices MessageBox;
inline WidgetServices Widgets;
inline LoginServices Login;
inline HudServices Hud;
inline CharacterServices Characters;
inline MapServices Map;
inline TableServices Tables;
inline FightServices Fight;
inline ItemServices Items;
inline SocialServices Social;
inline ArmyServices Army;
inline MiniGameServices MiniGames;

// Empties every seam (tests, and a fresh start).
inline void ResetAll() {
  Shell = {};
  MessageBox = {};
  Widgets = {};
  Login = {};
  Hud = {};
  Characters = {};
  Map = {};
  Tables = {};
  Fight = {};
  Items = {};
  Social = {};
  Army = {};
  MiniGames = {};
}

// Calls a seam when its owner wired it.
template <typename Seam, typename... Args>
void Call(const Seam& seam, Args&&... args) {
  if (seam) seam(std::forward<Args>(args)...);
}

// Asks a seam; the default when its owner did not wire it.
template <typename Result, typename Seam, typename... Args>
Result Ask(const Seam& seam, Result fallback, Args&&... args) {
  return seam ? static_cast<Result>(seam(std::forward<Args>(args)...)) : fallback;
}

}  // namespace reply_seams
