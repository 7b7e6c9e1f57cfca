#pragma once
#include <memory>

// Clouds drifting over the map.
class TSe_CloudManage {
 public:
  void DriftAndDraw() {}
};

inline std::unique_ptr<TSe_CloudManage> Se_CloudManage;
