/*
 * Shows frames in a second SDL window through one streaming texture: Lock hands out the texture's
 * pixels, Unlock gives them back to SDL, and Flip draws the texture and presents it. The first
 * Initialize creates window, renderer and texture; a later one keeps the first two, resizes the
 * window and replaces the texture. locked_ ties the drawing calls together by refusing a second
 * Lock, or a Flip, until Unlock.
 */
#include "platform/SdlSideDisplay.h"

#include <SDL.h>

#include <cstdio>

#include "platform/AnsiText.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlTextureLock.h"

namespace platform {

std::atomic<uint32_t> SdlSideDisplay::windowId_{0};

SdlSideDisplay::SdlSideDisplay(const SdlDisplay& main) : main_(main) {}

SdlSideDisplay::~SdlSideDisplay() {
  Finalize();
}

bool SdlSideDisplay::Initialize(int width, int height) {
  if (width <= 0 || height <= 0 || !main_.VideoReady()) return false;
  if (!window_) {
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALWAYS_ON_TOP;
    window_ = SDL_CreateWindow(captionUtf8_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height, flags);
    // Where OpenGL draws in software the main window found so and uses SDL's own renderer; an
    // OpenGL renderer here would load the rasteriser after all.
    const Uint32 kind = main_.OpenGlInSoftwareOnly() ? SDL_RENDERER_SOFTWARE : 0;
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, kind);
    // A second try in software when the first renderer fails. If the window itself failed,
    // renderer_ stays null and the branch below handles both cases.
    if (!renderer_) renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer_) {
      // Printed before Finalize, whose SDL calls could replace the error text.
      std::fprintf(stderr, "SDL side window: %s\n", SDL_GetError());
      Finalize();
      return false;
    }
    windowId_ = SDL_GetWindowID(window_);
  } else {
    SDL_SetWindowSize(window_, width, height);
  }
  // A texture's size is fixed when it is created, so a new size needs a new texture. If creation
  // fails, texture_ becomes null and CanDraw turns false.
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = CreateFrameTexture(renderer_, width, height);
  if (!texture_) {
    std::fprintf(stderr, "SDL side surface %dx%d: %s\n", width, height, SDL_GetError());
    return false;
  }
  width_ = width;
  height_ = height;
  // A lock held on the old texture ended with it; pixel pointers from that Lock are no longer
  // valid.
  locked_ = false;
  return true;
}

void SdlSideDisplay::Finalize() {
  windowId_ = 0;
  // The texture goes before its renderer, because destroying a renderer frees its textures too.
  // The nulls below make a repeated call harmless, as when the destructor follows an explicit
  // Finalize.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  width_ = height_ = 0;
  locked_ = false;
}

void SdlSideDisplay::SetCaption(const std::string& ansiText) {
  // Kept even without a window, so that Initialize can create the window with this caption.
  captionUtf8_ = AnsiToUtf8(ansiText);
  if (window_) SDL_SetWindowTitle(window_, captionUtf8_.c_str());
}

void SdlSideDisplay::SetVisible(bool visible) {
  if (!window_) return;
  if (visible) {
    SDL_ShowWindow(window_);
  } else {
    SDL_HideWindow(window_);
  }
}

void SdlSideDisplay::SetPosition(int left, int top) {
  if (window_) SDL_SetWindowPosition(window_, left, top);
}

void SdlSideDisplay::ClientSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

WindowBounds SdlSideDisplay::MainWindowBounds() const {
  WindowBounds bounds;
  SDL_Window* main = main_.Window();
  if (!main) return bounds;
  SDL_GetWindowPosition(main, &bounds.left, &bounds.top);
  SDL_GetWindowSize(main, &bounds.width, &bounds.height);
  return bounds;
}

bool SdlSideDisplay::Lock(SurfaceLock& out) {
  if (!CanDraw() || locked_ || !LockFrameTexture(texture_, width_, height_, out)) return false;
  locked_ = true;
  return true;
}

void SdlSideDisplay::Unlock() {
  if (!locked_) return;
  SDL_UnlockTexture(texture_);
  locked_ = false;
}

void SdlSideDisplay::Flip() {
  if (!CanDraw() || locked_) return;
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the whole texture over the whole output, so a window the player has
  // resized still shows the full frame.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
