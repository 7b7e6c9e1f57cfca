#pragma once
#include <cstdint>
#include <memory>

// The local player.
class TPlayer {
 public:
  void WalkToMouse() {}
  // Whether the player may start walking now (not busy, not in a state that forbids walking).
  bool MayWalk() const { return true; }

  uint16_t SceneNumber = 0;
  uint8_t SceneKind = 0;
  uint8_t InFight = 0;
  uint8_t TeamRole = 0;
  bool WalkingToTarget = false;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  bool TrackMissionA = false;
  bool TrackMissionB = false;
};

inline std::unique_ptr<TPlayer> Player;
