// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "puzzler" (1005) through the test server peer, which answers as tools/testserver
// does (PuzzleSteps). Stage 1 of the sliding puzzle arrives (72/11) and starts (72/18); one click on
// the tile beside the empty position sends 72/6 and solves the board, "Perfect" shows at once and
// the server's stage end (72/12) and result (72/15) put the award line in the chat log (first
// shot). Then the server leaves the puzzle's scene (80/4), starts the food-matching game (74/1 code
// 2) and sets up its round (76/1): the window opens in free mode; case 1 is picked and food A poured
// in (76/2 with action 1), and the server's state shows two of A in case 1 (second shot). Meant to
// run under Xvfb (see puzzles.sh); exits with 1 when any of that does not happen.
// Usage: puzzles_screenshot <sample folder> <puzzle.png> <foodmatch.png>
#include <iostream>
#include <string>
#include <vector>

#include "PuzzleSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SM_Puzzle.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

bool ChatHolds(const std::string& Text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Text) != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: puzzles_screenshot <sample folder> <puzzle.png> <foodmatch.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "puzzles_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::PuzzleAnswer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  platform::Platform& client = *platform;
  ok &= screens::EnterWorldThroughPeer(form, client, peer, testserver::Puzzler().Id, kMap, kX, kY);
  if (!SM_Puzzle || !LH_BadoMash || !SM_GameManage) {
    std::cout << "the puzzle windows were not built\n";
    return screens::FinishPeerShot(form, false, x.Grab(kW, kH), argv[2]);
  }
  TSM_Puzzle& puzzle = *SM_Puzzle;
  for (const std::string& m : testserver::PuzzleEntryMessages()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] { return puzzle.Visible && puzzle.Round == 1 && puzzle.Phase == 2; }),
                       "72/11 shows stage 1 and 72/18 starts it");
  ok &= screens::Check(puzzle.Size == 3 && puzzle.EmptyPos == 8 && puzzle.PictureNo == 1,
                       "a 3 x 3 board, the empty tile at position 8, picture slot 1");
  screens::RunTicks(form, client, 1200);  // "START" has gone
  screens::ClickOn(form, client, *puzzle.Tiles[9]);
  ok &= screens::Check(screens::RunTicks(form, client, 300, [] { return SM_Puzzle->BigText == 6; }),
                       "one click solves the board and shows Perfect at once");
  ok &= screens::Check(screens::Sent(peer, std::string("\x48\x06\x09", 3)), "the move 72/6 names position 9");
  const std::string award = B5("獲得經驗值 5000 ,獲得武點 30");
  ok &= screens::Check(screens::RunTicks(form, client, 600, [&] { return ChatHolds(award) && puzzle.Phase == 5; }),
                       "72/12 ends the last stage and 72/15 adds the award line and starts the closing count");
  ok &= screens::Check(puzzle.Score == 120 && !puzzle.Active, "the score reads 120 and the board is closed");
  // "Perfect" stands for a second after the click: the shot is taken within it.
  const std::vector<uint16_t> solved = x.Grab(kW, kH);
  ok &= screens::Check(puzzle.BigText == 6, "Perfect still shows when the shot is taken");
  ok &= screens::Save(argv[2], solved, kW, kH);

  // The server moves the player out and starts the food-matching game.
  for (const std::string& m : testserver::FoodGameOpening()) peer.SendFrame(m);
  TLH_BadoMash& food = *LH_BadoMash;
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return !puzzle.Visible && food.Visible && food.StartButton->Visible &&
                                                  food.GamePhase == 2 && SM_GameManage->CurrentGame == 2;
                                         }),
                       "80/4 hides the puzzle; 74/1 opens the food window in free mode and 76/1 sets the round");
  screens::ClickOn(form, client, *food.Cases[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 500, [&] { return food.SelectedCase == 1; }),
                       "a click picks case 1");
  screens::ClickOn(form, client, *food.Foods[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] { return food.CaseFood[1] == 1 && food.CaseAmount[1] == 2; }),
                       "food A fills case 1 (76/2) and the server's state shows two of A");
  ok &= screens::Check(screens::Sent(peer, std::string("\x4C\x02\x01\x01\x01", 5)),
                       "the request 76/2 carries action 1, case 1, food A");
  screens::MouseAway(form, client);
  const std::vector<uint16_t> shot = x.Grab(kW, kH);
  return screens::FinishPeerShot(form, ok, shot, argv[3]);
}
