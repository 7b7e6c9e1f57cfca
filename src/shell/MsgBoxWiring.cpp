#include "shell/MsgBoxWiring.h"

#include "characters/Player.h"
#include "net/ReplySeams.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/ScreenshotHooks.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

// The box, once the loading thread has built it and handed it over.
TSe_TalkMsgFormPlus* Ready(const std::unique_ptr<TSe_TalkMsgFormPlus>& box) {
  if (LoadingActive.load(std::memory_order_acquire)) return nullptr;
  return box.get();
}

}  // namespace

void WireMessageBoxes() {
  MsgBoxHooks.InCutScene = [] { return FCtrl && (FCtrl->MovieState == 1 || FCtrl->MovieState == 3); };
  MsgBoxHooks.LocalPlayerInFight = [] { return Player && Player->InFight != 0; };
  WidgetHooks.ShowShortMessage = [](const std::string& text, int ms) {
    if (TSe_TalkMsgFormPlus* box = Ready(NoticeBox)) box->ShowText(text, ms, false, false);
  };
  // The server's notices (login replies, table updates) show in the same box.
  reply_seams::MessageBox.ShowText = [](const std::string& text, uint32_t ms) {
    if (TSe_TalkMsgFormPlus* box = Ready(NoticeBox))
      box->ShowText(text, static_cast<int32_t>(ms), false, false);
  };
  ScreenshotHooks.ShowText = reply_seams::MessageBox.ShowText;
}
