#pragma once
#include <memory>

// The mini-game manager.
class TSportManage {
 public:
  void Tick() {}
  void Draw(bool) {}
  void DrawOverlay() {}
  // Whether a mini-game holds the mouse.
  bool MouseHeld() const { return false; }
};

inline std::unique_ptr<TSportManage> SportManage;
