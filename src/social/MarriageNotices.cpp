/*
 * Converts UTF-8 literals to Big5 for the notices and message boxes, and passes quietly over a
 * missing flash window, event hook or player, so callers need no checks of their own.
 */
#include "social/MarriageNotices.h"

#include "characters/Player.h"
#include "net/EventReplySeams.h"
#include "runtime/Big5Text.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/ItemHooks.h"

namespace marriage {

void Notice(const char* Utf8) {
  NoticeText(B5(Utf8));
}

void NoticeText(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0, 0xFFFFFF);
}

void Box(const char* Utf8, int Ms) {
  ShowNotice(B5(Utf8), Ms);
}

void StepDone(bool WasShown) {
  if (WasShown && event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}

int64_t Money() {
  return Player ? Player->Gold : 0;
}

}  // namespace marriage
