#pragma once

namespace platform {

class EventLoop;

// SIGTERM and SIGINT close the main window the way its close command does: they become a
// CloseRequest on the given loop. Call before any other thread starts (the signals are blocked in
// every thread and taken by one watcher thread). Stopped by StopCloseSignals.
void InstallCloseSignals(EventLoop& loop);
void StopCloseSignals();

}  // namespace platform
