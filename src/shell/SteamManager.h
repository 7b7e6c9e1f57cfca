#pragma once
#include <memory>

// The store-platform bridge: exists, never initialised, pumps nothing.
class TSteamManager {
 public:
  void Pump() {}
};

inline std::unique_ptr<TSteamManager> SteamManager;
