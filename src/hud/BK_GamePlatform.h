#pragma once
#include <cstdint>
#include <memory>

// The right-edge game platform bar.
class TBK_GamePlatform {
 public:
  bool JobPending = false;
  void RunPendingJob() {}
  // Every mouse move in the world; the bar keeps the last position.
  void TrackMouse(int32_t X, int32_t Y) {
    MouseX = X;
    MouseY = Y;
  }
  int32_t MouseX = 0;
  int32_t MouseY = 0;
};

inline std::unique_ptr<TBK_GamePlatform> BK_GamePlatform;
