/*
 * Implements the platform interfaces in memory, with a byte buffer as the display, a scripted
 * input queue, and dialogs and cursors that record what they are asked to show. CreateNullPlatform
 * assembles these parts and installs the fake clock as the current one; the Platform destructor
 * takes it out again. In the event loop one mutex guards the queue, the key set and the frame
 * flag, and setting the flag or pushing input notifies wake_, on which both the waiting caller and
 * the timer thread sleep.
 */
#include "platform/NullPlatform.h"

#include <chrono>

namespace platform {

bool NullDisplay::Initialize(int w, int h, bool full, bool border) {
  width = w;
  height = h;
  fullScreen = full;
  bordered = border;
  // Four bytes per pixel whatever the current format, so a test can switch surfaceBitsPerPixel to
  // anything up to 32 without a new allocation. 640 by 480 takes 1228800 bytes.
  surface.assign(static_cast<size_t>(w) * h * 4, 0);
  initialized_ = true;
  frameHeld_ = false;
  return true;
}

void NullDisplay::Finalize() {
  initialized_ = false;
  frameHeld_ = false;
  surface.clear();
}

// Only an Unlock that ends a successful Lock counts as a drawn frame. The format is remembered
// with it, so FrameKept turns false once a test changes the format.
void NullDisplay::Unlock() {
  if (locked_) {
    frameHeld_ = true;
    heldBits_ = surfaceBitsPerPixel;
    heldRedMask_ = surfaceRedMask;
  }
  locked_ = false;
}

bool NullDisplay::Lock(SurfaceLock& out) {
  if (!CanDraw() || failLock || locked_) return false;
  // Rounds up to whole bytes: 15 bits give 22 / 8 = 2.
  const int bytesPerPixel = (surfaceBitsPerPixel + 7) / 8;
  out.pixels = surface.data();
  out.width = width;
  out.height = height;
  out.pitchBytes = width * bytesPerPixel;
  out.bitsPerPixel = surfaceBitsPerPixel;
  out.redMask = surfaceRedMask;
  out.keepsPixels = true;
  locked_ = true;
  return true;
}

// The timer thread uses this object's members, so it must be joined before they are destroyed.
NullEventLoop::~NullEventLoop() { StopFrameTimer(); }

void NullEventLoop::StartFrameTimer(unsigned periodMs) {
  // The old thread must be joined first: clearing timerStop_ could hide the stop from it, and
  // assigning over a joinable std::thread terminates the program.
  StopFrameTimer();
  {
    std::lock_guard lock(mutex_);
    timerStop_ = false;
  }
  timer_ = std::thread([this, periodMs] {
    std::unique_lock lock(mutex_);
    while (!timerStop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(periodMs));
      // Tested again after the wait so that a stop does not set one more frame event.
      if (timerStop_) break;
      frameEvent_ = true;
      wake_.notify_all();
    }
  });
}

// Joins outside the lock, because the timer thread needs mutex_ to leave its wait and holding it
// here would deadlock. Does nothing harmful when no timer runs.
void NullEventLoop::StopFrameTimer() {
  {
    std::lock_guard lock(mutex_);
    timerStop_ = true;
  }
  wake_.notify_all();
  if (timer_.joinable()) timer_.join();
}

void NullEventLoop::SetFrameEvent() {
  std::lock_guard lock(mutex_);
  frameEvent_ = true;
  wake_.notify_all();
}

void NullEventLoop::ResetFrameEvent() {
  std::lock_guard lock(mutex_);
  frameEvent_ = false;
}

// When both are pending, the frame event is reported before input. It is not cleared here, so
// calls return at once until ResetFrameEvent.
WakeReason NullEventLoop::WaitForFrameOrInput() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return frameEvent_ || !queue_.empty(); });
  return frameEvent_ ? WakeReason::FrameEvent : WakeReason::Input;
}

bool NullEventLoop::PollEvent(InputEvent& out) {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return false;
  out = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

// The request queues behind earlier input. Push takes mutex_, which is not recursive, so it must
// not be held here.
void NullEventLoop::RequestClose() {
  InputEvent close;
  close.kind = EventKind::CloseRequest;
  Push(close);
}

bool NullEventLoop::IsKeyDown(uint16_t virtualKey) const {
  std::lock_guard lock(mutex_);
  return keysDown_.count(virtualKey) != 0;
}

void NullEventLoop::Push(const InputEvent& event) {
  std::lock_guard lock(mutex_);
  queue_.push_back(event);
  wake_.notify_all();
}

void NullEventLoop::SetKeyDown(uint16_t virtualKey, bool down) {
  std::lock_guard lock(mutex_);
  if (down) {
    keysDown_.insert(virtualKey);
  } else {
    keysDown_.erase(virtualKey);
  }
}

bool NullEventLoop::FrameEventSet() const {
  std::lock_guard lock(mutex_);
  return frameEvent_;
}

bool NullEventLoop::TimerRunning() const { return timer_.joinable(); }

void NullEventLoop::HoldFrameEvent(unsigned delayMs) {
  std::lock_guard lock(mutex_);
  lastHoldMs_ = delayMs;
}

void NullEventLoop::WatchSockets(const std::vector<WatchedSocket>& sockets) {
  std::lock_guard lock(mutex_);
  watched_ = sockets;
}

unsigned NullEventLoop::LastHoldMs() const {
  std::lock_guard lock(mutex_);
  return lastHoldMs_;
}

std::vector<WatchedSocket> NullEventLoop::Watched() const {
  std::lock_guard lock(mutex_);
  return watched_;
}

void NullDialogs::ShowMessage(const std::string& ansiText, const std::string&) { shown.push_back(ansiText); }

bool NullDialogs::AskYesNo(const std::string& ansiText, const std::string&) {
  shown.push_back(ansiText);
  return answer;
}

Platform::Platform() = default;
// Comparing addresses leaves a clock that something else has installed since in place.
Platform::~Platform() {
  // The current clock must not outlive its owner.
  if (clock && &CurrentClock() == clock.get()) InstallClock(nullptr);
}

std::unique_ptr<Platform> CreateNullPlatform(const std::string& programFolder) {
  auto platform = std::make_unique<Platform>();
  platform->clock = std::make_unique<FakeClock>();
  platform->display = std::make_unique<NullDisplay>();
  platform->sideDisplay = std::make_unique<NullSideDisplay>();
  platform->events = std::make_unique<NullEventLoop>();
  platform->dialogs = std::make_unique<NullDialogs>();
  platform->cursors = std::make_unique<NullCursors>();
  platform->programFolder = programFolder;
  InstallClock(platform->clock.get());
  return platform;
}

// These casts are unchecked, so they are valid only for a platform whose parts have the null
// types, as CreateNullPlatform makes them.
NullDisplay& NullDisplayOf(Platform& platform) { return static_cast<NullDisplay&>(*platform.display); }
NullEventLoop& NullEventsOf(Platform& platform) { return static_cast<NullEventLoop&>(*platform.events); }
NullDialogs& NullDialogsOf(Platform& platform) { return static_cast<NullDialogs&>(*platform.dialogs); }
NullCursors& NullCursorsOf(Platform& platform) { return static_cast<NullCursors&>(*platform.cursors); }
FakeClock& FakeClockOf(Platform& platform) { return static_cast<FakeClock&>(*platform.clock); }

}  // namespace platform

namespace platform {

void NullCursors::SetSlot(int slot, CursorImage image) {
  std::lock_guard lock(mutex_);
  slots_[slot] = std::move(image);
}

// A slot whose image has no frames counts as empty, as it does in Show.
bool NullCursors::HasSlot(int slot) const {
  std::lock_guard lock(mutex_);
  const auto it = slots_.find(slot);
  return it != slots_.end() && !it->second.frames.empty();
}

// An empty slot falls back to the system arrow, and the call still counts in shows.
void NullCursors::Show(int slot) {
  std::lock_guard lock(mutex_);
  ++shows;
  const auto it = slots_.find(slot);
  if (it == slots_.end() || it->second.frames.empty()) {
    shown = -1;
    animation_.Start(nullptr, 0);
  } else {
    shown = slot;
    // The animation gets the address of the stored image; std::map keeps that address when other
    // slots are added.
    animation_.Start(&it->second, GetTickCount());
  }
  frame = animation_.Frame();
}

void NullCursors::ShowSystemArrow() {
  std::lock_guard lock(mutex_);
  ++shows;
  shown = -1;
  animation_.Start(nullptr, 0);
  frame = 0;
}

void NullCursors::Animate(uint32_t nowMs) {
  std::lock_guard lock(mutex_);
  if (animation_.Advance(nowMs)) frame = animation_.Frame();
}

}  // namespace platform
