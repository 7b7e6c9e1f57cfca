/*
 * Keeps a side display's frame in a byte vector, which Lock lends out directly as 5-6-5 pixels,
 * one lock at a time.
 */
#include "platform/SideDisplay.h"

namespace platform {

bool NullSideDisplay::Initialize(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  // Two bytes a pixel: 100 x 50 takes 10000 bytes.
  surface.assign(static_cast<size_t>(w) * h * 2, 0);
  return true;
}

void NullSideDisplay::Finalize() {
  width = height = 0;
  surface.clear();
  locked_ = false;
}

bool NullSideDisplay::Lock(SurfaceLock& out) {
  if (!CanDraw() || locked_) return false;
  out.pixels = surface.data();
  out.pitchBytes = width * 2;
  out.width = width;
  out.height = height;
  out.bitsPerPixel = 16;
  out.redMask = 0xF800;
  locked_ = true;
  return true;
}

}  // namespace platform
