#pragma once
#include <cstdint>

#include "characters/Human.h"

// The horse under a rider: an NPC-table look drawn in two parts around the rider's body.
class THorse : public THuman {
 public:
  THorse() : THuman(-1) {}

  // The horse's look, its height over the saddle and its speed factor from the NPC table.
  void SetHorse(uint16_t HorseId);
  // The back part (before the rider's body) and the front part (rows from 59, after it).
  void DrawBehind(THuman& Rider);
  void DrawFront(THuman& Rider);

  uint16_t HorseHeight = 0;
  double HorseSpeedFactor = 0;

 private:
  void Follow(const THuman& Rider);
  uint8_t Row(const THuman& Rider) const;
};
