#include "platform/DisplayLost.h"

#include <unistd.h>

#include <atomic>

#include "platform/Signals.h"

#ifdef KV9_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

std::atomic<void (*)()> g_hook{nullptr};

#ifdef KV9_HAVE_X11
// Xlib ends the program when this returns, so it ends here. A Ctrl+C on the terminal reaches an X
// server started from that terminal (xvfb-run, or Xvfb started beside the run command) as well:
// the display then goes while the client closes as it was asked to, which is no failure.
int OnConnectionLost(::Display*) {
  if (auto* hook = g_hook.load()) hook();
  _exit(CloseSignalCame() ? 0 : 1);
}

XErrorHandler g_previousErrorHandler = nullptr;

// A request aimed at a window that is already gone: SDL wakes its event wait by sending an event to
// a window over a second connection, and a message box's window may be destroyed before the server
// takes that event in. Xlib's default handler would end the whole program (exit() with threads
// running) for it; the window is gone and nothing is lost, so it is let pass. Any other error goes
// on to the handler that was there before.
int OnRequestError(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}
#endif

}  // namespace

void SetDisplayLostHook(void (*hook)()) {
  g_hook = hook;
}

void WatchDisplayConnection() {
#ifdef KV9_HAVE_X11
  // SDL loads the same libX11, so the handlers cover its connections. SDL puts its own error
  // handler in when its video starts, before this call; it stays behind ours.
  XSetIOErrorHandler(OnConnectionLost);
  if (XErrorHandler previous = XSetErrorHandler(OnRequestError); previous != OnRequestError)
    g_previousErrorHandler = previous;
#endif
}

}  // namespace platform
