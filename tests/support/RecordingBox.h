#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_TalkMsgFormPlus.h"

namespace testsupport {

// The message box, remembering what it was asked to show instead of showing it.
class RecordingBox : public TSe_TalkMsgFormPlus {
 public:
  void ShowText(const std::string& Text, int32_t DurationMs, bool, bool) override {
    shown.push_back(Text);
    durations.push_back(DurationMs);
  }
  std::vector<std::string> shown;
  std::vector<int32_t> durations;
};

}  // namespace testsupport
