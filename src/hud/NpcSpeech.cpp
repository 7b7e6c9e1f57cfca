#include "hud/NpcSpeech.h"

#include <cstdint>

#include "map/NpcSpeechLines.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kShownMs = 3000;
// Below the status panel, clear of the buttons down the left edge: 18-px lines of at most 50 bytes.
constexpr int32_t kTop = 150, kLeft = 40, kLineHeight = 18, kWidth = 50;

std::string name_, text_;
uint32_t shownAt_ = 0;

}  // namespace

void ShowNpcSpeechLine(const std::string& Name, const std::string& Text) {
  name_ = Name;
  text_ = Text;
  shownAt_ = platform::GetTickCount();
  NpcSpeechActive = true;
}

void ShowNpcSpeechTick() {
  if (!NpcSpeechActive) return;
  if (platform::GetTickCount() - shownAt_ >= kShownMs) {
    NpcSpeechActive = false;
    return;
  }
  DrawNpcSpeech(name_, text_, kTop, kLeft, kLineHeight, kWidth);
}
