#include "platform/DisplayLost.h"

#include <unistd.h>

#include <atomic>

#ifdef KV9_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

std::atomic<void (*)()> g_hook{nullptr};

#ifdef KV9_HAVE_X11
int OnConnectionLost(::Display*) {
  if (auto* hook = g_hook.load()) hook();
  _exit(1);
}
#endif

}  // namespace

void SetDisplayLostHook(void (*hook)()) {
  g_hook = hook;
}

void WatchDisplayConnection() {
#ifdef KV9_HAVE_X11
  // SDL loads the same libX11, so the handler covers its connection.
  XSetIOErrorHandler(OnConnectionLost);
#endif
}

}  // namespace platform
