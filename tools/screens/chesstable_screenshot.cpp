// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "chessman" (1011) through the test server peer, which answers the chess
// requests as tools/testserver does. His money (100000), two switches and three players arrive;
// the mini-game list's chess tile asks for the list (57/5) and the six rooms show (first shot). Room
// 1's enter button sends 57/4 with kind 3: the server seats four players and deals 11, 12, 13, 25;
// the rules that the table opened are closed; the draw button sends 60/1 action 3 and the drawn 25
// completes a hand of one colour's general, advisor and elephant and a pair: Sound\WA0044.ogg
// offers the win (second shot). The win button sends 60/1 action 2; the self-drawn win (60/1 case
// 2) and the game end (60/3 phase 5) write the page with
// 540 won and 60 fee, which shows once the effects ran (third shot); the summary button books +540
// on the money (fourth shot, the returned one). The end button sends 57/1, the server's 57/2 ends
// the table and the list is asked for again. Then the money menu's lottery button opens the
// four-number lottery; 7, 7, 7, 1 picked as 正彩 go out with the bet button (61/11) and come back
// accepted, listed (fifth shot); the server's draw (61/13) spins the machine and lands four balls
// (sixth shot). Meant to run under Xvfb (see chesstable.sh). Exits with 1 when any of that does not
// happen.
// Usage: chesstable_screenshot <sample folder> <summary.png> <list.png> <board.png> <win.png> <bet.png>
//        <draw.png>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ChessTableSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/SM_GameListForm.h"
#include "minigames/MR_LottoFourMain.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SportManage.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gListShot, gBoardShot, gWinShot, gBetShot, gDrawShot;

using screens::Check;
using screens::RunTicks;

void Shoot(screens::XScreen& x, TForm1& form, platform::Platform& client, const std::string& path, bool& ok) {
  RunTicks(form, client, 300);
  ok &= screens::Save(path, x.Grab(kW, kH), kW, kH);
}

// Moves onto a board button and clicks it, as the player would.
void ClickBoard(TForm1& form, platform::Platform& client, const TRE_SGBtn& b) {
  const int x = b.X + b.Width / 2, y = b.Y + b.Height / 2;
  screens::Mouse(form, platform::EventKind::MouseMove, x, y);
  RunTicks(form, client, 100);
  screens::Click(form, client, x, y);
}

bool Offered(int Action) {
  return RE_ZMChessMain && RE_ZMChessMain->Me->ActionState[size_t(Action)] == TRE_ZMChessPlayer::kOffered;
}

void LottoFour(screens::XScreen& x, TForm1& form, platform::Platform& client,
               testsupport::GameServerPeer& peer, bool& ok) {
  // The draw waits until the accepted bet has been seen in the list.
  auto draw = std::make_shared<std::string>();
  peer.SetOnPayload([draw](testsupport::GameServerPeer& p, const std::string& payload) {
    const std::vector<std::string> answers = testserver::ChessAnswer(payload);
    if (answers.size() == 2 && uint8_t(payload[0]) == 61) {
      *draw = answers[1];
      p.SendFrame(answers[0]);
      return;
    }
    for (const std::string& m : answers) p.SendFrame(m);
  });
  // The list the end of the table asked for comes back; the player closes it.
  RunTicks(form, client, 3000, [] { return MS_ZMChessManage->Visible; });
  MS_ZMChessManage->CloseList();
  CY_MoneyMenu->Show();
  screens::ClickOn(form, client, *CY_MoneyMenu->Buttons[TCY_MoneyMenu::kLotto]);
  ok &= Check(
      RunTicks(form, client, 2000, [] { return MR_LottoFourMain->Visible && !MR_LottoFourMain->DrawMode; }),
      "the money menu's lottery button opens the four-number lottery");
  CY_MoneyMenu->Hide();
  TMR_LottoFourMain& lotto = *MR_LottoFourMain;
  const int picks[4] = {7, 7, 7, 1};
  for (int c = 0; c < 4; ++c) screens::ClickOn(form, client, *lotto.DigitButtons[size_t(10 * c + picks[c])]);
  screens::ClickOn(form, client, *lotto.KindBoxes[1]);
  ok &= Check(lotto.Digits == std::array<uint8_t, 4>{7, 7, 7, 1} && lotto.BetKind == 1,
              "7, 7, 7, 1 as 正彩 picked");
  screens::ClickOn(form, client, *lotto.PlaceBetButton);
  ok &= Check(RunTicks(form, client, 3000,
                       [&] { return screens::Sent(peer, std::string("\x3D\x0B\x07\x07\x07\x01\x01", 7)); }),
              "the bet button sends 61/11 with 7, 7, 7, 1 and kind 1");
  ok &= Check(
      RunTicks(form, client, 3000, [&] { return lotto.BetCount() == 1 && lotto.Bets[0].Digits[3] == 1; }),
      "the accepted bet is listed");
  Shoot(x, form, client, gBetShot, ok);
  ok &= Check(!draw->empty(), "the server has the draw ready");
  peer.SendFrame(*draw);
  ok &= Check(RunTicks(form, client, 3000, [&] { return lotto.DrawMode && lotto.DrawnDigits[3] == 1; }),
              "61/13 opens the draw of 7, 7, 7, 1");
  ok &= Check(RunTicks(form, client, 40000, [&] { return lotto.BallsShown == 4 && lotto.DrawStep >= 15; }),
              "the machine spins and four balls land one after another");
  Shoot(x, form, client, gDrawShot, ok);
}

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ChessAnswer(payload)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::ChessmanEntry(kMap, kX, kY)) peer.SendFrame(m);
  ok &= Check(RunTicks(form, client, 3000,
                       [] {
                         return Player && Player->Gold == 100000 && GameListHooks.ChessSwitchOn &&
                                GameListHooks.ChessSwitchOn();
                       }),
              "the chessman's 100000 money and the chess switch arrive");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  SM_GameListForm->Show();
  screens::ClickOn(form, client, *SM_GameListForm->Tiles[2]);
  ok &= Check(RunTicks(form, client, 3000, [&] { return screens::Sent(peer, std::string("\x39\x05", 2)); }),
              "the list's chess tile asks for the rooms (57/5)");
  ok &= Check(RunTicks(form, client, 3000, [] { return MS_ZMChessManage->Visible; }),
              "57/4 case 1 shows the six rooms");
  ok &= Check(MS_ZMChessManage->Rooms[1].Players == 3 && MS_ZMChessManage->Rooms[6].MinMoney == 1500000,
              "room 1 has three players, room 6 asks for 1500000");
  SM_GameListForm->Hide();
  Shoot(x, form, client, gListShot, ok);
  screens::ClickOn(form, client, *MS_ZMChessManage->EnterButtons[1]);
  ok &=
      Check(RunTicks(form, client, 3000, [&] { return screens::Sent(peer, std::string("\x39\x04\x03", 3)); }),
            "room 1's enter button sends 57/4 with kind 3");
  ok &= Check(RunTicks(form, client, 4000,
                       [] {
                         return RE_ZMChessMain && RE_ZMChessMain->Phase == TRE_ZMChessMain::kPlaying &&
                                SportManage->IsPlaying() && RE_ZMChessMain->Stake == 100;
                       }),
              "the table of room 1 (stake 100) seats four, deals and covers the map");
  ok &= Check(!MS_ZMChessManage->Visible, "the game start closes the list");
  ok &= Check(
      RE_ZMChessMain->Me->Hand[1] == 11 && RE_ZMChessMain->Me->Hand[4] == 25 && Offered(3) && !Offered(1),
      "the own hand is 11, 12, 13, 25 and only the draw is offered");
  if (NoticeBox) NoticeBox->Hide();
  ok &= Check(LH_DirectionForm && LH_DirectionForm->Visible && !LH_DirectionForm->Memo->Lines.empty(),
              "the table opened its rules");
  screens::ClickOn(form, client, *LH_DirectionForm->BottomCloseButton);
  ok &= Check(RunTicks(form, client, 1000, [] { return !LH_DirectionForm->Visible; }), "the rules close");
  RunTicks(form, client, 800);
  // The sounds the table asks for, as the sound system gets them.
  auto played = std::make_shared<std::vector<std::string>>();
  WidgetHooks.PlayEffect = [played, before = WidgetHooks.PlayEffect](const std::string& file) {
    played->push_back(file);
    if (before) before(file);
  };
  ClickBoard(form, client, RE_ZMChessBackGrd->ActionButton[3]);
  ok &=
      Check(RunTicks(form, client, 3000, [&] { return screens::Sent(peer, std::string("\x3C\x01\x03", 3)); }),
            "the draw button sends 60/1 action 3");
  ok &= Check(RunTicks(form, client, 3000, [] { return Offered(2) && Offered(4); }),
              "the drawn 25 completes the hand: the win and the pass are offered");
  ok &= Check(RE_ZMChessMain->WallCount == 15 && RE_ZMChessMain->Me->WinCodes[0] == 5,
              "15 pieces stay in the wall; the win is self-drawn (code 5)");
  ok &= Check(std::find(played->begin(), played->end(), "Sound\\WA0044.ogg") != played->end(),
              "Sound\\WA0044.ogg offers the win");
  screens::Mouse(form, platform::EventKind::MouseMove, 20, 300);
  Shoot(x, form, client, gBoardShot, ok);
  ClickBoard(form, client, RE_ZMChessBackGrd->ActionButton[2]);
  ok &=
      Check(RunTicks(form, client, 3000, [&] { return screens::Sent(peer, std::string("\x3C\x01\x02", 3)); }),
            "the win button sends 60/1 action 2");
  ok &= Check(RunTicks(form, client, 5000, [] { return RE_ZMChessResult->Visible; }),
              "the game ends and the result window opens once the effects ran");
  ok &= Check(RE_ZMChessResult->PageCount == 1 && RE_ZMChessMain->SeatChange[1] == 540 &&
                  RE_ZMChessMain->SeatChange[2] == -200,
              "one win page: 540 won, 200 from each other seat");
  Shoot(x, form, client, gWinShot, ok);
  screens::ClickOn(form, client, *RE_ZMChessResult->SummaryButton);
  ok &= Check(RunTicks(form, client, 3000, [] { return Player->Gold == 100540; }),
              "the summary books +540 on the money (26/1)");
  ok &=
      Check(RE_ZMChessResult->ResultMode == TRE_ZMChessResult::kSummary && RE_ZMChessMain->SeatChange[1] == 0,
            "the summary shows and the changes are zeroed");
  RunTicks(form, client, 300);
  std::vector<uint16_t> shot = x.Grab(kW, kH);
  screens::ClickOn(form, client, *RE_ZMChessResult->EndButton);
  ok &= Check(RunTicks(form, client, 3000, [] { return SportManage->Kind == 0 && !RE_ZMChessMain; }),
              "the end button sends 57/1 and 57/2 ends the table");
  ok &= Check(RunTicks(form, client, 3000, [&] { return screens::SentCount(peer, 57, 5) == 2; }),
              "the list is asked for again");
  LottoFour(x, form, client, peer, ok);
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::cerr
        << "usage: chesstable_screenshot <sample folder> <summary.png> <list.png> <board.png> <win.png> "
           "<bet.png> <draw.png>\n";
    return 2;
  }
  gListShot = argv[3];
  gBoardShot = argv[4];
  gWinShot = argv[5];
  gBetShot = argv[6];
  gDrawShot = argv[7];
  return screens::RunWorldShot(argc, argv, "chesstable_screenshot", testserver::Chessman().Id, kMap, kX, kY,
                               Walk);
}
