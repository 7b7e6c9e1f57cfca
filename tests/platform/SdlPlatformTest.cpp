/*
 * Runs the SDL-backed display, event loop, dialogs and clock against a live SDL, with hand-made
 * SDL events in place of a user. The fixture creates a platform for each test; an input test opens
 * the window, pushes an event into SDL's queue and polls the loop for what the game would get.
 * Waiting and polling are separate steps: the wait gives the reason for waking, the poll hands
 * over queued input. The timer, socket and signal tests end a wait from outside, and some measure
 * time to show that the waiter really sleeps.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Keys.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SdlDisplay.h"
#include "platform/Signals.h"

namespace {

using namespace platform;

// Processor time used by the calling thread, in milliseconds. Sleeping adds nothing to it, which
// is how a sleeping wait is told from a spinning one.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Owns one platform per test and builds the SDL events. The window is opened by the tests
// themselves, because they need different sizes and modes.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = CreateSdlPlatform();
    ASSERT_NE(platform_, nullptr);
  }

  Display& display() { return *platform_->display; }
  EventLoop& events() { return *platform_->events; }
  // The cast holds because CreateSdlPlatform made the display. The id belongs to the open window,
  // so it has to be asked for after Initialize.
  uint32_t WindowId() { return static_cast<SdlDisplay&>(display()).WindowId(); }

  // Draining here matters to the tests that count events: a leftover focus or expose event would
  // be counted as part of their own.
  void Open(int width, int height, bool fullScreen) {
    ASSERT_TRUE(display().Initialize(width, height, fullScreen, true));
    Drain();
  }

  // Forgets what the window system queued on its own (shown, exposed, focus).
  void Drain() {
    InputEvent ignored;
    while (events().PollEvent(ignored)) {
    }
  }

  // Pushes one SDL event and returns everything the loop makes of it, in order: nothing for an
  // ignored event, two entries for a key that also types a character. The queue is empty
  // afterwards, so calls do not mix.
  std::vector<InputEvent> Deliver(SDL_Event event) {
    SDL_PushEvent(&event);
    std::vector<InputEvent> out;
    InputEvent e;
    while (events().PollEvent(e)) out.push_back(e);
    return out;
  }

  // Fields not set here stay zero, so the event is no auto-repeat. The modifiers come from the
  // event and not from SDL's live keyboard state, which a pushed event does not change.
  SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = WindowId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
  }

  // x and y are window pixels, as SDL reports them, not logical coordinates.
  SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = id;
    return event;
  }

  std::unique_ptr<Platform> platform_;
};

// The size passed to Initialize is the logical size, and the locked surface has that size in every
// mode. The window matches it only when windowed; in full screen it covers the desktop.
TEST_F(SdlPlatformTest, OpensTheWindowInEachModeWithA565SurfaceOfTheLogicalSize) {
  // Asked for before the first Initialize, so the desktop must be known without a game window.
  const DesktopInfo desktop = display().Desktop();
  EXPECT_GT(desktop.width, 0);
  EXPECT_GT(desktop.height, 0);
  EXPECT_GE(desktop.bitsPerPixel, 15);
  struct Case {
    int width, height;
    bool fullScreen, bordered;
  };
  // The rows run on one display without Finalize in between, so they also cover switching from one
  // mode to the next.
  const Case cases[] = {{800, 600, false, true}, {1024, 768, false, false}, {800, 600, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.fullScreen ? " full" : " windowed"));
    ASSERT_TRUE(display().Initialize(c.width, c.height, c.fullScreen, c.bordered));
    EXPECT_TRUE(display().CanDraw());
    SDL_Window* window = static_cast<SdlDisplay&>(display()).Window();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (c.fullScreen) {
      // SDL_WINDOW_FULLSCREEN_DESKTOP has two bits, one of them shared with SDL_WINDOW_FULLSCREEN.
      // Comparing with the whole mask makes sure that both are set; a test for non-zero would
      // accept plain full screen.
      EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
      EXPECT_EQ(w, desktop.width);
      EXPECT_EQ(h, desktop.height);
    } else {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
      EXPECT_EQ((flags & SDL_WINDOW_BORDERLESS) == 0, c.bordered);
    }

    SurfaceLock lock;
    ASSERT_TRUE(display().Lock(lock));
    EXPECT_EQ(lock.width, c.width);
    EXPECT_EQ(lock.height, c.height);
    // Without a graphics card frames go in the window's 32-bit format (straight into its own
    // surface when windowed), on a card's renderer as 5-6-5.
    const std::string renderer = static_cast<SdlDisplay&>(display()).RendererName();
    const bool software = renderer == "software" || renderer == "window surface";
    EXPECT_EQ(renderer == "window surface", software && !c.fullScreen) << renderer;
    EXPECT_EQ(lock.bitsPerPixel, software ? 32 : 16);
    EXPECT_EQ(lock.redMask, software ? 0xFF0000u : 0xF800u);
    // Rows are packed without padding: 800 pixels take 3200 bytes at 32 bits and 1600 at 16.
    EXPECT_EQ(lock.pitchBytes, c.width * lock.bitsPerPixel / 8);
    SurfaceLock second;
    // The surface is held by one lock at a time; a second request is refused until Unlock.
    EXPECT_FALSE(display().Lock(second));
    // Writes the last row that height and pitch promise: for 800x600 at 32 bits, 3200 bytes from
    // offset 3200 * 599 = 1916800.
    std::memset(lock.pixels + lock.pitchBytes * (c.height - 1), 0xFF,
                lock.pitchBytes);  // the last row is ours
    display().Unlock();
    display().Flip();
  }
  display().Finalize();
  // After Finalize the display refuses to draw or lock, and Flip below has to return without a
  // window.
  EXPECT_FALSE(display().CanDraw());
  SurfaceLock lock;
  EXPECT_FALSE(display().Lock(lock));
  display().Flip();
}

// Full screen is used because there the window and the logical size can differ, so positions have
// to be scaled back.
TEST_F(SdlPlatformTest, MouseEventsCarryButtonsDoubleClicksAndLogicalPositionsInFullScreen) {
  Open(800, 600, true);
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SdlDisplay&>(display()).Window(), &w, &h);
  // Equal cross products mean the same aspect ratio as 800x600. On another shape the plain scaling
  // used for the motion event would not describe where the picture lies.
  ASSERT_EQ(w * 600, h * 800) << "the scaling case below needs a 4:3 desktop";

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = WindowId();
  // On a 1024x768 desktop this gives x = 640 and y = 384, which have to come back as 500 and 300.
  motion.motion.x = w * 500 / 800;  // window pixels
  motion.motion.y = h * 300 / 600;
  auto out = Deliver(motion);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, EventKind::MouseMove);
  EXPECT_EQ(out[0].x, 500);
  EXPECT_EQ(out[0].y, 300);

  struct Case {
    SDL_Event event;
    EventKind kind;
    MouseButton button;
    uint32_t shift;
  };
  // The rows build on each other, since the loop remembers which buttons are down. The right
  // button goes down while left is held, giving ssLeft | ssRight; releasing left then leaves
  // ssRight. A release reports the state after it, without the released button. Reordering the
  // rows breaks the expected values.
  const Case cases[] = {
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0, 0), EventKind::MouseDown, MouseButton::Left,
       ssLeft},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 0, 0), EventKind::MouseUp, MouseButton::Left, 0},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 0, 0), EventKind::MouseDown, MouseButton::Left,
       ssLeft | ssDouble},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 0, 0), EventKind::MouseDown, MouseButton::Right,
       ssLeft | ssRight},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 0, 0), EventKind::MouseUp, MouseButton::Left, ssRight},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 0, 0), EventKind::MouseUp, MouseButton::Right, 0},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 0, 0), EventKind::MouseDown, MouseButton::Middle,
       ssMiddle},
  };
  for (const Case& c : cases) {
    out = Deliver(c.event);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].button, c.button);
    EXPECT_EQ(out[0].shift, c.shift);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].y, 0);
  }
  // The extra side buttons have no counterpart in the game's input and produce no event.
  EXPECT_TRUE(Deliver(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0)).empty());

  struct Wheel {
    int y;
    Uint32 direction;
    int delta;
  };
  // One notch is 120, as on Windows, so -2 gives -240. SDL marks reversed scrolling as flipped,
  // and the sign is turned back: 1 becomes -120.
  for (const Wheel& c : {Wheel{1, SDL_MOUSEWHEEL_NORMAL, 120}, Wheel{-2, SDL_MOUSEWHEEL_NORMAL, -240},
                         Wheel{1, SDL_MOUSEWHEEL_FLIPPED, -120}}) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = WindowId();
    wheel.wheel.y = c.y;
    wheel.wheel.direction = c.direction;
    out = Deliver(wheel);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, EventKind::MouseWheel);
    EXPECT_EQ(out[0].wheelDelta, c.delta);
  }
}

// Each key press has to give a Windows virtual key and, for a few keys, a character event right
// after it. Letters and digits show no character here because SDL reports typed text separately,
// as SDL_TEXTINPUT.
TEST_F(SdlPlatformTest, KeysBecomeVirtualKeysWithTheCharactersWindowsWouldType) {
  Open(800, 600, false);
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    uint16_t vk;
    uint32_t shift;
    const char* typed;  // nullptr: no character
  };
  // The symbol decides when it is a Latin letter: SDLK_z on the W key gives 'Z'. The symbol 0x43A
  // is Cyrillic, so the key's position gives 'R' instead. Ctrl with a letter types a control
  // character, the letter's code less 0x40: 'V' is 0x56, so Ctrl+V types 0x16. Alt+P types
  // nothing.
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 0, 'A', 0, nullptr},
      {SDLK_z, SDL_SCANCODE_W, KMOD_LSHIFT, 'Z', ssShift, nullptr},  // the layout decides the letter
      {0x43A, SDL_SCANCODE_R, 0, 'R', 0, nullptr},                   // a non-Latin layout: the key's place
      {SDLK_7, SDL_SCANCODE_7, 0, '7', 0, nullptr},
      {SDLK_F9, SDL_SCANCODE_F9, 0, VK_F9, 0, nullptr},
      {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12, 0, nullptr},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT, 0, nullptr},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, VK_DOWN, 0, nullptr},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR, 0, nullptr},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE, 0, nullptr},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, VK_NUMPAD0 + 5, 0, nullptr},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, VK_NUMPAD0, 0, nullptr},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, VK_ADD, 0, nullptr},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1, 0, nullptr},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, VK_OEM_7, 0, nullptr},
      {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, VK_SNAPSHOT, 0, nullptr},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, VK_CONTROL, ssCtrl, nullptr},
      {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, VK_MENU, ssAlt, nullptr},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN, 0, "\r"},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN, 0, "\r"},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK, 0, "\b"},
      {SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB, 0, "\t"},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE, 0, "\x1B"},
      {SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL, 'V', ssCtrl, "\x16"},
      {SDLK_p, SDL_SCANCODE_P, KMOD_LALT, 'P', ssAlt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    auto out = Deliver(Key(SDL_KEYDOWN, c.sym, c.scancode, c.mod));
    // KeyDown comes first and Char second, so the size has to be checked before out[1] is read.
    ASSERT_EQ(out.size(), c.typed ? 2u : 1u);
    EXPECT_EQ(out[0].kind, EventKind::KeyDown);
    EXPECT_EQ(out[0].key, c.vk);
    EXPECT_EQ(out[0].shift, c.shift);
    if (c.typed) {
      EXPECT_EQ(out[1].kind, EventKind::Char);
      EXPECT_EQ(out[1].text, c.typed);
    }
    // A release gives one KeyUp and no character, even for keys that typed one when pressed.
    out = Deliver(Key(SDL_KEYUP, c.sym, c.scancode, c.mod));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, EventKind::KeyUp);
    EXPECT_EQ(out[0].key, c.vk);
  }
  // A key without a mapping is dropped and not passed on with a zero code.
  EXPECT_TRUE(Deliver(Key(SDL_KEYDOWN, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0)).empty());
  // A held mouse button is no part of a key's shift state (Ctrl+V must stay exactly Ctrl).
  Deliver(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 10));
  const auto out = Deliver(Key(SDL_KEYDOWN, SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].shift, uint32_t{ssCtrl});
}

TEST_F(SdlPlatformTest, TypedTextArrivesAsOneBig5CharacterPerEvent) {
  Open(800, 600, false);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = WindowId();
  // The UTF-8 text is split into characters and each is converted to Big5: the first becomes the
  // two bytes B0 EA, "a" stays one byte, and the emoji, which Big5 lacks, becomes "?". It is not
  // dropped, so the number of events still matches the number of characters.
  std::strcpy(text.text.text, "國a😀");
  const auto out = Deliver(text);
  ASSERT_EQ(out.size(), 3u);
  for (const auto& e : out) EXPECT_EQ(e.kind, EventKind::Char);
  EXPECT_EQ(out[0].text, "\xB0\xEA");
  EXPECT_EQ(out[1].text, "a");
  EXPECT_EQ(out[2].text, "?");
}

// Disabling close affects the window's close box alone, and the setting can be turned back on.
TEST_F(SdlPlatformTest, WindowEventsAndTheCloseBoxUnlessCloseIsDisabled) {
  Open(800, 600, false);
  struct Case {
    SDL_WindowEventID id;
    EventKind kind;
  };
  const Case cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, EventKind::Minimized},
      {SDL_WINDOWEVENT_RESTORED, EventKind::Restored},
      {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::Activated},
      {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::Deactivated},
      {SDL_WINDOWEVENT_EXPOSED, EventKind::Paint},
      {SDL_WINDOWEVENT_CLOSE, EventKind::CloseRequest},
  };
  for (const Case& c : cases) {
    const auto out = Deliver(Window(c.id));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind);
  }
  display().SetCloseEnabled(false);
  EXPECT_TRUE(Deliver(Window(SDL_WINDOWEVENT_CLOSE)).empty());
  events().RequestClose();  // other ways of closing still work
  InputEvent e;
  ASSERT_TRUE(events().PollEvent(e));
  EXPECT_EQ(e.kind, EventKind::CloseRequest);
  display().SetCloseEnabled(true);
  EXPECT_EQ(Deliver(Window(SDL_WINDOWEVENT_CLOSE)).size(), 1u);
}

// The SDL loop has to keep the same order as the windowless one. The frame event stays set until
// it is reset, so a caller that forgets the reset would never be told of its input.
TEST_F(SdlPlatformTest, FrameEventWinsOverWaitingInputAndTheInputStaysQueued) {
  Open(800, 600, false);
  SDL_Event key = Key(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1, 0);
  // Pushed directly because Deliver would also poll the key away before the wait.
  SDL_PushEvent(&key);
  events().SetFrameEvent();
  EXPECT_EQ(events().WaitForFrameOrInput(), WakeReason::FrameEvent);
  EXPECT_EQ(events().WaitForFrameOrInput(), WakeReason::FrameEvent);  // until reset
  events().ResetFrameEvent();
  EXPECT_EQ(events().WaitForFrameOrInput(), WakeReason::Input);
  InputEvent e;
  ASSERT_TRUE(events().PollEvent(e));
  EXPECT_EQ(e.kind, EventKind::KeyDown);
  EXPECT_EQ(e.key, VK_F1);
  EXPECT_FALSE(events().PollEvent(e));
}

TEST_F(SdlPlatformTest, FrameTimerWakesTheWaiterAboutEveryTwoMilliseconds) {
  Open(800, 600, false);
  events().StartFrameTimer(2);
  constexpr int kWakes = 50;
  const auto start = std::chrono::steady_clock::now();
  // Without the reset in each round, the next wait would return at once on the old event and the
  // loop would measure nothing.
  for (int i = 0; i < kWakes; ++i) {
    ASSERT_EQ(events().WaitForFrameOrInput(), WakeReason::FrameEvent);
    events().ResetFrameEvent();
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  events().StopFrameTimer();
  // 50 wakes at 2 ms take about 100 ms; the bound is half of that, 50 ms.
  EXPECT_GT(ms, kWakes * 1.0);  // never faster than asked; a busy machine may only make it slower
  // The timer's wake-ups never reach the game as input.
  InputEvent e;
  EXPECT_FALSE(events().PollEvent(e));
}

// HoldFrameEvent puts the next tick off by the given milliseconds, here 30 in place of the usual
// 2, and the waiter has to sleep for all of it.
TEST_F(SdlPlatformTest, AHeldTimerSleepsUntilTheNextTickIsDue) {
  Open(800, 600, false);
  events().StartFrameTimer(2);
  ASSERT_EQ(events().WaitForFrameOrInput(), WakeReason::FrameEvent);
  // Taken before the hold begins, so the measured time includes the whole hold.
  const auto start = std::chrono::steady_clock::now();
  events().HoldFrameEvent(30);
  // A tick the timer raised before the hold (a busy machine may let one in) is not the held one.
  events().ResetFrameEvent();
  ASSERT_EQ(events().WaitForFrameOrInput(), WakeReason::FrameEvent);
  const auto waited = std::chrono::steady_clock::now() - start;
  events().StopFrameTimer();
  // One millisecond less than the hold, to allow for rounding in the timer.
  EXPECT_GE(waited, std::chrono::milliseconds(29));
}

// A ready socket has its own wake reason and leaves nothing to poll: the caller has to serve the
// socket itself.
TEST_F(SdlPlatformTest, AWatchedSocketEndsTheWaitWithoutQueueingInput) {
  Open(800, 600, false);
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  std::thread sender([&] {
    // The delay gives the main thread time to enter the wait, so that the byte wakes a sleeper.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(write(pair[1], "x", 1), 1);
  });
  events().WatchSockets({{pair[0], POLLIN}});
  EXPECT_EQ(events().WaitForFrameOrInput(), WakeReason::Socket);
  sender.join();
  InputEvent e;
  EXPECT_FALSE(events().PollEvent(e));
  // The loop has to let go of the descriptor before it is closed, since its number can be reused
  // for something else.
  events().WatchSockets({});
  close(pair[0]);
  close(pair[1]);
}

TEST_F(SdlPlatformTest, AnIdleWaiterSleepsUntilCloseIsRequestedFromAnotherThread) {
  Open(800, 600, false);
  constexpr auto kIdle = std::chrono::milliseconds(300);
  // Taken before the closer starts, so a busy machine cannot make the wait look short.
  const auto start = std::chrono::steady_clock::now();
  std::thread closer([this, kIdle] {
    std::this_thread::sleep_for(kIdle);
    events().RequestClose();
  });
  // Read on the waiting thread just before the wait, so neither the closer thread nor its start is
  // counted.
  const double cpuStart = ThreadCpuMs();
  const WakeReason reason = events().WaitForFrameOrInput();
  const double cpuMs = ThreadCpuMs() - cpuStart;
  const auto waited = std::chrono::steady_clock::now() - start;
  // Joined before the checks, so the thread has ended whatever they find.
  closer.join();
  EXPECT_EQ(reason, WakeReason::Input);
  EXPECT_GE(waited, kIdle - std::chrono::milliseconds(5));
  EXPECT_LT(cpuMs, 30.0) << "a busy loop would use about 300 ms";
  InputEvent e;
  ASSERT_TRUE(events().PollEvent(e));
  EXPECT_EQ(e.kind, EventKind::CloseRequest);
}

TEST_F(SdlPlatformTest, TerminationSignalsBecomeCloseRequests) {
  Open(800, 600, false);
  // The signal watcher uses this event loop, so StopCloseSignals below has to run before the
  // fixture destroys it.
  InstallCloseSignals(events());
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // Sent to the whole process, as a terminal or a service manager would do, not to a chosen
    // thread.
    ASSERT_EQ(kill(getpid(), signal), 0);
    // The watcher thread posts the close request a moment later; a frame may wake the wait first.
    WakeReason reason = WakeReason::FrameEvent;
    for (int wakes = 0; wakes < 200 && reason != WakeReason::Input; ++wakes) {
      reason = events().WaitForFrameOrInput();
    }
    EXPECT_EQ(reason, WakeReason::Input);
    InputEvent e;
    ASSERT_TRUE(events().PollEvent(e));
    EXPECT_EQ(e.kind, EventKind::CloseRequest);
    // Taking the mark also clears it, so one signal is reported once and a later close by the user
    // is not mistaken for it.
    EXPECT_TRUE(TakeCloseSignal()) << "marked as a signal, so nothing is asked";
    EXPECT_FALSE(TakeCloseSignal());
  }
  StopCloseSignals();
  sigset_t blocked;
  // With a null set this call changes nothing and just reads the thread's current mask. After
  // stopping, SIGTERM must no longer be blocked, or the process could not be ended by it.
  pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
  EXPECT_FALSE(sigismember(&blocked, SIGTERM));
}

// A library's fatal-error path (Xlib's default error handler) ends the process with exit() while
// the signal watcher still runs; the static destructors must not turn that into an abort.
TEST_F(SdlPlatformTest, ExitWhileTheSignalWatcherRunsKeepsItsStatus) {
  // This style starts the test program afresh for the child instead of going on in a plain fork,
  // which would carry over one thread and any locks the others held.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An abort in a destructor would end the child by a signal, so the exit code 3 shows that the
  // shutdown ran through.
  EXPECT_EXIT(
      {
        InstallCloseSignals(events());
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST_F(SdlPlatformTest, DialogsWithoutAWindowSystemGoToStderrAndQuestionsAreAnsweredYes) {
  // SDL's dummy driver has no screen to show a dialog on; the test depends on running with it.
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  testing::internal::CaptureStderr();
  // Messages come in as Big5 bytes and go out as UTF-8, so the terminal shows them readable. The
  // bytes after ".dat" are the four characters looked for below.
  platform_->dialogs->ShowMessage("SceneSet_TW.dat\xC0\xC9\xA4\xA3\xA6\x73\xA6\x62", "KV9");
  // Nobody can answer here, so the question must return at once with yes instead of blocking.
  const bool yes = platform_->dialogs->AskYesNo("\xB0\xEA?", "KV9");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(yes);
  EXPECT_NE(err.find("SceneSet_TW.dat檔不存在"), std::string::npos);
  EXPECT_NE(err.find("國?"), std::string::npos);
}

TEST_F(SdlPlatformTest, InstallsTheMachineClockAndKnowsTheProgramFolder) {
  // Comparing addresses shows that creating the platform installed this very clock as the current
  // one, which GetTickCount then reads.
  EXPECT_EQ(&CurrentClock(), platform_->clock.get());
  const uint32_t before = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Unsigned subtraction gives the right distance even if the 32-bit tick count wraps in between.
  // The bound is below the 20 ms slept, to leave room for coarse ticks.
  EXPECT_GE(GetTickCount() - before, 15u);
  EXPECT_EQ(platform_->programFolder, ExecutableFolder());
}

}  // namespace
