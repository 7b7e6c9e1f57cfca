#pragma once
#include <cstdint>
#include <string>

#include "characters/Human.h"

// A siege engine or post of a city war, an army battle or a camp battle, in the registry's engine
// table (slots 1..200). Movable engines travel with their driver; fixed ones carry the garrison.
class TGarNpc : public TBaseNpc {
 public:
  explicit TGarNpc(int32_t Pick);

  enum : uint8_t { kNormal = 1, kWreck = 3 };

  int32_t GarrisonId = -1;  // the player seated or garrisoned on it, -1 none
  int32_t EngineIndex = 0;
  int32_t EngineArmyId = 0;
  std::string EngineName;  // Big5
  uint8_t EngineKind = 0;
  bool Occupied = false;
  uint8_t EngineState = kNormal;
  uint8_t NameColour = 0;
  uint32_t StateTick = 0;
  uint8_t Blinking = 0;
  uint8_t EngineSide = 0;      // the camp byte of the city war
  uint8_t CampEngineSide = 0;  // the side of a camp battle

  // Engine kind by body; unknown bodies give 14.
  static uint8_t KindForBody(uint16_t Body);
  void SetKindFromBody() { EngineKind = KindForBody(BodyId); }
  // Kinds 1..5 and 7 are driven and move with their driver; the others are fixed posts.
  static bool IsMovableKind(uint8_t Kind) { return (Kind >= 1 && Kind <= 5) || Kind == 7; }
  bool InFight() const { return FightState >= 1 && FightState <= 3; }
  // After creation or an HP change: normal or wreck, and the registry's wreck list.
  void UpdateState();
  bool VisibleToLocal() const;
  // The engine alone (not while occupied): wrecks fade out when blinking.
  void DrawOnMap();
  void DrawNameOverlay() override;
  // How much higher than its base the engine sorts in the depth list.
  int32_t SortLift() const;
};
