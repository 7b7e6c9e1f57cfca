#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The main window on SDL2. The game draws into a 5-6-5 memory surface; Flip uploads it once into a
// streaming texture of the same format and presents it, scaled with the aspect kept in full screen.
class SdlDisplay final : public Display {
 public:
  SdlDisplay();  // starts SDL's video subsystem (released by the destructor)
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool VideoReady() const { return videoReady_; }

  DesktopInfo Desktop() const override;
  bool Initialize(int width, int height, bool fullScreen, bool bordered) override;
  void Finalize() override;
  bool CanDraw() const override { return texture_ != nullptr; }
  void SetCaption(const std::string& ansiText) override;
  void SetCloseEnabled(bool enabled) override { closeEnabled_ = enabled; }
  bool Lock(SurfaceLock& out) override;
  void Unlock() override { locked_ = false; }
  void Flip() override;

  bool CloseEnabled() const { return closeEnabled_; }
  // SDL's id of the main window; 0 while there is none.
  uint32_t WindowId() const { return windowId_; }
  SDL_Window* Window() const { return window_; }

 private:
  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint16_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool locked_ = false;
  std::string captionUtf8_;
  std::atomic<bool> closeEnabled_{true};
  std::atomic<uint32_t> windowId_{0};
};

}  // namespace platform
