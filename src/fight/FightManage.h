#pragma once
#include <memory>

// The fight manager.
class TFightManage {
 public:
  void SetHoverFighter(int) {}
};

inline std::unique_ptr<TFightManage> FightManage;
