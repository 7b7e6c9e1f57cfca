#pragma once
#include <cstdint>
#include <functional>

// What the mission windows ask of the shell: the feature switches, the world state and the windows
// of other owners. An empty hook answers as if the switch were on and the window absent.
struct TMissionHooks {
  std::function<bool(uint16_t MissionId)> MarkSwitchOn;
  std::function<bool()> SpecialMissionsOn;
  std::function<bool(uint16_t MapNumber)> MapSwitchOn;
  // The client is in the world and the player is not transferred to another server.
  std::function<bool()> TrackerMayShow;
  // The city-war score window is visible.
  std::function<bool()> CityWarScoreShown;
  // The system bar's mission-update indicator is cleared.
  std::function<void()> ClearMissionIndicator;
  // The achievement book opens.
  std::function<void()> ShowAchievementBook;
};

inline TMissionHooks MissionHooks;
