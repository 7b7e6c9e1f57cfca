#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Cursors.h"
#include "platform/Platform.h"

namespace platform {

// A display without a window: a 16-bit memory surface of the mode's size. Tests can make the
// lock fail, change the surface's format, and count flips.
class NullDisplay final : public Display {
 public:
  DesktopInfo Desktop() const override { return desktop; }
  bool Initialize(int width, int height, bool fullScreen, bool bordered) override;
  void Finalize() override;
  bool CanDraw() const override { return initialized_ && !lostSurface; }
  void SetCaption(const std::string& ansiText) override { caption = ansiText; }
  void SetCloseEnabled(bool enabled) override { closeEnabled = enabled; }
  bool Lock(SurfaceLock& out) override;
  void Unlock() override;
  void Flip() override { ++flips; }
  bool FrameKept() const override {
    return CanDraw() && frameHeld_ && heldBits_ == surfaceBitsPerPixel && heldRedMask_ == surfaceRedMask;
  }

  DesktopInfo desktop;
  int surfaceBitsPerPixel = 16;
  uint32_t surfaceRedMask = 0xF800;
  bool failLock = false;
  bool lostSurface = false;
  std::string caption;
  std::atomic<bool> closeEnabled{true};
  bool fullScreen = false;
  bool bordered = true;
  int width = 0;
  int height = 0;
  int flips = 0;
  std::vector<uint8_t> surface;

 private:
  bool initialized_ = false;
  bool locked_ = false;
  bool frameHeld_ = false;
  int heldBits_ = 0;
  uint32_t heldRedMask_ = 0;
};

// Scripted input and a real frame timer thread; Wait blocks on a condition variable.
class NullEventLoop final : public EventLoop {
 public:
  ~NullEventLoop() override;
  void StartFrameTimer(unsigned periodMs) override;
  void StopFrameTimer() override;
  void SetFrameEvent() override;
  void ResetFrameEvent() override;
  // Recorded only: tests drive ticks with their own clock and wait on the timer's period.
  void HoldFrameEvent(unsigned delayMs) override;
  void WatchSockets(const std::vector<WatchedSocket>& sockets) override;
  WakeReason WaitForFrameOrInput() override;
  bool PollEvent(InputEvent& out) override;
  void RequestClose() override;
  bool IsKeyDown(uint16_t virtualKey) const override;

  void Push(const InputEvent& event);
  void SetKeyDown(uint16_t virtualKey, bool down);
  bool FrameEventSet() const;
  bool TimerRunning() const;
  unsigned LastHoldMs() const;
  std::vector<WatchedSocket> Watched() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<InputEvent> queue_;
  std::set<uint16_t> keysDown_;
  bool frameEvent_ = false;
  bool timerStop_ = false;
  unsigned lastHoldMs_ = 0;
  std::vector<WatchedSocket> watched_;
  std::thread timer_;
};

// Keeps the pictures and records what is shown: shown is the slot, -1 the system arrow.
class NullCursors final : public Cursors {
 public:
  void SetSlot(int slot, CursorImage image) override;
  bool HasSlot(int slot) const override;
  void Show(int slot) override;
  void ShowSystemArrow() override;
  void Animate(uint32_t nowMs) override;

  int shown = -1;
  uint32_t frame = 0;  // the frame of the shown slot's animation
  int shows = 0;       // how often the screen cursor was set

 private:
  mutable std::mutex mutex_;
  std::map<int, CursorImage> slots_;
  CursorAnimation animation_;
};

// Records what would have been shown; AskYesNo answers with `answer`.
class NullDialogs final : public Dialogs {
 public:
  void ShowMessage(const std::string& ansiText, const std::string& ansiCaption) override;
  bool AskYesNo(const std::string& ansiText, const std::string& ansiCaption) override;

  bool answer = true;
  std::vector<std::string> shown;
};

// Typed access to the parts of a null platform.
NullDisplay& NullDisplayOf(Platform& platform);
NullEventLoop& NullEventsOf(Platform& platform);
NullDialogs& NullDialogsOf(Platform& platform);
NullCursors& NullCursorsOf(Platform& platform);
FakeClock& FakeClockOf(Platform& platform);

}  // namespace platform
