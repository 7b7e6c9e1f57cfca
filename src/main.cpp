#include "platform/Platform.h"
#include "platform/Signals.h"
#include "shell/ProgramEntry.h"

int main() {
  // Before any thread exists: a close signal then waits for the watcher instead of killing us.
  platform::BlockCloseSignals();
  auto platform = platform::CreateSdlPlatform();
  if (!platform) return 1;
  return RunProgram(*platform);
}
