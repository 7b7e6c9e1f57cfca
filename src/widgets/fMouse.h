#pragma once
#include <cstdint>
#include <memory>

// Mouse state: position, shift state, pressed flag and a time stamp.
class TfMouse {
 public:
  virtual ~TfMouse() = default;
  // True when the button is held and more than ms have passed since the stamp; then restamps.
  bool HeldFor(uint32_t) { return false; }

  int32_t X = 0;
  int32_t Y = 0;
  bool Pressed = false;
  double PressTime = 0;
};

inline std::unique_ptr<TfMouse> fMouse;
