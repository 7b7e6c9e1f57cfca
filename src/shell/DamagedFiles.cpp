#include "shell/DamagedFiles.h"

#include "map/Map.h"
#include "platform/Display.h"
#include "render/DamagedPictures.h"
#include "runtime/DamagedFile.h"
#include "widgets/Se_TalkMsgFormPlus.h"

void ShowDamagedPictures(platform::Dialogs& Dialogs) {
  for (const std::string& file : TakeDamagedPictures())
    Dialogs.ShowMessage(DamagedFileText(file), "KV9Online");
}

void TellMissingMaps(bool& Told) {
  const std::vector<std::string> texts = TakeMissingMaps();
  if (Told || texts.empty() || !NoticeBox) return;
  Told = true;
  NoticeBox->ShowTextCallback(texts.front(), 0, nullptr, false, false);  // until the player clicks it
}
