#pragma once
#include <cstdint>
#include <memory>

#include "render/IndexedBlit.h"

class TPictureS;

// One play of a light-pack animation (refining, success, failure) centred on a screen point. Without
// the picture (no light pack loaded) a play ends at once, so what waits for it goes on.
class TResultAnimation {
 public:
  TResultAnimation();
  ~TResultAnimation();

  void Start(uint16_t Number);
  void Stop() { running_ = false; }
  // Draws the next frame at (X, Y) on Target; false once the play has ended.
  bool Draw(int32_t X, int32_t Y, const rSurface16* Target);
  bool Running() const { return running_; }
  uint16_t Number() const { return number_; }

 private:
  std::unique_ptr<TPictureS> picture_;
  uint16_t number_ = 0;
  bool running_ = false;
};
