// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "puzzler" (1005) through the test server peer, which answers as tools/testserver
// does (PuzzleSteps). Stage 1 of the sliding puzzle arrives (72/11) and starts (72/18); one click on
// the tile beside the empty position sends 72/6 and solves the board, "Perfect" shows at once and
// the server's stage end (72/12) and result (72/15) put the award line in the chat log (first
// shot). Then the server leaves the puzzle's scene (80/4), starts the food-matching game (74/1 code
// 2) and sets up its round (76/4, 76/1): the window opens in free mode; case 1 is picked and food A
// put in twice (76/2 with action 1, then 2), and the server's state shows two of A in case 1
// (second shot). Meant to
// run under Xvfb (see puzzles.sh); exits with 1 when any of that does not happen.
// Last the food window is closed (74/2, 80/2) and the irrigation game opens (72/24, 72/25,
// 72/26): two clicks ask for cells 10 and 11 (72/11) and the server lays a T open to the right
// under the gate and a straight beside it (72/27): both are wet (third shot). After it the magic
// cube opens on the server's round (72/5) and start (72/8), and a row arrow sends its move (72/2).
// Usage: puzzles_screenshot <sample folder> <puzzle.png> <foodmatch.png> <irrigation.png>
#include <iostream>
#include <string>
#include <vector>

#include "PuzzleSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SM_MagicTrain.h"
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
  if (argc < 5) {
    std::cerr << "usage: puzzles_screenshot <sample folder> <puzzle.png> <foodmatch.png> <irrigation.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "puzzles_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::FoodGame game(testserver::Puzzler().Name);
  peer.SetOnPayload([&game](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::PuzzleAnswer(payload)) p.SendFrame(m);
    if (payload.size() >= 2 && uint8_t(payload[0]) == 76 && uint8_t(payload[1]) == 2)
      for (const std::string& m : game.Act(payload)) p.SendFrame(m);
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
  for (const std::string& m : testserver::FoodGameOpening(game)) peer.SendFrame(m);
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
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return food.CaseFood[1] == 1 && food.CaseAmount[1] == 1; }),
      "food A goes into case 1 (76/2) and the server's state shows one A");
  screens::ClickOn(form, client, *food.Foods[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return food.CaseAmount[1] == 2; }),
                       "a second click on A adds one more");
  ok &= screens::Check(screens::Sent(peer, std::string("\x4C\x02\x01\x01\x01", 5)) &&
                           screens::Sent(peer, std::string("\x4C\x02\x02\x01\x01", 5)),
                       "the requests 76/2 carry action 1 then 2, case 1, food A");
  screens::MouseAway(form, client);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);

  // The irrigation game.
  screens::ClickOn(form, client, *food.ExitButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return !food.Visible && screens::Sent(peer, 74, 2) &&
                                                  screens::Sent(peer, 80, 2);
                                         }),
                       "the close button hides the food window and leaves (74/2, 80/2)");
  if (!SM_Farmer) return screens::FinishPeerShot(form, false, x.Grab(kW, kH), argv[4]);
  TSM_Farmer& farm = *SM_Farmer;
  for (const std::string& m : testserver::IrrigationOpening()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] { return farm.Visible && farm.Phase == 1 && !farm.InputLocked; }),
                       "72/24, 72/25 and 72/26 open level 1 of the irrigation field and unlock it");
  ok &= screens::Check(farm.Grid[4] == 10 && farm.Labels[4] == 1, "the gate's pipe in cell 4 is wet");
  screens::ClickOn(form, client, *farm.CellButtons[10]);
  ok &= screens::Check(screens::RunTicks(form, client, 1500, [&] { return farm.Grid[10] == 4; }),
                       "a click on cell 10 (72/11) lays the T open to the right (72/27)");
  screens::ClickOn(form, client, *farm.CellButtons[11]);
  ok &= screens::Check(screens::RunTicks(form, client, 1500, [&] { return farm.Grid[11] == 11; }),
                       "a click on cell 11 lays the straight");
  ok &= screens::Check(screens::Sent(peer, std::string("\x48\x0B\x0A", 3)) &&
                           screens::Sent(peer, std::string("\x48\x0B\x0B", 3)),
                       "the clicks asked for cells 10 and 11");
  ok &= screens::Check(farm.Labels[10] == 1 && farm.Labels[11] == 1, "both pieces joined the gate's water");
  screens::MouseAway(form, client);
  const std::vector<uint16_t> shot = x.Grab(kW, kH);

  // The magic cube: a round of four steps (72/5) and its start (72/8).
  std::string round{char(72), char(5), char(1), char(4)};
  for (int k = 0; k < 45; ++k) round += char(1 + k % 5);
  peer.SendFrame(round);
  peer.SendFrame(std::string{char(72), char(8)});
  if (!SM_MagicTrain) return screens::FinishPeerShot(form, false, shot, argv[4]);
  TSM_MagicTrain& cube = *SM_MagicTrain;
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return cube.Visible && cube.Playing; }),
                       "72/5 opens the magic cube on round 1 and 72/8 starts it");
  const TPoint at = cube.GetAbsolutePos();
  screens::Click(form, client, at.X + 433 + 9, at.Y + 230 + 62 + 15);  // the left right-arrow of line 2
  const std::string move("\x48\x02\x02\x04", 4);
  ok &= screens::Check(screens::RunTicks(form, client, 1500, [&] { return screens::Sent(peer, move); }),
                       "the right arrow of the second line sends 72/2 with line 2 and move 4");
  return screens::FinishPeerShot(form, ok, shot, argv[4]);
}
