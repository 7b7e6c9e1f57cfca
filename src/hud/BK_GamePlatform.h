#pragma once
#include <memory>

// The right-edge game platform bar.
class TBK_GamePlatform {
 public:
  bool JobPending = false;
  void RunPendingJob() {}
};

inline std::unique_ptr<TBK_GamePlatform> BK_GamePlatform;
