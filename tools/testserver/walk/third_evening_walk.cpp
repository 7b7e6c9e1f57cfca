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
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/SM_Puzzle.h"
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
                         {{"pass", &ThirdEveningWalk::Pass}, {"food", &ThirdEveningWalk::Food}});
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

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(
      argc, argv, "third_evening_walk", true,
      [](walk::FullServerRun& run) { return ThirdEveningWalk(run.driver, run.log).Run(run.args.caseName); });
}
