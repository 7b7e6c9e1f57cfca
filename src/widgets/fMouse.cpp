/*
 * Paces an action repeated under a held button by comparing the time since the last accepted
 * repeat with an interval.
 */
#include "widgets/fMouse.h"

#include <cmath>

#include "platform/Clock.h"

bool TfMouse::RepeatDue(uint32_t Ms) {
  if (!Pressed && !HoldToWalk) return false;
  const double now = platform::Now();
  // Date-times count days, and a day has 86400000 ms; exactly Ms elapsed is still too early.
  const double elapsed = std::round((now - StampTime) * 86400000.0);
  if (elapsed <= static_cast<double>(Ms)) return false;
  StampTime = now;
  return true;
}
