#include "social/TalkMsgForm.h"

TTalkMsgForm::TTalkMsgForm() {
  Name = "TTalkMsgForm";
  Visible = false;
}

void TTalkMsgForm::AddChatLine(int32_t Speaker, const std::string& Text, int Channel) {
  if (Log.size() >= kMaxLines) Log.pop_front();
  Log.push_back({Speaker, Text, Channel});
}
