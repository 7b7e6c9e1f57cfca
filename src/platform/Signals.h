#pragma once
#include <signal.h>

namespace platform {

class EventLoop;

// SIGTERM and SIGINT end the program as a confirmed close does (nobody is there to answer a
// question): each is marked (TakeCloseSignal) and becomes a CloseRequest on the given loop. Call
// before any other thread starts (the signals are blocked in every thread and taken by one watcher
// thread). Stopped by StopCloseSignals.
void InstallCloseSignals(EventLoop& loop);
void StopCloseSignals();
// What the watcher does with a signal: marks it and queues a close request on loop.
void DeliverCloseSignal(EventLoop& loop);
// Whether a close signal came since the last call; each one is taken once.
bool TakeCloseSignal();
// Whether a close signal has ever come to this process, taken by the watcher or still pending.
bool CloseSignalCame();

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
