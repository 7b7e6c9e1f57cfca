#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Clock.h"

// The inn answer window. Until the window itself is built, its rest sequence is only its length:
// seven seconds after the rest begins, the receive pause it holds is released.
class TINNAnsForm {
 public:
  static constexpr uint32_t kRestMs = 7000;

  bool AnswerPending = false;
  uint8_t RestState = 0;
  uint8_t Resting = 0;
  uint32_t RestStart = 0;
  // Clears the receive pause of the rest.
  std::function<void()> ReleasePause;

  void BeginRest() {
    RestState = 1;
    Resting = 1;
    RestStart = platform::GetTickCount();
    AnswerPending = true;
  }
  void EndRest() {
    const bool wasResting = Resting != 0;
    RestState = 0;
    Resting = 0;
    AnswerPending = false;
    if (wasResting && ReleasePause) ReleasePause();
  }
  // Per tick while an answer is pending.
  void ProcessAnswer() {
    if (Resting != 0 && platform::GetTickCount() - RestStart >= kRestMs) EndRest();
  }
};

inline std::unique_ptr<TINNAnsForm> INNAnsForm;
