#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "characters/Human.h"

// A map NPC (kind 3): stands, wanders inside a rectangle or walks a path of its scene's role,
// appears and vanishes on timers and server orders, and marks the cell it stands on as taken.
class TMapNpc : public TBaseNpc {
 public:
  explicit TMapNpc(int32_t Pick);
  ~TMapNpc() override;

  uint8_t Mode = 1;        // 1 standing, 3 wandering inside WanderRect, 4 patrolling its route
  uint8_t PatrolKind = 0;  // mode 4: 2 back and forth, 3 loop
  uint16_t PauseMs = 0;    // least time between two route-point checks
  uint32_t LastStepTime = 0;
  std::array<int32_t, 4> WanderRect{};  // left, top, width, height (map pixels)
  uint32_t LastBumpTime = 0;
  bool BumpedBefore = false;
  uint16_t ClickRange = 0;
  uint32_t AppearTick = 0;
  uint8_t WalkPaused = 0;
  uint8_t AreaState = 0;
  uint8_t HeldForTalk = 0;
  uint32_t PromptTick = 0;
  uint8_t WaitArrival = 0;
  uint32_t AutoClickTick = 0;
  // What the figure knows of its role.
  bool RoleHasTriggerRange = false;
  bool RoleHasWalkInAreas = false;

  // A two-point route to (X, Y); a standing NPC frees its cell until it arrives.
  void WalkTo(int32_t X, int32_t Y);
  // Hidden until Ms have passed (state 3); a role with a trigger range waits for an order.
  void HideForRespawn(uint32_t Ms);
  // Shown for Ms, then hidden (state 2).
  void VanishAfter(uint32_t Ms);
  // Moves at once; the taken cell moves with a standing NPC.
  void PlaceAt(int32_t X, int32_t Y);
  void SetHideMode(uint8_t State);
  void Appear();
  void Vanish();
  void ClearWalkPause() { WalkPaused = 0; }
  // Points 2..30 at random inside WanderRect.
  void WanderRoute();
  void ReverseRoute();
  void MoveTowardTarget() override;
  // The timers of the visibility states, then the figure and its prompt lights when it shows.
  void DrawOnMap();
  void DrawLights();
  // The quest prompt's two lights: kind 1 or 2 shows that prompt (a light already playing its
  // picture goes on), anything else frees them.
  void SetPromptLights(uint8_t Kind);
  std::array<std::unique_ptr<TLight>, 2> NpcLights;
  bool Hidden() const { return HideMode == 1 || HideMode == 3; }
  // A standing NPC of kind 3 without walk-in areas takes its cell while it shows.
  bool TakesCell() const { return Mode == 1 && Kind == kKindMapNpc && !RoleHasWalkInAreas; }
  // Sets or clears the taken bit of the cell under (X, Y): the cell that holds the point, as the
  // walkers count cells.
  static void MarkCell(int32_t X, int32_t Y, bool Taken);
  uint32_t HideStartTick = 0;  // with HideTimerMs, the timer of states 2 and 3
};
