#pragma once
#include <memory>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Cursors.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/SideDisplay.h"

namespace platform {

// One set of platform services. The program assembles the SDL2/POSIX set; tests and headless
// tools assemble the null set. Game code receives the set and never asks which it is.
struct Platform {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Display> display;
  std::unique_ptr<EventLoop> events;
  std::unique_ptr<Dialogs> dialogs;
  // Sound output; none (null) means the client runs without sound.
  std::unique_ptr<AudioDevice> audio;
  // The side window; freed before the main display, whose video subsystem it uses.
  std::unique_ptr<SideDisplay> sideDisplay;
  // The main window's colour cursors.
  std::unique_ptr<Cursors> cursors;
  // The executable's folder, ending in '/'. Data paths are resolved below it (Paths.h).
  std::string programFolder;

  Platform();
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
};

// SDL2 window, input and timer; POSIX clocks. Installs the clock as the current one. nullptr when
// SDL's video cannot start (the reason is on stderr).
std::unique_ptr<Platform> CreateSdlPlatform();
// No window, no sound: a memory surface, a scripted event queue and a FakeClock (see NullPlatform.h).
std::unique_ptr<Platform> CreateNullPlatform(const std::string& programFolder);

}  // namespace platform
