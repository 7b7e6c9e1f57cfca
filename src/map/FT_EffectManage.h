#pragma once
#include <memory>

// Scene effect layers.
class TFT_EffectManage {
 public:
  void DrawGroundLayer(int) {}
  void RunThrownEffects(int) {}
  void RunFallingItems() {}
  void DrawWeatherFirst() {}
  void DrawWeatherSecond() {}
  // Last drawing step of the world frame, after the windows.
  void RunCountdownAndCelebration() {}
};

inline std::unique_ptr<TFT_EffectManage> FT_EffectManage;
