// The daily quiz: the question in the confirmation box with the quiz host as its speaker, the
// answer, and the verdict.
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace qs = quest_seams;

namespace {

constexpr int32_t kQuizHost = 25018;
constexpr uint8_t kPlainChannel = 10;
constexpr uint32_t kYellow = 0xFFFF;

// The quiz host speaks on the left, in portrait mode.
void SetQuizHost() {
  if (!DialogBox) return;
  TSpeaker host;
  host.Id = kQuizHost;
  host.Kind = 3;
  host.NpcPicture = kQuizHost;
  DialogBox->SetSpeaker(&host, false, true);
}

}  // namespace

// Byte 2 holds the length of the question, which starts at byte 3; whatever follows is the text of
// the choices. With length 20 the question fills bytes 3 to 22 and the choices begin at 23.
void TPlayer::RevQuizQuestion(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  QuizOpen = 1;
  const uint8_t length = p.U8(2);
  if (p.Short("16/32") || length == 0) return;
  // The length must be checked before the split, since substr throws when its start lies past the
  // end.
  if (!p.Has(3, length)) {
    Memo1.Add("16/32: question of " + std::to_string(length) + " bytes past the end");
    return;
  }
  const std::string_view rest = p.From(3);
  QuizQuestion[0] = std::string(rest.substr(0, length));
  QuizQuestion[1] = std::string(rest.substr(length));
  if (!DialogBox) return;
  SetQuizHost();
  DialogBox->ShowChoiceEx(QuizQuestion[0], QuizQuestion[1], qs::ActionHooks.QuizSelect,
                          qs::ActionHooks.QuizClose, false, false);
}

void TPlayer::RevQuizVerdict(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const bool right = p.U8(2) == 1;
  // The experience is read only for a right answer, so a wrong verdict that ends after byte 2 does
  // not count as short.
  const int32_t experience = right ? p.I32(3) : 0;
  if (p.Short("16/33")) return;
  SetQuizHost();
  if (!right) {
    // The callback holds a plain pointer to this player, who must still exist when the box calls
    // it. It puts the question again.
    if (DialogBox)
      DialogBox->ShowTextCallback(
          B5("......不對了，再好好想想吧，考慮好再回答哦﹗"), 0, [this] { AskQuizAgain(); }, false, false);
    return;
  }
  if (DialogBox)
    DialogBox->ShowTextCallback(
        B5("不錯嘛，回答正確，聰明程度差一點就趕上我了，不過明天來挑戰不會讓你輕鬆過關的﹗"), 0,
        [this] { QuizSolved(); }, false, false);
  cs::Call(cs::WorldPlayerHooks.AddChatLine, 0, rtl::Format(B5("恭喜您挑戰成功！獲得經驗值 %d"), experience),
           kPlainChannel);
  if (MsgFlash) MsgFlash->AddMessage(rtl::Format(B5("獲得經驗值 %d"), experience), 24, kYellow, 0);
}

void TPlayer::QuizAnswer(int32_t Index) {
  // The box counts choices from 0 and QuizChoice from 1, so Index 2 is stored as 3. It is stored
  // before message 16/49 is sent, because the call itself carries no answer.
  QuizChoice = static_cast<uint8_t>(Index + 1);
  cs::Call(cs::WorldHooks.SendMessage, uint8_t{16}, uint8_t{49});
}

// Clears the open flag before 16/50 reports the closing.
void TPlayer::QuizClosed() {
  QuizOpen = 0;
  cs::Call(cs::WorldHooks.SendMessage, uint8_t{16}, uint8_t{50});
}
