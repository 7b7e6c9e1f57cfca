#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/Events.h"
#include "platform/FrameTimer.h"
#include "platform/SocketWatcher.h"

union SDL_Event;

namespace platform {

class SdlDisplay;

// Input of the main window from SDL's queue, and the frame event. The waiter sleeps with a timeout
// until the frame timer's (FrameTimer, without its thread) next tick is due; SetFrameEvent from
// any thread sets an atomic flag and, when it was clear, pushes one wake-up event so that the
// blocked waiter returns.
// Wait, PollEvent and IsKeyDown belong to the thread that opened the window.
class SdlEventLoop final : public EventLoop {
 public:
  explicit SdlEventLoop(SdlDisplay& display);  // starts SDL's event subsystem
  ~SdlEventLoop() override;
  SdlEventLoop(const SdlEventLoop&) = delete;
  SdlEventLoop& operator=(const SdlEventLoop&) = delete;

  void StartFrameTimer(unsigned periodMs) override;
  void StopFrameTimer() override;
  void SetFrameEvent() override;
  void ResetFrameEvent() override;
  void HoldFrameEvent(unsigned delayMs) override;
  void WatchSockets(const std::vector<WatchedSocket>& sockets) override;
  WakeReason WaitForFrameOrInput() override;
  bool PollEvent(InputEvent& out) override;
  void RequestClose() override;
  // SDL's event type of RequestClose (0 when SDL had no event types left).
  uint32_t CloseType() const { return closeType_; }
  bool IsKeyDown(uint16_t virtualKey) const override;

 private:
  void RaiseFrameEvent();
  bool InputWaiting();
  // Until something is queued, at most until Due, when the next tick is due.
  void BlockUntilSomethingIsQueued(uint64_t pushesSeen, FrameTimer::Clock::time_point Due);
  void Push(uint32_t type);
  // Appends the events one SDL event stands for (none, one, or a key and its typed character).
  void Translate(const SDL_Event& event);
  void TranslateMouse(const SDL_Event& event);
  void TranslateKey(const SDL_Event& event);
  void TranslateText(const char* utf8);
  void TranslateWindow(const SDL_Event& event);
  void TranslateSideWindow(const SDL_Event& event);
  uint32_t MouseShift() const;                   // buttons held and modifiers
  static uint32_t KeyShift(unsigned modifiers);  // modifiers only
  bool IsMainWindow(uint32_t windowId) const;

  SdlDisplay& display_;
  bool eventsReady_ = false;
  uint32_t wakeType_ = 0;   // our own wake-up, never delivered
  uint32_t closeType_ = 0;  // RequestClose from any thread
  std::atomic<bool> frameEvent_{false};
  FrameTimer frameTimer_;
  std::unique_ptr<SocketWatcher> watcher_;  // started with the first watch list
  // Drivers without a window system (dummy, offscreen) have no input of their own and SDL can only
  // poll them every millisecond; there the waiter sleeps until one of our pushes (or a slow tick,
  // for events pushed by others).
  bool waitForPushes_ = false;
  std::mutex pushMutex_;
  std::condition_variable pushed_;
  uint64_t pushCount_ = 0;
  std::deque<InputEvent> pending_;
  uint32_t buttons_ = 0;  // ssLeft/ssRight/ssMiddle held
  int mouseX_ = 0;
  int mouseY_ = 0;
};

}  // namespace platform
