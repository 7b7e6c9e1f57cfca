#pragma once
#include <cstdint>

#include "platform/CursorFile.h"

namespace platform {

// The main window's colour cursors, by slot. A slot without a picture shows the system arrow.
// SetSlot may be called from the loading thread; the rest belongs to the main thread.
class Cursors {
 public:
  virtual ~Cursors() = default;
  virtual void SetSlot(int slot, CursorImage image) = 0;
  virtual bool HasSlot(int slot) const = 0;
  virtual void Show(int slot) = 0;
  virtual void ShowSystemArrow() = 0;
  // Advances the shown cursor's animation to the time now (milliseconds, the tick counter).
  virtual void Animate(uint32_t nowMs) = 0;
};

// Which step of an animation is due: the state every implementation keeps for the shown slot.
class CursorAnimation {
 public:
  void Start(const CursorImage* image, uint32_t nowMs);
  // True when the step changed.
  bool Advance(uint32_t nowMs);
  uint32_t Frame() const;

 private:
  const CursorImage* image_ = nullptr;
  size_t step_ = 0;
  uint32_t stepStart_ = 0;
};

}  // namespace platform
