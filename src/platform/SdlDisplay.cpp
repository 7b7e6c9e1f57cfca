#include "platform/SdlDisplay.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/AnsiText.h"
#include "platform/SdlTextureLock.h"

#ifdef KV9_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace platform {

SdlDisplay::SdlDisplay() {
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoReady_) std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
}

SdlDisplay::~SdlDisplay() {
  Finalize();
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// Whether the renderer draws through OpenGL on a software rasteriser (Mesa's llvmpipe or
// softpipe, as on a machine or virtual display without a GPU). Then every frame costs far more
// than SDL's own software renderer.
bool OpenGlInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (std::strstr(text, soft)) return true;
  }
  return false;
}

// Whether OpenGL on the window's X server can only draw in software: the server offers neither
// direct rendering (DRI2, DRI3) nor NVIDIA's own GLX, as a virtual display (Xvfb) does. Asking
// OpenGL itself would load Mesa's rasteriser and LLVM, which stay mapped, with their threads and
// heaps, after the renderer is gone: some 100 MB for a window that never uses them.
bool XServerWithoutGpu(SDL_Window* window) {
#ifdef KV9_HAVE_X11
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(wm.info.x11.display, extension, &opcode, &event, &error)) return false;
  }
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace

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
  if (window_) renderer_ = CreateRenderer();
  if (renderer_ && !fullScreen && IsSoftware(renderer_)) {
    // SDL's software renderer would copy each frame into the window's own surface once more: a
    // window of exactly the frame's size takes the frame there directly.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    direct_ = FrameSurface(SDL_GetWindowSurface(window_), width, height) != nullptr;
    if (!direct_) renderer_ = CreateRenderer();
  }
  if (renderer_) {
    // Full screen scales the logical size to the desktop with the aspect kept (black bars).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ = CreateFrameTexture(renderer_, width, height);
  }
  if (!texture_ && !direct_) {
    std::fprintf(stderr, "SDL window %dx%d: %s\n", width, height, SDL_GetError());
    Finalize();
    return false;
  }
  width_ = width;
  height_ = height;
  newFrame_ = frameHeld_ = false;
  exposed_ = true;
  contentLost_ = false;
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
  direct_ = false;
  window_ = nullptr;
  width_ = height_ = 0;
  locked_ = false;
  newFrame_ = frameHeld_ = false;
}

SDL_Renderer* SdlDisplay::CreateRenderer() {
  // A renderer the user chose by SDL's hint is kept as it is.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && XServerWithoutGpu(window_)) return SoftwareRenderer();
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer || chosen || !OpenGlInSoftware(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  return SoftwareRenderer();
}

SDL_Renderer* SdlDisplay::SoftwareRenderer() {
  // The software renderer draws into the window's own surface, which must not be a texture of
  // an OpenGL renderer in turn.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  softwareGl_ = true;
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  std::fprintf(stderr, "OpenGL draws in software here; using SDL's software renderer\n");
  return renderer ? renderer : SDL_CreateRenderer(window_, -1, 0);
}

std::string SdlDisplay::RendererName() const {
  if (direct_) return "window surface";
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
  return info.name;
}

void SdlDisplay::SetCaption(const std::string& ansiText) {
  captionUtf8_ = AnsiToUtf8(ansiText);
  if (window_) SDL_SetWindowTitle(window_, captionUtf8_.c_str());
}

bool SdlDisplay::Lock(SurfaceLock& out) {
  if (!CanDraw() || locked_) return false;
  // The window's surface is asked for again each time: SDL makes a new one when the window changes
  // size, and the frame then goes into the overlap.
  surface_ = direct_ ? FrameSurface(SDL_GetWindowSurface(window_)) : nullptr;
  if (direct_ ? !surface_ || !LockFrameSurface(surface_, out)
              : !LockFrameTexture(texture_, width_, height_, out))
    return false;
  // The window's surface and the software renderer's textures are plain memory that keeps what was
  // written; other renderers promise nothing.
  out.keepsPixels = direct_ || IsSoftware(renderer_);
  locked_ = true;
  return true;
}

void SdlDisplay::Unlock() {
  if (!locked_) return;
  if (direct_)
    SDL_UnlockSurface(surface_);
  else
    SDL_UnlockTexture(texture_);
  locked_ = false;
  newFrame_ = frameHeld_ = true;
  contentLost_ = false;
}

void SdlDisplay::Flip() {
  if (!CanDraw() || locked_) return;
  // Nothing new and nothing lost: the window still shows this frame.
  const bool exposed = exposed_.exchange(false);
  if (!newFrame_ && !exposed) return;
  newFrame_ = false;
  if (direct_) {
    // A window that changed size has a new, empty surface: the next frame is written whole.
    if (SDL_UpdateWindowSurface(window_) != 0) contentLost_ = true;
    return;
  }
  if (!TextureCoversOutput(renderer_, width_, height_)) SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
