#pragma once
#include "platform/Platform.h"

// The program's main block on a platform: creates the four auto-created forms in order, runs the
// message loop until the main form closes, and releases them in reverse. Returns the exit status:
// 0 after the loop; 1, after one message box saying why, when start-up failed for good.
int RunProgram(platform::Platform& platform);
