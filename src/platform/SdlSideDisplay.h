#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/SideDisplay.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlDisplay;

// The side window on SDL2: a second window with its own renderer and streaming 5-6-5 texture.
class SdlSideDisplay final : public SideDisplay {
 public:
  explicit SdlSideDisplay(const SdlDisplay& main);
  ~SdlSideDisplay() override;
  SdlSideDisplay(const SdlSideDisplay&) = delete;
  SdlSideDisplay& operator=(const SdlSideDisplay&) = delete;

  bool Initialize(int width, int height) override;
  void Finalize() override;
  bool CanDraw() const override { return texture_ != nullptr; }
  void SetCaption(const std::string& ansiText) override;
  void SetVisible(bool visible) override;
  void SetPosition(int left, int top) override;
  void ClientSize(int& width, int& height) const override;
  WindowBounds MainWindowBounds() const override;
  bool Lock(SurfaceLock& out) override;
  void Unlock() override;
  void Flip() override;

  // SDL's id of the side window, 0 while there is none; the event loop tags its events with it.
  static uint32_t WindowId() { return windowId_.load(); }

 private:
  const SdlDisplay& main_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool locked_ = false;
  std::string captionUtf8_;
  static std::atomic<uint32_t> windowId_;
};

}  // namespace platform
