// The last steps of the shut-down: the update left beside the program and the pending libraries,
// both in the folder of the running executable.
#include "shell/Form1.h"
#include "shell/SelfUpdate.h"

void TForm1::ApplySelfUpdate() {
  if (!Platform.programFolder.empty()) ::ApplySelfUpdate(Platform.programFolder);
}

void TForm1::InstallPendingDlls(const std::string& extension) {
  if (!Platform.programFolder.empty()) InstallPendingLibraries(Platform.programFolder, extension);
}
