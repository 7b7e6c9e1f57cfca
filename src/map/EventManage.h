#pragma once
#include <memory>

// The map event engine.
class TEventManage {
 public:
  // Per-tick step, before the world update.
  void FinishFrame() {}
  void DrawPictureLayer() {}
  void DrawDoorIndicators() {}
  // Per-frame check of zones and triggers.
  void CheckTriggers() {}
  void ClearMap(bool) {}
  // A picture-code challenge waits for its answer.
  bool ChallengePending = false;
};

inline std::unique_ptr<TEventManage> EventManage;
