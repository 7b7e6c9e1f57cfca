#pragma once
#include <cstdint>

#include "characters/Human.h"

// A city-war troop figure (kind 16) in the registry's troop table (slots 1..10): it walks to the
// points the server names with a short route of its own and can stand in a fight.
class TForeignNpc : public TBaseNpc {
 public:
  explicit TForeignNpc(int32_t Pick);

  bool InFight() const { return FightState >= 1 && FightState <= 3; }
  void MoveTowardTarget() override;
  void WalkTo(int32_t X, int32_t Y);
  void PlanPath();
  // A figure placed on a blocked cell moves to the nearest reachable cell toward the rally point.
  void SnapToFreeCell();
};
