#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/Display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// The main window on SDL2. Lock hands out a locked streaming texture of the back buffer's 5-6-5
// format, so a frame is converted once, straight into what SDL draws from; Flip presents it,
// scaled with the aspect kept in full screen, and presents nothing when no frame came in since.
class SdlDisplay final : public Display {
 public:
  SdlDisplay();  // starts SDL's video subsystem (released by the destructor)
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool VideoReady() const { return videoReady_; }
  // Whether OpenGL was found to draw in software only, so SDL's software renderer draws instead.
  bool OpenGlInSoftwareOnly() const { return softwareGl_; }

  DesktopInfo Desktop() const override;
  bool Initialize(int width, int height, bool fullScreen, bool bordered) override;
  void Finalize() override;
  bool CanDraw() const override { return texture_ != nullptr || direct_; }
  void SetCaption(const std::string& ansiText) override;
  void SetCloseEnabled(bool enabled) override { closeEnabled_ = enabled; }
  bool Lock(SurfaceLock& out) override;
  void Unlock() override;
  void Flip() override;
  bool FrameKept() const override { return CanDraw() && frameHeld_ && !contentLost_; }

  bool CloseEnabled() const { return closeEnabled_; }
  // SDL's id of the main window; 0 while there is none.
  uint32_t WindowId() const { return windowId_; }
  SDL_Window* Window() const { return window_; }
  // Name of SDL's renderer in use ("software", "opengl", ...), "window surface" when frames go
  // straight into the window's own surface; empty without a window.
  std::string RendererName() const;

  // From the event loop: the window needs its picture again / the renderer lost its textures.
  void Exposed() { exposed_ = true; }
  void ContentLost() { contentLost_ = true; }

 private:
  SDL_Renderer* CreateRenderer();
  // SDL's software renderer, drawing into the window's own surface (else the default renderer).
  SDL_Renderer* SoftwareRenderer();
  bool softwareGl_ = false;  // OpenGL here draws in software: SDL's software renderer is used

  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool direct_ = false;             // frames go straight into the window's own surface
  SDL_Surface* surface_ = nullptr;  // that surface while it is locked
  int width_ = 0;
  int height_ = 0;
  bool locked_ = false;
  bool newFrame_ = false;   // unlocked since the last present
  bool frameHeld_ = false;  // a whole frame went into the texture since it was made
  std::atomic<bool> exposed_{false};
  std::atomic<bool> contentLost_{false};
  std::string captionUtf8_;
  std::atomic<bool> closeEnabled_{true};
  std::atomic<uint32_t> windowId_{0};
};

}  // namespace platform
