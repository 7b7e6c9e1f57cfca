#pragma once
#include <memory>

// The side window.
class TForm5 {
 public:
  bool Visible = false;
  void UpdateFrame() {}
  void PresentSurface() {}
};

inline std::unique_ptr<TForm5> Form5;
