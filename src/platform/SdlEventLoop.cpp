#include "platform/SdlEventLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "platform/AnsiText.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlEventWindow.h"
#include "platform/SdlKeyMap.h"
#include "platform/SdlSideDisplay.h"

namespace platform {

namespace {

uint32_t ButtonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return ssLeft;
    case MouseButton::Right:
      return ssRight;
    case MouseButton::Middle:
      return ssMiddle;
  }
  return 0;
}

bool ButtonFromSdl(uint8_t sdlButton, MouseButton& out) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

// Length of the UTF-8 sequence starting with this byte (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

SdlEventLoop::SdlEventLoop(SdlDisplay& display) : display_(display) {
  // No SDL timer subsystem: its thread would start before the close signals are blocked and could
  // take a SIGTERM meant for the signal watcher. The frame timer is our own thread.
  eventsReady_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  const Uint32 first = SDL_RegisterEvents(2);
  if (first != static_cast<Uint32>(-1)) {
    wakeType_ = first;
    closeType_ = first + 1;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  waitForPushes_ = !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

SdlEventLoop::~SdlEventLoop() {
  StopFrameTimer();
  watcher_.reset();
  if (eventsReady_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlEventLoop::StartFrameTimer(unsigned periodMs) {
  // The waiter sleeps with a timeout until the next tick is due: a timer thread's wake-up would
  // cost a second thread's wake and, with a window system, a round trip to the display server on
  // every tick.
  frameTimer_.StartWithoutThread(periodMs);
}

void SdlEventLoop::StopFrameTimer() {
  frameTimer_.Stop();
}

void SdlEventLoop::SetFrameEvent() {
  RaiseFrameEvent();
}

void SdlEventLoop::ResetFrameEvent() {
  frameEvent_ = false;
}

void SdlEventLoop::HoldFrameEvent(unsigned delayMs) {
  frameTimer_.Hold(delayMs);
}

void SdlEventLoop::WatchSockets(const std::vector<WatchedSocket>& sockets) {
  if (!watcher_) {
    if (sockets.empty()) return;
    watcher_ = std::make_unique<SocketWatcher>([this] { Push(wakeType_); });
  }
  watcher_->Watch(sockets);
}

void SdlEventLoop::RaiseFrameEvent() {
  if (frameEvent_.exchange(true)) return;  // a wake-up is already on its way
  Push(wakeType_);
}

bool SdlEventLoop::InputWaiting() {
  if (!pending_.empty()) return true;
  SDL_PumpEvents();
  SDL_FlushEvent(wakeType_);
  SDL_Event peek;
  return SDL_PeepEvents(&peek, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void SdlEventLoop::Push(uint32_t type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
  if (!waitForPushes_) return;  // SDL wakes its own waiter
  {
    std::lock_guard lock(pushMutex_);
    ++pushCount_;
  }
  pushed_.notify_all();
}

void SdlEventLoop::BlockUntilSomethingIsQueued(uint64_t pushesSeen, FrameTimer::Clock::time_point due) {
  if (!waitForPushes_) {
    // Neither takes anything off the queue.
    if (due == FrameTimer::Clock::time_point::max()) {
      SDL_WaitEvent(nullptr);
      return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - FrameTimer::Clock::now()).count();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<int64_t>(left, 1, 1000)));
    return;
  }
  std::unique_lock lock(pushMutex_);
  const auto until = std::min(due, FrameTimer::Clock::now() + std::chrono::milliseconds(50));
  pushed_.wait_until(lock, until, [&] { return pushCount_ != pushesSeen; });
}

WakeReason SdlEventLoop::WaitForFrameOrInput() {
  for (;;) {
    uint64_t pushesSeen = 0;
    if (waitForPushes_) {
      std::lock_guard lock(pushMutex_);
      pushesSeen = pushCount_;
    }
    if (frameEvent_) return WakeReason::FrameEvent;
    FrameTimer::Clock::time_point due = FrameTimer::Clock::time_point::max();
    if (frameTimer_.TakeDue(due)) {
      frameEvent_ = true;
      return WakeReason::FrameEvent;
    }
    const bool input = InputWaiting();
    // The flag is read after the wake-ups were drained: a timer tick in between either shows here
    // or has pushed a wake-up that ends the wait below.
    if (frameEvent_) return WakeReason::FrameEvent;
    if (input) return WakeReason::Input;
    if (watcher_ && watcher_->Ready()) return WakeReason::Socket;
    BlockUntilSomethingIsQueued(pushesSeen, due);
  }
}

bool SdlEventLoop::PollEvent(InputEvent& out) {
  // Taken straight off the queue: SDL_PollEvent would report an empty queue at the end of each of
  // its poll cycles while events are still waiting.
  bool pumped = false;
  while (pending_.empty()) {
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Translate(event);
    } else if (!pumped) {
      SDL_PumpEvents();
      pumped = true;
    } else {
      return false;
    }
  }
  out = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

void SdlEventLoop::RequestClose() {
  Push(closeType_);
}

bool SdlEventLoop::IsKeyDown(uint16_t virtualKey) const {
  if (virtualKey == 0) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int scancode = 0; scancode < count; ++scancode) {
    if (!state[scancode]) continue;
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    if (VirtualKeyFromSdl(key, scancode) == virtualKey) return true;
  }
  return false;
}

uint32_t SdlEventLoop::MouseShift() const {
  return buttons_ | KeyShift(SDL_GetModState());
}

uint32_t SdlEventLoop::KeyShift(unsigned modifiers) {
  uint32_t shift = 0;
  if (modifiers & KMOD_SHIFT) shift |= ssShift;
  if (modifiers & KMOD_CTRL) shift |= ssCtrl;
  if (modifiers & KMOD_ALT) shift |= ssAlt;
  return shift;
}

namespace {

// The side window's own events: its input is tagged as its own, its close box and its new size go to
// it; its focus and exposure are not the game's.
bool IsSideWindow(uint32_t windowId) {
  return windowId != 0 && windowId == SdlSideDisplay::WindowId();
}

bool Shown(uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

}  // namespace

// The main window or the side window, whose events are tagged as its own once translated.
bool SdlEventLoop::IsMainWindow(uint32_t windowId) const {
  return windowId == 0 || windowId == display_.WindowId() || IsSideWindow(windowId);
}

void SdlEventLoop::Translate(const SDL_Event& event) {
  if (event.type == wakeType_) return;
  if (event.type == closeType_ || event.type == SDL_QUIT) {
    InputEvent close;
    close.kind = EventKind::CloseRequest;
    pending_.push_back(close);
    return;
  }
  const size_t before = pending_.size();
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display_.ContentLost();
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      TranslateMouse(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event);
      break;
    case SDL_TEXTINPUT:
      if (IsMainWindow(event.text.windowID)) TranslateText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // The hidden side window has no close box to press: a close request for it (it carries the
      // program's caption too) asks the program to close, as one for the main window does.
      if (IsSideWindow(event.window.windowID) && event.window.event == SDL_WINDOWEVENT_CLOSE &&
          !Shown(event.window.windowID)) {
        SDL_Event main = event;
        main.window.windowID = display_.WindowId();
        TranslateWindow(main);
        return;
      }
      if (IsSideWindow(event.window.windowID)) {
        TranslateSideWindow(event);
      } else {
        TranslateWindow(event);
      }
      break;
    default:
      break;
  }
  if (!IsSideWindow(WindowIdOfEvent(event))) return;
  for (size_t i = before; i < pending_.size(); ++i) pending_[i].window = 1;
}

void SdlEventLoop::TranslateSideWindow(const SDL_Event& event) {
  InputEvent out;
  out.window = 1;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out.kind = EventKind::Resized;
      out.x = event.window.data1;
      out.y = event.window.data2;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.kind = EventKind::CloseRequest;
      break;
    default:
      return;
  }
  pending_.push_back(out);
}

void SdlEventLoop::TranslateMouse(const SDL_Event& event) {
  InputEvent out;
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display_.ContentLost();
      break;
    case SDL_MOUSEMOTION:
      // The renderer has already turned window pixels into logical pixels.
      if (!IsMainWindow(event.motion.windowID)) return;
      mouseX_ = event.motion.x;
      mouseY_ = event.motion.y;
      out.kind = EventKind::MouseMove;
      out.shift = MouseShift();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!IsMainWindow(event.button.windowID) || !ButtonFromSdl(event.button.button, out.button)) return;
      mouseX_ = event.button.x;
      mouseY_ = event.button.y;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A press counts its own button as held, a release no longer does; handlers test both.
      if (down) {
        buttons_ |= ButtonBit(out.button);
      } else {
        buttons_ &= ~ButtonBit(out.button);
      }
      out.kind = down ? EventKind::MouseDown : EventKind::MouseUp;
      out.shift = MouseShift();
      if (down && event.button.clicks >= 2) out.shift |= ssDouble;
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (!IsMainWindow(event.wheel.windowID) || event.wheel.y == 0) return;
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      out.kind = EventKind::MouseWheel;
      out.wheelDelta = 120 * notches;
      out.shift = MouseShift();
      break;
    }
    default:
      return;
  }
  out.x = mouseX_;
  out.y = mouseY_;
  pending_.push_back(out);
}

void SdlEventLoop::TranslateKey(const SDL_Event& event) {
  if (!IsMainWindow(event.key.windowID)) return;
  const uint16_t vk = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
  if (vk == 0) return;
  const unsigned modifiers = event.key.keysym.mod;
  InputEvent out;
  out.kind = event.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
  out.key = vk;
  out.shift = KeyShift(modifiers);  // keys carry no mouse buttons
  pending_.push_back(out);
  if (event.type != SDL_KEYDOWN) return;
  // The editors take these keys as control characters; SDL's text input has none.
  const char control = ControlCharFor(vk, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0);
  if (control == 0) return;
  InputEvent typed;
  typed.kind = EventKind::Char;
  typed.text = std::string(1, control);
  pending_.push_back(typed);
}

void SdlEventLoop::TranslateText(const char* utf8) {
  // Alt with a key is a shortcut, never text for the game.
  if (SDL_GetModState() & KMOD_LALT) return;
  const std::string_view text(utf8);
  for (size_t i = 0; i < text.size();) {
    const size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    InputEvent typed;
    typed.kind = EventKind::Char;
    typed.text = Utf8ToAnsi(text.substr(i, length));
    i += length;
    if (!typed.text.empty()) pending_.push_back(std::move(typed));
  }
}

void SdlEventLoop::TranslateWindow(const SDL_Event& event) {
  if (!IsMainWindow(event.window.windowID)) return;
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
    display_.Exposed();
  }
  InputEvent out;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      out.kind = EventKind::Minimized;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      display_.Exposed();
      out.kind = EventKind::Restored;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.kind = EventKind::Activated;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.kind = EventKind::Deactivated;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      display_.Exposed();
      out.kind = EventKind::Paint;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (!display_.CloseEnabled()) return;
      out.kind = EventKind::CloseRequest;
      break;
    default:
      return;
  }
  pending_.push_back(out);
}

}  // namespace platform
