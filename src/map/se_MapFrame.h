#pragma once
#include <memory>

// The minimap window.
class Tse_MapFrame {
 public:
  void FrameUpdate() {}
};

inline std::unique_ptr<Tse_MapFrame> se_MapFrame;
