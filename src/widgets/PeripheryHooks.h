#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_StringList.h"

// One sparkling light of the star row, drawn by the figure layer's animated sprite.
class TStarLightSprite {
 public:
  virtual ~TStarLightSprite() = default;
  // Starts the sparkle of Picture: 80 ms a frame, frames 1..10 of a ten-frame strip, looping,
  // drawn opaque at scale 1.
  virtual void Start(const std::string& Picture) = 0;
  // The frame shown next, 1 at the top of the strip.
  virtual void SetFrame(uint8_t Frame) = 0;
  virtual void Place(int32_t X, int32_t Y) = 0;
  virtual void SetScale(double Scale) = 0;
  virtual void Draw() = 0;
};

// What the hint window, the marquee and the star row need of higher layers: the local player, the
// prompt table, the online help window, the hint box and the figure layer's lights. Each is empty
// until its owner wires it; an empty query answers 0, false or "none".
struct TPeripheryHooks {
  // The connection controller's in-world flag.
  std::function<bool()> InWorld;
  // The local player.
  std::function<uint16_t()> SceneNumber;
  std::function<int32_t()> PlayerLevel;
  // The step count of the player's quest slot of a mission; -1 when no slot holds it.
  std::function<int32_t(uint16_t mission)> QuestSlotSteps;
  std::function<bool(uint16_t mission)> QuestDone;
  std::function<bool()> IsNavigating;
  std::function<void(int32_t map, int32_t x, int32_t y)> StartNavigation;
  // The prompt table: its record count and record 1..count whole (237 bytes; shorter means none).
  std::function<uint32_t()> PromptCount;
  std::function<std::string(uint32_t record)> PromptRecord;
  // The online help window's prompt list.
  std::function<void(const std::string& line)> AddTipLine;
  // The hint box: lines with the last one at (x, y).
  std::function<void(const TLH_StringList& lines, int32_t x, int32_t y)> ShowHintLines;
  // A new light for the star row; none: the stars draw their bases only.
  std::function<std::unique_ptr<TStarLightSprite>()> MakeStarLight;
};

inline TPeripheryHooks PeripheryHooks;
