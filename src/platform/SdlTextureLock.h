#pragma once
#include <SDL.h>

#include "platform/Display.h"

namespace platform {

// Locks a streaming 5-6-5 texture of width x height for drawing into it.
inline bool LockTexture565(SDL_Texture* texture, int width, int height, SurfaceLock& out) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  out.pixels = static_cast<uint8_t*>(pixels);
  out.pitchBytes = pitch;
  out.width = width;
  out.height = height;
  out.bitsPerPixel = 16;
  out.redMask = 0xF800;
  return true;
}

}  // namespace platform
