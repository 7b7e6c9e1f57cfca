#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

// The chat log window. For now it only keeps the lines the messages and windows add (the last
// kMaxLines, with speaker and channel); its layout, display modes and drawing come with the chat
// subsystem.
class TTalkMsgForm : public TSe_Form {
 public:
  static constexpr size_t kMaxLines = 200;

  struct TChatLine {
    int32_t Speaker = 0;
    std::string Text;
    int Channel = 0;
  };

  TTalkMsgForm();

  void AddChatLine(int32_t Speaker, const std::string& Text, int Channel);
  void ClearLog() { Log.clear(); }

  std::deque<TChatLine> Log;
};

inline std::unique_ptr<TTalkMsgForm> TalkMsgForm;
