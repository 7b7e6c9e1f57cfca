/*
 * Passes messages from the skill windows to the shared notice, message box and dialog widgets; the
 * UTF-8 variants convert and forward to the Big5 ones, and a message is dropped silently while its
 * widget does not exist.
 */
#include "skills/SkillTalk.h"

#include <utility>

#include "runtime/Big5Text.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace skill_talk {

void Notice(const char* Utf8) {
  NoticeB5(B5(Utf8));
}

void NoticeB5(const std::string& Big5) {
  if (MsgFlash) MsgFlash->AddMessage(Big5, 16, 0xFFFFFF, 0);
}

void Box(const char* Utf8, uint32_t Ms) {
  BoxB5(B5(Utf8), Ms);
}

void BoxB5(const std::string& Big5, uint32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(Big5, static_cast<int32_t>(Ms), false, false);
}

void Confirm(const std::string& Big5, std::function<void()> Ok, std::function<void()> Cancel) {
  if (DialogBox) DialogBox->ShowConfirm(Big5, false, std::move(Ok), std::move(Cancel), true);
}

}  // namespace skill_talk
