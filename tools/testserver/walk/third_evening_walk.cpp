// A player's third evening against the whole test server, through the real client window, one case
// a run:
//
//   third_evening_walk <sample program folder> <case> [screens folder]
//
//   pass  lucky (level 40) clicks the status panel's pass button: it asks for the pass (95/4 with
//         1), the server answers with the pass alone and the window opens on page 1 with its
//         showcase, and stays open; nothing of the world entry comes again
//   food  puzzler solves the sliding puzzle; in the food game that follows he picks case 1, puts
//         two A in and feeds monster 1, then one B and one C to monster 2: the round ends PERFECT
//         with its score, and after the pause the server starts round 2
//   leave   scholar answers the quiz, leaves the irrigation field and, in the connect-the-paths game
//           that follows, clicks 離開 and confirms: the leave request (72/18) is answered and the
//           window goes
//   solved  the same game, solved by turning its one upright straight: PERFECT and the award line,
//           and the window goes when the server closes the game 3 s later
//   poke    lucky opens the poke board from the money menu; the rules that open with it close on
//           their 開始, and a poke on hole 13 opens it and costs a lucky finger
//   chess   chessman draws and wins at the chess table; Esc, pressed again and again, leaves the
//           result window up, whose summary and end button still lead away from the table
//
// With a screens folder (under Xvfb) the screens are grabbed into third-evening-<case>.png there.
// Exits 0 when every step of the case held.
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "FullServer.h"
#include "PassSteps.h"
#include "PuzzleSteps.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/Player.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/SM_GameListForm.h"
#include "hud/Se_MainStatus.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/CL_Question.h"
#include "minigames/JD_Poke.h"
#include "minigames/JD_PokeWindows.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/MS_Circuit.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/RE_ZMChessPlayer.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_Puzzle.h"
#include "minigames/SportManage.h"
#include "missions/PassDocUI.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "social/LH_MailManage.h"
#include "social/SysMsgForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr char kPassword[] = "KV9";

// Lines of the system log holding Text.
size_t SystemLinesWith(const std::string& Text) {
  size_t n = 0;
  if (SysMsgForm)
    for (const auto& m : SysMsgForm->Messages()) n += m.Text.find(Text) != std::string::npos;
  return n;
}

size_t Mails() {
  return LH_MailManage ? LH_MailManage->Box(0).size() : 0;
}

class ThirdEveningWalk {
 public:
  ThirdEveningWalk(walk::WalkDriver& driver, walk::ServerLog& log) : d_(driver), log_(log) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name,
                         {{"pass", &ThirdEveningWalk::Pass},
                          {"food", &ThirdEveningWalk::Food},
                          {"leave", &ThirdEveningWalk::CircuitLeft},
                          {"solved", &ThirdEveningWalk::CircuitSolved},
                          {"poke", &ThirdEveningWalk::Poke},
                          {"chess", &ThirdEveningWalk::ChessEsc}});
  }

 private:
  int Enter(const char* Account) {
    return walk::EnterPastEntryNotes(d_, log_, Account, kPassword, "5F 04 00");
  }

  int Pass() {
    if (int failed = Enter("lucky")) return failed;
    const std::string welcome = "Welcome to the test server";
    if (!d_.Until("the entry's welcome line, mails and pass state arrive", [&] {
          return SystemLinesWith(welcome) == 1 && Mails() == 2 && PassId == testserver::kPassId;
        }))
      return 1;
    if (!MainStatus || !MainStatus->Buttons[14]->Visible)
      return d_.Fail("the status panel shows no pass button");
    d_.Click(*MainStatus->Buttons[14]);
    if (!d_.Until("the pass button asks for the pass (95/4 with 1)",
                  [this] { return !log_.Starting("5F 04 01").empty(); }) ||
        !d_.Until("the answer opens the pass window with its showcase",
                  [] { return PassDocUI && PassDocUI->Visible && PassDocUI->View.Shown; }))
      return 1;
    // Long enough for every answer of a replayed world entry to have come and been handled.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) d_.Frames(1);
    if (!PassDocUI->Visible) return d_.Fail("the pass window closed again by itself");
    if (PassDocUI->Page != 1 || PassDocUI->View.Kind == 0)
      return d_.Fail("the pass window is not on page 1 with a showcase of the sample folder");
    if (SystemLinesWith(welcome) != 1 || Mails() != 2)
      return d_.Fail("the pass button brought the world entry's welcome and mails again");
    if (log_.Starting("5F 04").size() != 2) return d_.Fail("the client asked for the pass more than once");
    d_.MoveTo(ScreenWidth - 5, ScreenHeight - 5);
    d_.Frames(20);
    d_.Screen("third-evening-pass");
    std::cout << "third evening: the pass window stays open with showcase kind " << int(PassDocUI->View.Kind)
              << "\n";
    return 0;
  }

  // Clicks Button and waits until the server's answer makes Done hold.
  bool Play(TSe_GrBasic& Button, const char* What, const std::function<bool()>& Done) {
    d_.Click(Button);
    return d_.Until(What, Done);
  }

  int Food() {
    if (int failed = Enter("puzzler")) return failed;
    if (!d_.Until("the sliding puzzle's stage starts and its START sign goes", [] {
          return SM_Puzzle && SM_Puzzle->Visible && SM_Puzzle->Phase == 2 && SM_Puzzle->BigText == 0;
        }))
      return 1;
    d_.Click(*SM_Puzzle->Tiles[9]);
    if (!d_.Until("the solved puzzle gives way to the food game's round", [] {
          return LH_BadoMash && LH_BadoMash->Visible && LH_BadoMash->GamePhase == 2 && !SM_Puzzle->Visible;
        }))
      return 1;
    TLH_BadoMash& g = *LH_BadoMash;
    d_.Frames(20);
    const auto amount = [&g](uint8_t Food, uint8_t Amount) {
      return [&g, Food, Amount] { return g.CaseFood[1] == Food && g.CaseAmount[1] == Amount; };
    };
    if (!Play(*g.Cases[1], "a click picks case 1",
              [&g] { return g.SelectedCase == 1 && g.Foods[1]->Enabled; }) ||
        !Play(*g.Foods[1], "food A goes into case 1", amount(1, 1)) ||
        !Play(*g.Foods[1], "a second A joins it", amount(1, 2)) ||
        !Play(*g.Monsters[1], "monster 1 eats the two A and is fed",
              [&g] { return g.MonsterFed[1] && g.CaseAmount[1] == 0 && g.MonsterGiven[1][1] == 2; }) ||
        !Play(*g.Foods[2], "food B goes into the emptied case", amount(2, 1)) ||
        !Play(*g.Monsters[2], "monster 2 eats the B and waits for its C",
              [&g] { return !g.MonsterFed[2] && g.MonsterGiven[2][2] == 1 && g.CaseAmount[1] == 0; }) ||
        !Play(*g.Foods[3], "food C goes into the case", amount(3, 1)))
      return 1;
    if (g.GamePhase != 2) return d_.Fail("the round ended before every monster was fed");
    if (!Play(*g.Monsters[2], "the last meal ends the round PERFECT", [&g] {
          return g.GamePhase == 3 && g.MonsterFed[2] && g.BigText == "PERFECT" && g.Score == 70;
        }))
      return 1;
    for (const char* request : {"4C 02 01 01 01", "4C 02 02 01 01", "4C 02 04 01 01", "4C 02 01 01 02",
                                "4C 02 04 01 02", "4C 02 01 01 03"})
      if (!log_.Has(request)) return d_.Fail(std::string("the server never heard ") + request);
    // The rising notice of the perfect round clears the window's caption; PERFECT stays 3 s.
    d_.MoveTo(ScreenWidth - 5, ScreenHeight - 5);
    d_.Frames(60);
    d_.Screen("third-evening-food");
    if (!d_.Until("after the pause and the banner the server sets up round 2", [&g] {
          return g.RoundNo == 2 && g.GamePhase == 2 && g.CaseAmount[1] == 0 && !g.MonsterFed[1];
        }))
      return 1;
    std::cout << "third evening: the round ended PERFECT with " << g.Score << " and round 2 began\n";
    return 0;
  }

  // A button of Window at its place in the window, clicked in the middle of its 72 x 25.
  void ClickWindowButton(const TSe_GrBasic& Window, int32_t X, int32_t Y) {
    const TPoint at = Window.GetAbsolutePos();
    d_.ClickAt(at.X + X + 36, at.Y + Y + 12);
  }

  // The games ask in the dialog box.
  bool ConfirmBox(const char* What) {
    if (!d_.Until(What, [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton->Visible; }))
      return false;
    d_.Click(*DialogBox->OkButton);
    return true;
  }

  // The scholar answers both questions right; the irrigation field that follows the quiz is left
  // with its leave button, and the connect-the-paths game opens and starts.
  int ReachCircuit() {
    if (int failed = Enter("scholar")) return failed;
    const auto open = [](const char* First) {
      return [First] {
        return CL_PantologyHumState && CL_PantologyHumState->Visible &&
               CL_PantologyHumState->Question->State == TCL_Question::kQuestionOpen &&
               CL_PantologyHumState->Question->Answers[0] == B5(First);
      };
    };
    for (const char* first : {"桃園", "諸葛亮"}) {
      if (!d_.Until("a question opens", open(first))) return 1;
      d_.Click(*CL_PantologyHumState->Question->AnswerButtons[0]);
      if (!d_.Until("the right answer is shown",
                    [] { return CL_PantologyHumState->Question->State == TCL_Question::kResultShown; }))
        return 1;
    }
    d_.Screen("third-evening-quiz");  // the second right answer, the top ten's rows flashing
    if (!d_.Until("the quiz gives way to the irrigation field",
                  [] { return SM_Farmer && SM_Farmer->Visible && SM_Farmer->Phase == 1; }))
      return 1;
    ClickWindowButton(*SM_Farmer, 232, 461);
    if (!ConfirmBox("leaving the field asks first")) return 1;
    if (!d_.Until("the connect-the-paths game opens and starts",
                  [] { return MS_Circuit && MS_Circuit->Visible && MS_Circuit->Playing; }))
      return 1;
    d_.Frames(20);
    return 0;
  }

  static bool CircuitGone() { return !MS_Circuit->Visible && Player && Player->ActivityType == 0; }

  int CircuitLeft() {
    if (int failed = ReachCircuit()) return failed;
    ClickWindowButton(*MS_Circuit, 500, 486);
    if (!ConfirmBox("離開 asks whether to give up the rewards")) return 1;
    if (!d_.Until("the leave request (72/18) is answered and the window goes", CircuitGone)) return 1;
    if (!log_.Has("48 12")) return d_.Fail("the server never heard 72/18");
    d_.Frames(30);
    d_.Screen("third-evening-leave");
    std::cout << "third evening: the connect-the-paths game was left\n";
    return 0;
  }

  int CircuitSolved() {
    if (int failed = ReachCircuit()) return failed;
    d_.Click(*MS_Circuit->CellButtons[testserver::kCircuitBreak]);
    if (!d_.Until("the turn solves the board: PERFECT", [] { return MS_Circuit->BigText == 6; })) return 1;
    if (!d_.Until("the server closes the game after its result", CircuitGone)) return 1;
    std::cout << "third evening: the solved connect-the-paths game closed\n";
    return 0;
  }

  int Poke() {
    if (int failed = Enter("lucky")) return failed;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Key(SDLK_g, SDL_SCANCODE_G, KMOD_LCTRL);
    if (!d_.Until("Ctrl+G opens the money menu", [] { return CY_MoneyMenu && CY_MoneyMenu->Visible; }))
      return 1;
    d_.Click(*CY_MoneyMenu->Buttons[TCY_MoneyMenu::kPokeHole]);
    if (!d_.Until("88/5 shows the board with ten fingers and its rules", [] {
          return JD_PokeForm && JD_PokeForm->Visible && JD_PokeForm->Fingers == 10 && JD_PokeHelp &&
                 JD_PokeHelp->Visible;
        }))
      return 1;
    if (CY_MoneyMenu->Visible) d_.Key(SDLK_g, SDL_SCANCODE_G, KMOD_LCTRL);
    d_.Frames(10);
    ClickWindowButton(*JD_PokeHelp, 120, 435);
    if (!d_.Until("the rules' 開始 closes them", [] { return !JD_PokeHelp->Visible; })) return 1;
    d_.Click(*JD_PokeForm->Holes[13]);
    if (!d_.Until("the poke opens hole 13 and costs a finger", [] {
          return JD_PokeForm->HoleState(1, 13) == TJD_PokeForm::kOpen && JD_PokeForm->Fingers == 9;
        }))
      return 1;
    d_.MoveTo(ScreenWidth - 5, ScreenHeight - 5);
    d_.Frames(20);
    d_.Screen("third-evening-poke");
    std::cout << "third evening: the poke board's rules closed and a poke cost a finger\n";
    return 0;
  }

  void ClickBoard(const TRE_SGBtn& B) {
    d_.HoverAt(B.X + B.Width / 2, B.Y + B.Height / 2);
    d_.ClickAt(B.X + B.Width / 2, B.Y + B.Height / 2);
  }

  int ChessEsc() {
    if (int failed = Enter("chessman")) return failed;
    if (int failed = walk::CloseNotice(d_)) return failed;
    if (int failed = walk::OpenMiniGameList(d_)) return failed;
    d_.Click(*SM_GameListForm->Tiles[2]);
    if (!d_.Until("the chess tile lists the tables",
                  [] { return MS_ZMChessManage && MS_ZMChessManage->Visible; }))
      return 1;
    d_.Click(*MS_ZMChessManage->EnterButtons[1]);
    if (!d_.Until("room 1 seats the chessman and deals",
                  [] { return RE_ZMChessMain && RE_ZMChessMain->Phase == TRE_ZMChessMain::kPlaying; }))
      return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    const auto offered = [](int Action) {
      return
          [Action] { return RE_ZMChessMain->Me->ActionState[size_t(Action)] == TRE_ZMChessPlayer::kOffered; };
    };
    if (!d_.Until("the draw is offered", offered(3))) return 1;
    ClickBoard(RE_ZMChessBackGrd->ActionButton[3]);
    if (!d_.Until("the drawn piece completes the hand: the win is offered", offered(2))) return 1;
    ClickBoard(RE_ZMChessBackGrd->ActionButton[2]);
    if (!d_.Until("the game ends and the result window opens", [] { return RE_ZMChessResult->Visible; }))
      return 1;
    for (int press = 0; press < 3; ++press) {
      d_.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      d_.Frames(5);
    }
    if (!RE_ZMChessResult->Visible) return d_.Fail("Esc closed the result window, the table's way out");
    d_.Screen("third-evening-chess");
    d_.Click(*RE_ZMChessResult->SummaryButton);
    if (!d_.Until("the summary shows its end button", [] { return RE_ZMChessResult->EndButton->Visible; }))
      return 1;
    d_.Click(*RE_ZMChessResult->EndButton);
    if (!d_.Until("the end button leaves the table (57/1, answered by 57/2)",
                  [] { return SportManage && SportManage->Kind == TSportManage::kNone && !RE_ZMChessMain; }))
      return 1;
    std::cout << "third evening: the chess table was left after Esc\n";
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(
      argc, argv, "third_evening_walk", true,
      [](walk::FullServerRun& run) { return ThirdEveningWalk(run.driver, run.log).Run(run.args.caseName); });
}
