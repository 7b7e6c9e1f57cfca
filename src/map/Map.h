#pragma once
#include <memory>

// The map of the current scene.
class TMap {
 public:
  void Draw() {}
};

inline std::unique_ptr<TMap> Map;
