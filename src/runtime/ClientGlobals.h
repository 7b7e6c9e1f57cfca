#pragma once
#include <atomic>
#include <cstdint>

// The screen size (1024 x 768 or 800 x 600) and its halves, read everywhere for centring and clipping.
inline uint16_t ScreenWidth = 0;
inline uint16_t ScreenHeight = 0;
inline uint16_t ScreenHalfWidth = 0;
inline uint16_t ScreenHalfHeight = 0;

// True from program start until the loading thread has built every window.
inline std::atomic<bool> LoadingActive{true};

// Incremented before every tick; reset to 0 after it reaches 2,147,483,647.
inline int32_t FrameCount = 0;

// The multimedia time stamped at the start of every frame tick; widgets time their repeats on it.
inline uint32_t FrameTime = 0;

// 1 when the installed figure archives are the latest data set (set once at start-up); the walk
// and the NPC looks warn once when they are not.
inline uint8_t LatestDataFlag = 1;
