#include "shell/ChatLogWiring.h"

#include <memory>
#include <string>

#include "characters/WorldPlayerSeams.h"
#include "net/EventReplySeams.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"
#include "social/TalkMsgForm.h"
#include "widgets/WidgetHooks.h"

TSe_Component* BuildTalkMsgForm(TForm1&) {
  if (!TalkMsgForm) TalkMsgForm = std::make_unique<TTalkMsgForm>();
  event_seams::Feedback.AddChatLine = [](int32_t speaker, const std::string& text, int channel) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(speaker, text, channel);
  };
  character_seams::WorldPlayerHooks.AddChatLine = [](int32_t speaker, const std::string& text,
                                                     uint8_t channel) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(speaker, text, channel);
  };
  WidgetHooks.IsChatLogWindow = [](const TSe_GrBasic* element) {
    return TalkMsgForm && element == TalkMsgForm.get();
  };
  MainInputHooks.ClearChatLog = [] {
    if (TalkMsgForm) TalkMsgForm->ClearLog();
  };
  HandleResetStep(TResetStep::ClearChatLog, "TTalkMsgForm", [] {
    if (TalkMsgForm) TalkMsgForm->ClearLog();
  });
  return TalkMsgForm.get();
}

void FreeTalkMsgForm() {
  event_seams::Feedback.AddChatLine = nullptr;
  character_seams::WorldPlayerHooks.AddChatLine = nullptr;
  MainInputHooks.ClearChatLog = nullptr;
  WidgetHooks.IsChatLogWindow = nullptr;
  TalkMsgForm.reset();
}
