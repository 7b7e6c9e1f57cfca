#pragma once
#include <memory>

// The input device: the element under the mouse, the focused element and the dragged object.
class TSe_HInputDevice {
 public:
  // Forgets the element that consumed the last input event; once per tick.
  void ClearStopElement() {}
};

inline std::unique_ptr<TSe_HInputDevice> Se_HInputDevice;
