#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "characters/Human.h"

// The local player (its own state and walking come with their own work).
class TPlayer : public TBasePlayer {
 public:
  TPlayer() : TBasePlayer(0) { Kind = kKindLocalPlayer; }
  void WalkToMouse() {}
  // Whether the player may start walking now (not busy, not in a state that forbids walking).
  bool MayWalk() const { return true; }
  TSkillSlot* SkillSlot(int32_t Slot) override { return Slot >= 1 && Slot <= 150 ? &Skills[Slot] : nullptr; }

  // The frame's update of the player, then its figure.
  void UpdateAndDraw() { Draw(1, 255, 0); }

  uint16_t SceneNumber = 0;
  uint8_t WarCityNo = 0;
  uint8_t HeadMarkOn = 0;
  uint8_t SceneKind = 0;
  uint8_t InFight = 0;
  uint8_t TeamRole = 0;
  bool WalkingToTarget = false;
  bool TrackMissionA = false;
  bool TrackMissionB = false;
  std::array<TSkillSlot, 151> Skills{};  // 1..150
};

inline std::unique_ptr<TPlayer> Player;
