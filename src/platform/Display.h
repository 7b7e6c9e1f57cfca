#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct DesktopInfo {
  int width = 1024;
  int height = 768;
  int refreshRate = 60;
  int bitsPerPixel = 32;
};

// The locked drawing surface: the present step writes the back buffer into it in its own format.
struct SurfaceLock {
  uint8_t* pixels = nullptr;
  int pitchBytes = 0;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 16;
  uint32_t redMask = 0xF800;  // 0x7C00 on a 5-5-5 surface
  // The pixels still hold what the last lock left in them, so a frame may be written in parts.
  bool keepsPixels = false;
};

// The main window and its drawing surface, the one the game's DXDraw1 names. Full screen keeps the
// logical size and scales it to the desktop with the aspect kept; windowed is exactly the size.
class Display {
 public:
  virtual ~Display() = default;
  virtual DesktopInfo Desktop() const = 0;
  // Opens or re-opens the window at width x height; bordered only matters windowed.
  virtual bool Initialize(int width, int height, bool fullScreen, bool bordered) = 0;
  virtual void Finalize() = 0;
  virtual bool CanDraw() const = 0;
  virtual void SetCaption(const std::string& ansiText) = 0;
  // Whether the window's close box may close it (disabled during loading in windowed mode).
  virtual void SetCloseEnabled(bool enabled) = 0;
  // The surface to write a whole frame into. Its earlier content is not kept: the writer fills it.
  virtual bool Lock(SurfaceLock& out) = 0;
  virtual void Unlock() = 0;
  // Shows the frame of the last Unlock. Without a new frame since the last Flip it shows nothing
  // new, unless the window needs its picture again (exposed, restored).
  virtual void Flip() = 0;
  // Whether the frame of the last Unlock is still held, so an unchanged frame need not be written
  // again. False after (re-)opening the window or when the device lost its content.
  virtual bool FrameKept() const = 0;
};

// Modal dialogs of the platform (message boxes). Texts are in the ANSI code page (Big5).
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void ShowMessage(const std::string& ansiText, const std::string& ansiCaption) = 0;
  virtual bool AskYesNo(const std::string& ansiText, const std::string& ansiCaption) = 0;
};

}  // namespace platform
