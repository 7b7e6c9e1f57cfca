#pragma once
#include <memory>

// The mission window.
class TLH_MissionForm {
 public:
  void RefreshMissionList() {}
};

inline std::unique_ptr<TLH_MissionForm> LH_MissionForm;
