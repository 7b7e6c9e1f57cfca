#pragma once
#include <memory>

// The army manager.
class TCY_OrganManage {
 public:
  void Tick() {}
};

inline std::unique_ptr<TCY_OrganManage> CY_OrganManage;
