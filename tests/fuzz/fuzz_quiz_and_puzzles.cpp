// The irrigation and connect-the-paths games' messages (72/24..30, 72/51..56) and the quiz's
// (75/1..9): the input's first byte picks the message, its second the phase or quiz state the
// window is put in and whether a level or stage is dealt first; the rest is the payload after the
// sub-code. Clicks and turns follow, so the fields the payload dealt are played on.
// ctest runs: 4000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_Question.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
  const uint8_t pick = data[0], phase = data[1];
  if (pick % 4 == 3) {
    TCL_Question q(nullptr);
    TCL_PantologyHitParade top;
    q.State = uint8_t(phase % 9);
    const std::string p = std::string(1, char(1 + pick / 4 % 9)) + body;
    switch (pick / 4 % 9) {
      case 0: q.ShowQuestion(p); break;
      case 1: q.StartCountdown(p); break;
      case 2: q.ShowOtherAnswer(p); break;
      case 3: q.ShowResult(p); break;
      case 4: q.SetScore(p); break;
      case 5: top.SetRanking(p); break;
      case 6: q.EndEvent(p); break;
      case 7: q.WaitNextQuestion(); break;
      default: q.ResetToSample(); break;
    }
    q.ChooseAnswer(phase % 6);
    q.Step();
    top.StepReveal();
  } else if (pick % 2 == 0) {
    TSM_Farmer w;
    if (phase & 0x80) w.RevLevels(std::string(1, '\x18') + body);
    w.SetPhase(phase % 5);
    w.InputLocked = phase & 8;
    const std::string p = std::string(1, char(24 + pick / 2 % 7)) + body;
    switch (pick / 2 % 7) {
      case 0: w.RevLevels(p); break;
      case 1: w.RevLevel(p); break;
      case 2: w.RevStart(); break;
      case 3: w.RevPlace(); break;
      case 4: w.RevLevelEnd(p); break;
      case 5: w.RevTop10(p); break;
      default: w.RevResult(p); break;
    }
    for (size_t i = 0; i < body.size() && i < 16; ++i) {
      w.ClickedCell = uint8_t(body[i]) % 70;
      w.RevPlace();
    }
    w.AllWet();
  } else {
    TMS_Circuit w;
    if (phase & 0x80) w.RevStage(std::string(1, '\x33') + body);
    w.Playing = phase & 8;
    const std::string p = std::string(1, char(51 + pick / 2 % 6)) + body;
    switch (pick / 2 % 6) {
      case 0: w.RevStage(p); break;
      case 1: w.RevStart(); break;
      case 2: w.RevStageEnd(p); break;
      case 3: w.RevTop10(p); break;
      case 4: w.RevBoardReset(); break;
      default: w.RevResult(p); break;
    }
    for (size_t i = 0; i < body.size() && i < 16; ++i) {
      if (i % 2)
        w.TurnLeft(uint8_t(body[i]) % 90);
      else
        w.TurnRight(uint8_t(body[i]) % 90);
    }
  }
  return 0;
}
