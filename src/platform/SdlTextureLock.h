#pragma once
#include <SDL.h>

#include "platform/Display.h"

namespace platform {

inline bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The streaming texture a window's frames go into. SDL's software renderer copies a texture of the
// window surface's 32-bit format with a plain row copy, but converts any other format pixel by
// pixel on every present, so there the frame is converted to 32 bits once, by our own row
// converter, on its way in. A renderer on a graphics card takes the 5-6-5 frame as it is (half the
// upload).
inline SDL_Texture* CreateFrameTexture(SDL_Renderer* renderer, int width, int height) {
  const Uint32 format = IsSoftware(renderer) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565;
  return SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
}

// Locks a frame texture of width x height for drawing into it.
inline bool LockFrameTexture(SDL_Texture* texture, int width, int height, SurfaceLock& out) {
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  out.pixels = static_cast<uint8_t*>(pixels);
  out.pitchBytes = pitch;
  out.width = width;
  out.height = height;
  const bool wide = SDL_BYTESPERPIXEL(format) == 4;
  out.bitsPerPixel = wide ? 32 : 16;
  out.redMask = wide ? 0xFF0000 : 0xF800;
  return true;
}

// Whether the renderer's output is exactly the texture, so a copy of it covers every pixel and the
// output needs no clearing first (full screen at another aspect has black bars to clear).
inline bool TextureCoversOutput(SDL_Renderer* renderer, int width, int height) {
  int w = 0, h = 0;
  return SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w == width && h == height;
}

// The window's own surface when frames can be written into it as they are presented: in a layout the
// frame converter writes (5-6-5, 5-5-5 or 32-bit 0RGB) and, when a size is given, exactly that size;
// else null.
inline SDL_Surface* FrameSurface(SDL_Surface* surface, int width = 0, int height = 0) {
  if (!surface || (width > 0 && (surface->w != width || surface->h != height))) return nullptr;
  const SDL_PixelFormat& f = *surface->format;
  const bool fits = (f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0xFF00 && f.Bmask == 0xFF) ||
                    (f.BytesPerPixel == 2 && (f.Rmask == 0xF800 || f.Rmask == 0x7C00));
  return fits ? surface : nullptr;
}

inline bool LockFrameSurface(SDL_Surface* surface, SurfaceLock& out) {
  if (SDL_LockSurface(surface) != 0) return false;
  out.pixels = static_cast<uint8_t*>(surface->pixels);
  out.pitchBytes = surface->pitch;
  out.width = surface->w;
  out.height = surface->h;
  out.bitsPerPixel = surface->format->BytesPerPixel * 8;
  out.redMask = surface->format->Rmask;
  return true;
}

}  // namespace platform
