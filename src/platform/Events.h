#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Shift state bits, as the game code tests them.
enum ShiftState : uint32_t {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};

enum class MouseButton : uint8_t { Left, Right, Middle };

enum class EventKind : uint8_t {
  MouseDown,
  MouseUp,
  MouseMove,
  MouseWheel,   // wheelDelta: +120 per notch away from the user, -120 toward
  KeyDown,      // key: a virtual-key code (Keys.h)
  KeyUp,
  Char,         // text: one character in the ANSI code page (Big5), one or two bytes
  Minimized,
  Restored,
  Activated,
  Deactivated,
  Paint,        // the window was exposed and must be redrawn
  CloseRequest, // close box, SIGTERM/SIGINT, or RequestClose from another thread
  Resized,      // the side window's client area: x, y = its new width and height
};

struct InputEvent {
  EventKind kind = EventKind::Paint;
  int window = 0;  // 0 the main window, 1 the side window
  int x = 0;       // mouse position in the window's logical pixels
  int y = 0;
  MouseButton button = MouseButton::Left;
  int wheelDelta = 0;
  uint16_t key = 0;
  uint32_t shift = 0;
  std::string text;
};

// Socket: a watched descriptor became ready; nothing is queued, the caller polls its sockets.
enum class WakeReason : uint8_t { FrameEvent, Input, Socket };

// A descriptor whose readiness ends a wait; events as for poll() (POLLIN, POLLOUT).
struct WatchedSocket {
  int fd = -1;
  short events = 0;
  bool operator==(const WatchedSocket&) const = default;
};

// Input delivery and the frame event. The frame timer thread only sets the event; the main thread
// blocks in WaitForFrameOrInput until the event is set or input is waiting (never a busy loop).
class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Starts the periodic timer whose only action is to set the frame event.
  virtual void StartFrameTimer(unsigned periodMs) = 0;
  virtual void StopFrameTimer() = 0;
  virtual void SetFrameEvent() = 0;
  virtual void ResetFrameEvent() = 0;
  // The next frame event is not wanted for delayMs: the timer sleeps through its periods until
  // then instead of waking the waiter for nothing.
  virtual void HoldFrameEvent(unsigned delayMs) = 0;
  // Until the next call, readiness of one of these descriptors also ends a wait (Socket), so
  // network input is handled as soon as it arrives rather than at the next timer wake.
  virtual void WatchSockets(const std::vector<WatchedSocket>& sockets) = 0;

  // Blocks until the frame event is set (FrameEvent; it wins when both are ready), an input event
  // is waiting (Input; the event stays queued for PollEvent) or a watched socket is ready (Socket).
  virtual WakeReason WaitForFrameOrInput() = 0;
  virtual bool PollEvent(InputEvent& out) = 0;

  // Thread-safe: queues a CloseRequest and wakes the waiter.
  virtual void RequestClose() = 0;

  // Whether a key (virtual-key code) is held now; keyboard walking reads the state.
  virtual bool IsKeyDown(uint16_t virtualKey) const = 0;
};

}  // namespace platform
