#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the NPC service windows ask of owners above them or built elsewhere. Wired in src/shell; an
// empty hook answers 0, false or nothing.
namespace npc_service_seams {

struct Hooks {
  // The player's quick-sale choice of category Index (0..38); non-zero marks the category.
  std::function<uint8_t(int Index)> QuickSaleChoice;
  // The quick-sale settings window.
  std::function<void()> ShowQuickSaleSettings;
  // The rest scene: the input-and-dispatch pause, the screen transitions (1 fades out, 2 fades in)
  // with the fade-out's completion, and the music (the file playing, a tune on the second stream,
  // the map music again).
  std::function<void(bool Paused)> SetRestPause;
  std::function<void(uint8_t Kind, std::function<void()> Done)> StartTransition;
  std::function<void()> ClearTransitionDone;
  std::function<std::string()> PlayingMusic;
  std::function<void(const std::string& File)> PlaySecondMusic;
  std::function<void(const std::string& File)> PlayMapMusic;
};

inline Hooks ServiceHooks;

}  // namespace npc_service_seams
