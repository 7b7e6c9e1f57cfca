#include "platform/SdlDisplay.h"

#include <SDL.h>

#include <cstdio>

#include "platform/AnsiText.h"

namespace platform {

SdlDisplay::SdlDisplay() {
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoReady_) std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
}

SdlDisplay::~SdlDisplay() {
  Finalize();
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DesktopInfo SdlDisplay::Desktop() const {
  DesktopInfo info;
  SDL_DisplayMode mode{};
  if (!videoReady_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return info;
  info.width = mode.w;
  info.height = mode.h;
  if (mode.refresh_rate > 0) info.refreshRate = mode.refresh_rate;
  // A 24-bit colour held in four bytes counts as 32 bits per pixel: the presenter writes four bytes.
  info.bitsPerPixel =
      SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(mode.format));
  return info;
}

bool SdlDisplay::Initialize(int width, int height, bool fullScreen, bool bordered) {
  Finalize();
  if (!videoReady_ || width <= 0 || height <= 0) return false;

  Uint32 flags = SDL_WINDOW_SHOWN;
  if (fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else if (!bordered) {
    flags |= SDL_WINDOW_BORDERLESS;
  }
  window_ = SDL_CreateWindow(captionUtf8_.c_str(), 0, 0, width, height, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    // Full screen scales the logical size to the desktop with the aspect kept (black bars).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (!texture_) {
    std::fprintf(stderr, "SDL window %dx%d: %s\n", width, height, SDL_GetError());
    Finalize();
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, 0);
  windowId_ = SDL_GetWindowID(window_);
  SDL_StartTextInput();
  return true;
}

void SdlDisplay::Finalize() {
  windowId_ = 0;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  pixels_.clear();
  width_ = height_ = 0;
  locked_ = false;
}

void SdlDisplay::SetCaption(const std::string& ansiText) {
  captionUtf8_ = AnsiToUtf8(ansiText);
  if (window_) SDL_SetWindowTitle(window_, captionUtf8_.c_str());
}

bool SdlDisplay::Lock(SurfaceLock& out) {
  if (!CanDraw() || locked_) return false;
  out.pixels = reinterpret_cast<uint8_t*>(pixels_.data());
  out.pitchBytes = width_ * 2;
  out.width = width_;
  out.height = height_;
  out.bitsPerPixel = 16;
  out.redMask = 0xF800;
  locked_ = true;
  return true;
}

void SdlDisplay::Flip() {
  if (!CanDraw()) return;
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 2);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
