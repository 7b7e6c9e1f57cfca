#pragma once
#include <cstdint>
#include <functional>

// What the activity window needs of the shell and of the activities' game windows (the food
// matching game 1, the quiz 2, the cube-face puzzle 5, the sliding puzzle 6, the irrigation game 8,
// the rotating tiles 9, the connect-the-paths game 11). An empty game hook: that game does nothing.
struct TActivityHooks {
  std::function<double()> ServerNow;
  // The countdowns the start notice (80/1 kind 6) starts: the food matching game from Seconds;
  // the cube-face puzzle's waiting phase until StartTime; the sliding puzzle, the rotating tiles
  // and the connect-the-paths game in their phase 4 for Seconds; the irrigation game for Minutes.
  std::function<void(int32_t Seconds)> FoodMatchCountdown;
  std::function<void(double StartTime)> CubePuzzleWaiting;
  std::function<void(uint16_t Record, int32_t Seconds)> PuzzlePhaseFour;
  std::function<void(uint8_t Minutes)> IrrigationCountdown;
  // Entering (80/2) resets and shows the activity's game window; leaving (80/4) hides it.
  std::function<void(uint16_t Record)> ShowActivityGame;
  std::function<void(uint16_t Record)> HideActivityGame;
};

inline TActivityHooks ActivityHooks;
