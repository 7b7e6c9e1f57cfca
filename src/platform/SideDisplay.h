#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Display.h"

namespace platform {

// A window's place on the desktop: left, top and outer size in desktop pixels.
struct WindowBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The side window beside the main one: stays on top, resizable by the player, with a 16-bit
// drawing surface of its client size. Hidden until shown.
class SideDisplay {
 public:
  virtual ~SideDisplay() = default;
  // Opens the window, or resizes an open one, with a client area and surface of width x height.
  virtual bool Initialize(int width, int height) = 0;
  virtual void Finalize() = 0;
  virtual bool CanDraw() const = 0;
  virtual void SetCaption(const std::string& ansiText) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetPosition(int left, int top) = 0;
  // The client size the window has now (the player may have dragged its edge).
  virtual void ClientSize(int& width, int& height) const = 0;
  // Where the main window is, for docking beside it.
  virtual WindowBounds MainWindowBounds() const = 0;
  virtual bool Lock(SurfaceLock& out) = 0;
  virtual void Unlock() = 0;
  virtual void Flip() = 0;
};

// No window: a memory surface; tests set the main window's place and count flips.
class NullSideDisplay final : public SideDisplay {
 public:
  bool Initialize(int w, int h) override;
  void Finalize() override;
  bool CanDraw() const override { return width > 0 && height > 0; }
  void SetCaption(const std::string& ansiText) override { caption = ansiText; }
  void SetVisible(bool flag) override { visible = flag; }
  void SetPosition(int l, int t) override {
    left = l;
    top = t;
  }
  void ClientSize(int& w, int& h) const override {
    w = width;
    h = height;
  }
  WindowBounds MainWindowBounds() const override { return mainBounds; }
  bool Lock(SurfaceLock& out) override;
  void Unlock() override { locked_ = false; }
  void Flip() override { ++flips; }

  WindowBounds mainBounds{0, 0, 1024, 768};
  std::string caption;
  bool visible = false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int flips = 0;
  std::vector<uint8_t> surface;  // 16-bit 5-6-5, width * 2 bytes a row

 private:
  bool locked_ = false;
};

}  // namespace platform
