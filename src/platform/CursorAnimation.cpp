#include "platform/Cursors.h"

namespace platform {

void CursorAnimation::Start(const CursorImage* image, uint32_t nowMs) {
  image_ = image;
  step_ = 0;
  stepStart_ = nowMs;
}

bool CursorAnimation::Advance(uint32_t nowMs) {
  if (!image_ || image_->sequence.size() < 2) return false;
  bool changed = false;
  // A long stall moves on by one step, not by a burst.
  const uint32_t due = CursorStepMs(image_->jiffies[step_]);
  if (static_cast<uint32_t>(nowMs - stepStart_) >= due) {
    step_ = (step_ + 1) % image_->sequence.size();
    stepStart_ = nowMs;
    changed = true;
  }
  return changed;
}

uint32_t CursorAnimation::Frame() const {
  if (!image_ || image_->sequence.empty()) return 0;
  return image_->sequence[step_];
}

}  // namespace platform
