// The timed puzzle events' messages: the input's first byte picks a window and a message of
// families 72 (cube, sliding and rotating puzzles), 74 and 76, its second the phase the window is
// put in first; the rest is the payload after the sub-code. Moves, turns and clicks follow, so the
// boards the payload dealt are played on.
// ctest runs: 4000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "minigames/LH_BadoMash.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SM_MagicTrain.h"
#include "minigames/SM_Puzzle.h"

namespace {

void Play(TSM_PuzzleBase& w, uint8_t Sub, const std::string& Body, uint8_t Pick) {
  const std::string p = std::string(1, char(Sub)) + Body;
  switch (Pick % 9) {
    case 0: w.RevRound(p); break;
    case 1: w.RevRoundEnd(p); break;
    case 2: w.RevTop10(p); break;
    case 3: w.RevResult(p); break;
    case 4: w.RevBoardReset(); break;
    case 5: w.RevBonusPicture(p); break;
    case 6: w.RevStart(); break;
    case 7: w.RevBonusPrize(p); break;
    default: w.ResetClick(); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
  const uint8_t pick = data[0], phase = data[1];
  SM_GameManage = std::make_unique<TSM_GameManage>();
  SM_MagicTrain = std::make_unique<TSM_MagicTrain>();
  LH_BadoMash = std::make_unique<TLH_BadoMash>();
  switch (pick % 5) {
    case 0: {  // the cube
      TSM_MagicTrain& w = *SM_MagicTrain;
      w.Phase = uint8_t(phase % 4);
      w.Playing = phase & 4;
      w.Mode = phase & 8 ? 3 : 0;
      const std::string p = std::string(1, char(2 + pick / 5 % 7)) + body;
      switch (pick / 5 % 7) {
        case 0: w.RevMove(p); break;
        case 1: w.RevScore(p); break;
        case 2: w.RevEventMode(); break;
        case 3: w.RevRound(p); break;
        case 4: w.RevTop10(p); break;
        case 5: w.RevResult(p); break;
        default: w.RevStart(); break;
      }
      for (size_t i = 0; i < body.size() && i < 8; ++i) w.Arrow(uint8_t(body[i] % 5), uint8_t(body[i]) / 5 % 4);
      w.IsFrontSolved();
      break;
    }
    case 1:
    case 2: {  // the sliding and the rotating puzzle, dealt first when the phase byte says so
      std::unique_ptr<TSM_PuzzleBase> w;
      if (pick % 5 == 1)
        w = std::make_unique<TSM_Puzzle>();
      else
        w = std::make_unique<TSM_RotatePuzzle>();
      if (phase & 0x80) w->RevRound(std::string{11, char(2 + phase % 4), char(1 + phase / 4 % 10)} + body);
      w->SetPhase(phase % 8);
      w->Active = phase & 8;
      Play(*w, 11, body, pick / 5);
      for (size_t i = 0; i < body.size() && i < 8; ++i) {
        if (auto* s = dynamic_cast<TSM_Puzzle*>(w.get())) {
          s->TileClick(uint8_t(body[i]) % 27);
        } else if (auto* r = dynamic_cast<TSM_RotatePuzzle*>(w.get())) {
          r->Hub = uint8_t(body[i]) % 18;
          r->Turn(r->Hub, uint8_t(1 + i % 2));
        }
      }
      w->RevBoardReset();
      break;
    }
    case 3: {  // family 74
      if (pick & 8)
        SM_GameManage->StartGame(std::string(1, '\x01') + body);
      else
        SM_GameManage->EndGame();
      break;
    }
    default: {  // the food-matching game
      TLH_BadoMash& w = *LH_BadoMash;
      w.GamePhase = uint8_t(phase % 4);
      w.SelectedCase = uint8_t(phase / 4 % 4);
      const std::string p = std::string(1, char(1 + pick / 5 % 8)) + body;
      switch (pick / 5 % 7) {
        case 0: w.RevRoundSetup(p); break;
        case 1: w.RevState(p); break;
        case 2: w.RevRoundEnd(p); break;
        case 3: w.RevRoundStart(p); break;
        case 4: w.RevTop10(p); break;
        case 5: w.RevResult(p); break;
        default: w.RevPerfect(); break;
      }
      for (size_t i = 0; i < body.size() && i < 8; ++i) {
        const int32_t n = uint8_t(body[i]) % 5;
        if (i % 3 == 0) w.CaseClick(n);
        if (i % 3 == 1) w.FoodClick(n);
        if (i % 3 == 2) w.MonsterClick(n);
      }
      int32_t width = 0;
      w.StatusText(width);
      w.Top10->NextPage();
      w.Top10->NextPage();
      break;
    }
  }
  LH_BadoMash.reset();
  SM_MagicTrain.reset();
  SM_GameManage.reset();
  return 0;
}
