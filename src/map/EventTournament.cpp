// The tournament replies of 20/42: experience gained, sign-up and withdrawal answers.
#include "map/EventManage.h"
#include "net/EventReplySeams.h"
#include "runtime/Big5Text.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kReplyMs = 2000;

const char* SignUpText(uint8_t code) {
  switch (code) {
    case 0:
      return "報名成功";
    case 1:
      return "隊伍中有人重複報名Orvisk大賽,報名失敗";
    case 2:
      return "人數不足,請五人組隊後再前來辦理";
    case 5:
      return "伺服器忙碌中,請稍後再試";
    default:
      return "報名失敗";
  }
}

const char* WithdrawalText(uint8_t code) {
  switch (code) {
    case 0:
      return "取消成功";
    case 1:
      return "隊伍中有人沒報名過Orvisk大賽,取消報名失敗";
    case 2:
      return "人數不足,請五人組隊後再前來辦理";
    case 3:
      return "與之前報名的成員不同，無法取消";
    case 4:
      return "伺服器忙碌中,請稍後再試";
    default:
      return "取消失敗";
  }
}

}  // namespace

void TEventManage::ShowTournamentReply(std::string_view Payload) {
  // From the sub-code on: kind, then an i32 whose first byte is also the reply code.
  if (Payload.size() < 3) return;
  const auto kind = static_cast<uint8_t>(Payload[1]);
  const auto code = static_cast<uint8_t>(Payload[2]);
  if (kind == 1) {
    if (Payload.size() < 6) return;
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= int32_t(uint8_t(Payload[size_t(2 + i)])) << (8 * i);
    const std::string text = B5("經驗值上升") + std::to_string(value) + B5("點");
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0x000000, 0xFFFFFF);
    // The chat log takes it as a fight line, only while it shows them.
    if (event_seams::Feedback.ChatShowsWar && event_seams::Feedback.ChatShowsWar() && event_seams::Feedback.AddChatLine)
      event_seams::Feedback.AddChatLine(0, text, 15);
    return;
  }
  if (kind != 2 && kind != 3) return;
  const std::string text = B5(kind == 2 ? SignUpText(code) : WithdrawalText(code));
  if (NoticeBox) NoticeBox->ShowText(text, kReplyMs, false, false);
}
