#include "platform/Platform.h"
#include "platform/Signals.h"
#include "shell/ProgramEntry.h"

namespace {

// Runs before the libraries' initialisers and main: a close signal sent while the program is still
// loading waits for the watcher instead of killing it.
void BlockCloseSignalsFirst(int, char**, char**) {
  platform::BlockCloseSignals();
}

}  // namespace

__attribute__((section(".preinit_array"),
               used)) void (*const kBlockCloseSignalsFirst)(int, char**, char**) = BlockCloseSignalsFirst;

int main() {
  // Again, should the loader have skipped the early entry.
  platform::BlockCloseSignals();
  auto platform = platform::CreateSdlPlatform();
  if (!platform) return 1;
  return RunProgram(*platform);
}
