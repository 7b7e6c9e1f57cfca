#include "platform/Signals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/Events.h"

namespace platform {

namespace {

// StopCloseSignals joins the watcher. A process that ends through exit() before that (a library's
// fatal-error path) runs the static destructors while the watcher waits in sigwait; a joinable
// std::thread there would call std::terminate, so the watcher is left to end with the process.
struct Watcher {
  std::thread thread;
  ~Watcher() {
    if (thread.joinable()) thread.detach();
  }
};

std::mutex g_mutex;
Watcher g_watcher;
std::atomic<bool> g_stopping{false};
std::atomic<bool> g_signalled{false};
std::atomic<bool> g_closeAsked{false};
sigset_t g_previousMask;

sigset_t CloseSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

void InstallCloseSignals(EventLoop& loop) {
  std::lock_guard lock(g_mutex);
  if (g_watcher.thread.joinable()) return;
  const sigset_t set = CloseSignals();
  // Blocked here, the signals stay blocked in every thread started from now on, so only the
  // watcher's sigwait ever takes them.
  pthread_sigmask(SIG_BLOCK, &set, &g_previousMask);
  g_stopping = false;
  g_watcher.thread = std::thread([&loop, set] {
    for (;;) {
      int signal = 0;
      if (sigwait(&set, &signal) != 0) continue;
      if (g_stopping) return;
      DeliverCloseSignal(loop);
    }
  });
}

void StopCloseSignals() {
  std::lock_guard lock(g_mutex);
  if (!g_watcher.thread.joinable()) return;
  g_stopping = true;
  // Aimed at the watcher alone: it is blocked there, so its sigwait takes it and sees the stop.
  pthread_kill(g_watcher.thread.native_handle(), SIGTERM);
  g_watcher.thread.join();
  pthread_sigmask(SIG_SETMASK, &g_previousMask, nullptr);
}

void DeliverCloseSignal(EventLoop& loop) {
  g_closeAsked = true;
  g_signalled = true;
  loop.RequestClose();
}

bool TakeCloseSignal() {
  return g_signalled.exchange(false);
}

bool CloseSignalCame() {
  if (g_closeAsked) return true;
  // Sent, but the watcher has not taken it yet.
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

void BlockCloseSignals() {
  const sigset_t set = CloseSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

CloseSignalsBlocked::CloseSignalsBlocked() {
  const sigset_t set = CloseSignals();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

CloseSignalsBlocked::~CloseSignalsBlocked() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace platform
