#include "shell/DamagedFiles.h"

#include <vector>

#include "map/Map.h"
#include "platform/Display.h"
#include "render/DamagedPictures.h"
#include "runtime/DamagedFile.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// Whether the message box is up with Text (its lines unwrapped).
bool BoxShows(const TSe_TalkMsgFormPlus& Box, const std::string& Text) {
  if (!Box.Visible || !Box.Open || Text.empty()) return false;
  std::string shown;
  for (const std::string& line : Box.Lines.Lines) shown += line;
  return shown == Text;
}

}  // namespace

void ShowDamagedPictures(platform::Dialogs& Dialogs) {
  for (const std::string& file : TakeDamagedPictures())
    Dialogs.ShowMessage(DamagedFileText(file), "KV9Online");
}

void TMissingMapNotice::Tell() {
  const std::vector<std::string> texts = TakeMissingMaps();
  if (*seen_) return;
  if (!texts.empty()) text_ = texts.back();
  // Only the map the player is on is named: the notice of a map he has left is dropped.
  if (text_ != MissingMapHere()) text_.clear();
  if (!NoticeBox) return;
  TSe_TalkMsgFormPlus& box = *NoticeBox;
  if (text_.empty()) {
    if (BoxShows(box, shown_)) box.Hide();
    return;
  }
  if (BoxShows(box, text_)) return;
  // Another message keeps the box until it closes; an older notice gives way to this one.
  if (box.Visible && box.Open && !BoxShows(box, shown_)) return;
  shown_ = text_;
  // A click on the box counts only while it still shows the notice: a message that replaced it
  // keeps the box's click callback.
  box.ShowTextCallback(
      text_, 0,
      [seen = seen_, text = text_] {
        if (NoticeBox && BoxShows(*NoticeBox, text)) *seen = true;
      },
      false, false);  // until the player clicks it
}
