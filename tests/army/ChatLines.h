#pragma once
// Chat-log lines without the channel label the log puts in front ("(團): "), so that a test
// compares the text a handler wrote; the channel is checked on its own.
#include <string>

#include "social/TalkMsgForm.h"

namespace army_test {

inline std::string Unlabelled(const std::string& Text) {
  if (Text.empty() || Text[0] != '(') return Text;
  const size_t end = Text.find("): ");
  return end == std::string::npos ? Text : Text.substr(end + 3);
}

// The last chat line's text, "" without one.
inline std::string Last() {
  if (!TalkMsgForm || TalkMsgForm->Messages().empty()) return "";
  return Unlabelled(TalkMsgForm->Messages().back().Text);
}

}  // namespace army_test
