#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "shell/ft_CheckBmp.h"

// What a screenshot's check file reads of the characters, and the message box that reports the
// saved file. Each is empty until its owner wires it: an empty hook gives id and position 0, no
// other players and no message.
struct TScreenshotHooks {
  std::function<TPlacedPlayer()> LocalPlayer;
  std::function<int()> HighestPlayerSlot;  // 1..1800, 0 when no other player is known
  std::function<bool(int slot, TPlacedPlayer& out)> PlayerInSlot;
  std::function<void(const std::string& text, uint32_t durationMs)> ShowText;
};

inline TScreenshotHooks ScreenshotHooks;
