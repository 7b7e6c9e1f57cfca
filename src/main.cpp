#include "platform/Platform.h"
#include "shell/ProgramEntry.h"

int main() {
  auto platform = platform::CreateSdlPlatform();
  if (!platform) return 1;
  return RunProgram(*platform);
}
