/*
 * Builds the SDL implementation of the platform and hands it over as one object. The display comes
 * first, because the event loop, the dialogs and the side display each take a reference to it.
 */
#include <SDL.h>

#include <string_view>

#include "platform/AudioDevice.h"
#include "platform/DisplayLost.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SdlCursors.h"
#include "platform/SdlDialogs.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlEventLoop.h"
#include "platform/SdlSideDisplay.h"
#include "platform/Signals.h"

namespace platform {

std::unique_ptr<Platform> CreateSdlPlatform() {
  // SIGTERM and SIGINT are ours (Signals.h); closing the window is a request the game may refuse.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Lives until the function returns, so it spans the creation of all the parts below.
  const CloseSignalsBlocked quietThreads;
  auto platform = std::make_unique<Platform>();
  platform->clock = std::make_unique<SystemClock>();
  auto display = std::make_unique<SdlDisplay>();
  const bool videoReady = display->VideoReady();
  auto events = std::make_unique<SdlEventLoop>(*display);
  auto dialogs = std::make_unique<SdlDialogs>(*display);
  // Lets an open dialog recognise RequestClose's event; it must be read before the loop is moved
  // away.
  dialogs->SetEndEventType(events->CloseType());
  platform->events = std::move(events);
  platform->dialogs = std::move(dialogs);
  platform->sideDisplay = std::make_unique<SdlSideDisplay>(*display);
  // Moving the pointer leaves the display object where it is, so the references taken above stay
  // valid.
  platform->display = std::move(display);
  platform->audio = CreateSdlAudioDevice();
  platform->cursors = std::make_unique<SdlCursors>();
  platform->programFolder = ExecutableFolder();
  if (!videoReady) return nullptr;
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11")
    WatchDisplayConnection();
  // Passes a plain pointer; the platform keeps ownership of the clock.
  InstallClock(platform->clock.get());
  return platform;
}

}  // namespace platform
