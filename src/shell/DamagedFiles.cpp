#include "shell/DamagedFiles.h"

#include "platform/Display.h"
#include "render/DamagedPictures.h"
#include "runtime/DamagedFile.h"

void ShowDamagedPictures(platform::Dialogs& Dialogs) {
  for (const std::string& file : TakeDamagedPictures())
    Dialogs.ShowMessage(DamagedFileText(file), "KV9Online");
}
