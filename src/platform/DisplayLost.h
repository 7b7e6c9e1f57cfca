#pragma once

namespace platform {

// When the connection to the window system breaks (the X server ended), nothing can be drawn or
// asked any more and the threads cannot be ended in order: the hook writes its last line and the
// program ends at once, instead of the window system's exit tearing down running threads: with
// status 0 when a close signal had come (the program was ending as asked), else 1. The hook must be
// quick and must not touch the display.
void SetDisplayLostHook(void (*hook)());
// Called once the video subsystem is up; does nothing without X11. A request that fails only
// because its window is already gone (BadWindow) no longer ends the program either.
void WatchDisplayConnection();

}  // namespace platform
