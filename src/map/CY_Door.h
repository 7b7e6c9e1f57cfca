#pragma once
#include <memory>

// Doors and their lights.
class TCY_Door {
 public:
  void Draw() {}
};

inline std::unique_ptr<TCY_Door> CY_Door;
