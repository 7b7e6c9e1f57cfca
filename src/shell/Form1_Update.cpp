// The last steps of the shut-down: the update left beside the program and the pending libraries.
#include "shell/Form1.h"
#include "shell/SelfUpdate.h"
#include "shell/SharedUtils.h"

void TForm1::ApplySelfUpdate() {
  ::ApplySelfUpdate(ProgramFolder());
}

void TForm1::InstallPendingDlls(const std::string& extension) {
  InstallPendingLibraries(ProgramFolder(), extension);
}
