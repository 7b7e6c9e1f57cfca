#pragma once
#include <cstdint>
#include <memory>

// The main form's hold-to-walk flag: set while the player walks by holding the left button on the
// map, cleared on the next press and when the player stops. While set, cursor kind 0 shows the
// walking cursor and RepeatDue works without a held button.
inline uint8_t HoldToWalk = 0;

// Mouse state: position, a held button, a time stamp (date-time) and the shift state of the last
// release.
class TfMouse {
 public:
  virtual ~TfMouse() = default;
  // True when a button is held (or hold-to-walk is on) and more than Ms milliseconds have passed
  // since the stamp; it then restamps itself.
  bool RepeatDue(uint32_t Ms);

  int32_t X = 0;
  int32_t Y = 0;
  bool Pressed = false;
  double StampTime = 0;
  uint8_t ShiftState = 0;
};

// The walking mouse state of the main form.
inline std::unique_ptr<TfMouse> fMouse;
