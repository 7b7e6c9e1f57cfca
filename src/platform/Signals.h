#pragma once
#include <signal.h>

namespace platform {

class EventLoop;

// SIGTERM and SIGINT close the main window the way its close command does: they become a
// CloseRequest on the given loop. Call before any other thread starts (the signals are blocked in
// every thread and taken by one watcher thread). Stopped by StopCloseSignals.
void InstallCloseSignals(EventLoop& loop);
void StopCloseSignals();

// Blocks SIGTERM and SIGINT in the calling thread for good. Called first in main, so every thread
// the program starts inherits the block and a close signal sent early waits for the watcher.
void BlockCloseSignals();

// Keeps SIGTERM and SIGINT blocked in the calling thread while it lives, so that threads started
// meanwhile (SDL starts its timer thread when its event subsystem comes up) inherit the block and a
// close signal can never kill the process through them.
class CloseSignalsBlocked {
 public:
  CloseSignalsBlocked();
  ~CloseSignalsBlocked();
  CloseSignalsBlocked(const CloseSignalsBlocked&) = delete;
  CloseSignalsBlocked& operator=(const CloseSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace platform
