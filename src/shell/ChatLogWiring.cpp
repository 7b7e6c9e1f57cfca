#include "shell/ChatLogWiring.h"

#include <memory>
#include <string>

#include "net/EventReplySeams.h"
#include "social/TalkMsgForm.h"

TSe_Component* BuildTalkMsgForm(TForm1&) {
  if (!TalkMsgForm) TalkMsgForm = std::make_unique<TTalkMsgForm>();
  event_seams::Feedback.AddChatLine = [](int32_t speaker, const std::string& text, int channel) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(speaker, text, channel);
  };
  return TalkMsgForm.get();
}

void FreeTalkMsgForm() {
  event_seams::Feedback.AddChatLine = nullptr;
  TalkMsgForm.reset();
}
