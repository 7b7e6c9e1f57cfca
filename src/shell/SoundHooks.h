#pragma once
#include <cstdint>
#include <functional>

// What the sound code needs from subsystems that own the answers (map, local player, scene table,
// options window). The start-up wires each one to its owner; while a hook is empty the sound code
// behaves as if that part were absent.
namespace sound_hooks {

struct LocalPlayerPlace {
  int32_t x = 0;  // map pixels
  int32_t y = 0;
  bool inFight = false;
};

struct MapSoundArea {
  int32_t centerCellX = 0;
  int32_t centerCellY = 0;
  int32_t soundNumber = 0;
  int32_t halfSizeCells = 0;
};

// Whether the local player's current scene is in the scene settings table (TFSceneSet.RecordIndex
// of the player's scene number is not 0).
extern std::function<bool()> CurrentSceneHasSettings;
// TCY_OptionForm.ApplySoundOptions: the options window applies its music and effect switches.
extern std::function<void()> ApplySoundOptions;
// The local player's position and in-fight flag; false when there is no local player.
extern std::function<bool(LocalPlayerPlace&)> LocalPlayer;
// TMap.AreaAt: the 1-based index of the current map's sound area holding the cell, 0 when none.
extern std::function<int(int32_t cellX, int32_t cellY)> MapAreaAt;
// The current map's sound area by 1-based index; false when there is none.
extern std::function<bool(int index, MapSoundArea&)> MapSoundAreaAt;

}  // namespace sound_hooks
