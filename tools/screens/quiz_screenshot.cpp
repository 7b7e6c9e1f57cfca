// Starts the client on the sample program folder through the real window and enters the world as
// the test server's "scholar" (1006) through the test server peer, which answers as tools/testserver
// does (QuizSteps). The quiz scene is entered (80/2), a neighbour stands beside the scholar, the
// sample question comes (75/9) and the 3-second countdown (75/2) runs to "Start"; question 1 (75/1)
// shows the quiz window with its four answers and the 15-second countdown (first shot). Answer 1 is
// clicked: 75/1 carries 1 XOR the id's low byte, the server's answers put the neighbour's sign
// over its head (75/3), show "LRight" (75/4) and the score, and the top ten reveals the scholar
// first (75/6) (second shot, within the result's 2.5 s). Then the wait (75/8), question 2 and the
// end (75/7 with a prize: three chat lines), the leave (80/4) hides the quiz windows, and the
// irrigation game opens (72/24..26): two clicks lay a T and a straight joined to the gate's water.
// Last the game list's sudoku tile opens the sudoku; after the start a click on a blank cell and a
// digit on the number pad enter a value, two right clicks on another cell note two digits (each
// also moves the window to the bottom strip and back) and a digit that its box already holds
// shows red (third shot) and is taken back 600 ms later. Then the connect-the-paths game opens
// (80/2, 72/51, 72/52): after its intro count a left click turns the one upright straight that
// breaks the path (72/20 with cell 41 and direction 2), every cell lights and "Perfect" shows, and
// the server's stage end and result (72/53, 72/56) put the award line in the chat log (fourth shot).
// Meant to run under Xvfb (see quiz.sh); exits with 1 when any of that does not happen.
// Usage: quiz_screenshot <sample folder> <question.png> <result.png> <sudoku.png> <circuit.png>
#include <iostream>
#include <string>
#include <vector>

#include "PuzzleSteps.h"
#include "QuizSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/FigureSigns.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "hud/SM_GameListForm.h"
#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/CL_Question.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_SuDoKu.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"

namespace {

constexpr int kW = 1024, kH = 768;

bool ChatHolds(const std::string& Text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Text) != std::string::npos) return true;
  return false;
}

void SendAll(testsupport::GameServerPeer& Peer, const std::vector<std::string>& Messages) {
  for (const std::string& m : Messages) Peer.SendFrame(m);
}

// The digits that cell could take now, given the others.
std::vector<int32_t> Candidates(const TSM_SuDoKu& S, int32_t Cell) {
  std::vector<int32_t> out;
  const auto& c = S.Cells[size_t(Cell)];
  for (int32_t d = 1; d <= 9; ++d) {
    bool free = true;
    for (int32_t i = 1; i <= TSM_SuDoKu::kCells && free; ++i) {
      const auto& o = S.Cells[size_t(i)];
      free = i == Cell || o.Value != d || (o.Column != c.Column && o.Row != c.Row && o.Box != c.Box);
    }
    if (free) out.push_back(d);
  }
  return out;
}

// A digit that stands in the cell's box.
int32_t BoxDigit(const TSM_SuDoKu& S, int32_t Cell) {
  for (int32_t i = 1; i <= TSM_SuDoKu::kCells; ++i)
    if (i != Cell && S.Cells[size_t(i)].Box == S.Cells[size_t(Cell)].Box && S.Cells[size_t(i)].Value != 0)
      return S.Cells[size_t(i)].Value;
  return 0;
}

// The pad's button of Digit (0: clear).
const TSe_GrBasic* PadKey(const TSM_SuDoKu& S, int32_t Digit) {
  for (const TSe_GrBasic* b : S.NumPad->Children)
    if (b->Tag == Digit && b->Width == (Digit == 0 ? 15 : 28)) return b;
  return nullptr;
}

bool Sudoku(TForm1& Form, platform::Platform& Client, screens::XScreen& X, const char* Shot) {
  bool Ok = true;
  TSM_SuDoKu& s = *SM_SuDoKu;
  SM_GameListForm->Show();
  screens::RunTicks(Form, Client, 300);
  screens::ClickOn(Form, Client, *SM_GameListForm->Tiles[1]);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 1000, [&] { return s.Visible; }),
                       "the game list's sudoku tile opens the sudoku");
  SM_GameListForm->Hide();
  screens::ClickOn(Form, Client, *s.CellButtons[1]);
  screens::RunTicks(Form, Client, 200);
  Ok &= screens::Check(!s.NumPad->Visible, "before the start a click opens no pad");
  screens::ClickOn(Form, Client, *s.StartButton);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 1000, [&] { return s.Playing && s.Flash == 0; }),
                       "the start button starts the clock");
  std::vector<int32_t> blanks;
  for (int32_t i = 1; i <= TSM_SuDoKu::kCells; ++i)
    if (s.Cells[size_t(i)].Editable) blanks.push_back(i);
  if (blanks.size() < 3) return false;
  const int32_t a = blanks[0], b = blanks[1], c = blanks[2];
  const int32_t digit = Candidates(s, a).front();
  screens::ClickOn(Form, Client, *s.CellButtons[size_t(a)]);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 500, [&] { return s.NumPad->Visible; }),
                       "a click on a blank cell opens the number pad");
  screens::ClickOn(Form, Client, *PadKey(s, digit));
  Ok &=
      screens::Check(screens::RunTicks(Form, Client, 500, [&] { return s.Cells[size_t(a)].Value == digit; }),
                     "a digit of the pad enters the value");
  // A right click on a cell opens the pad for notes and also rolls the window toward the bottom
  // strip; a right click on the window's title rolls it back, the pad still open.
  for (int32_t note : {3, 7}) {
    const TPoint at = screens::Centre(*s.CellButtons[size_t(b)]);
    screens::RightClick(Form, Client, at.X, at.Y);
    Ok &= screens::Check(
        screens::RunTicks(Form, Client, 500, [&] { return s.NumPad->Visible && s.InputMode == 2; }),
        "a right click on a cell opens the pad for notes");
    Ok &= screens::Check(s.Minimised, "and rolls the window toward the bottom strip");
    screens::RightClick(Form, Client, s.X + 300, s.Y + 20);
    Ok &= screens::Check(screens::RunTicks(Form, Client, 500, [&] { return !s.Minimised; }),
                         "a right click on the title rolls it back");
    screens::ClickOn(Form, Client, *PadKey(s, note));
    screens::RunTicks(Form, Client, 300);
  }
  Ok &=
      screens::Check(s.Cells[size_t(b)].Notes[1] != 0 && s.Cells[size_t(b)].Notes[2] != 0, "two notes stand");
  const int32_t wrong = BoxDigit(s, c);
  screens::ClickOn(Form, Client, *s.CellButtons[size_t(c)]);
  screens::RunTicks(Form, Client, 300);
  screens::ClickOn(Form, Client, *PadKey(s, wrong));
  Ok &= screens::Check(screens::RunTicks(Form, Client, 200, [&] { return s.Flash == 1; }),
                       "a digit that its box holds flashes red");
  screens::MouseAway(Form, Client);
  const std::vector<uint16_t> shot = X.Grab(kW, kH);
  Ok &= screens::Check(s.Flash == 1, "the flash still shows when the shot is taken");
  Ok &= screens::Check(
      screens::RunTicks(Form, Client, 1000, [&] { return s.Flash == 0 && s.Cells[size_t(c)].Value == 0; }),
      "600 ms later the old value is back");
  Ok &= screens::Check(s.HistoryTop == 2, "the history kept only the good entry");
  s.Hide();
  return Ok && screens::Save(Shot, shot, kW, kH);
}

int Circuit(TForm1& Form, platform::Platform& Client, screens::XScreen& X, testsupport::GameServerPeer& Peer,
            bool Ok, const char* Shot) {
  TMS_Circuit& board = *MS_Circuit;
  SendAll(Peer, testserver::CircuitOpening());
  Ok &=
      screens::Check(screens::RunTicks(Form, Client, 3000, [&] { return board.Visible && board.Stage == 1; }),
                     "80/2 and 72/51 open stage 1 of the circuit board");
  constexpr int32_t kBreak = testserver::kCircuitBreak;
  Ok &= screens::Check(board.Current.Lit[kBreak - 1] && !board.Current.Lit[kBreak] && !board.Current.Lit[81],
                       "the current stops at the upright straight in the middle");
  screens::ClickOn(Form, Client, *board.CellButtons[kBreak]);
  screens::RunTicks(Form, Client, 200);
  Ok &= screens::Check(!screens::Sent(Peer, 72, 20), "a turn before the intro count ends sends nothing");
  Ok &= screens::Check(screens::RunTicks(Form, Client, 8000, [&] { return board.Playing; }),
                       "72/52 starts play once the intro count is over");
  screens::ClickOn(Form, Client, *board.CellButtons[kBreak]);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 500, [&] { return board.BigText == 6; }),
                       "a left click turns the straight, every cell lights and Perfect shows");
  Ok &= screens::Check(screens::Sent(Peer, std::string{char(72), char(20), char(kBreak), char(2)}),
                       "72/20 names cell 41 and direction 2");
  Ok &= screens::Check(
      screens::RunTicks(Form, Client, 800, [] { return ChatHolds(B5("獲得經驗值 8000 ,獲得武點 50")); }),
      "72/53 and 72/56 end the stage and add the award line");
  screens::MouseAway(Form, Client);
  const std::vector<uint16_t> shot = X.Grab(kW, kH);
  Ok &= screens::Check(board.BigText == 6, "Perfect still shows when the shot is taken");
  return screens::FinishPeerShot(Form, Ok, shot, Shot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr
        << "usage: quiz_screenshot <sample folder> <question.png> <result.png> <sudoku.png> <circuit.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "quiz_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (payload.size() >= 2 && uint8_t(payload[0]) == 75 && uint8_t(payload[1]) == 1)
      SendAll(p, testserver::QuizResult());
    for (const std::string& m : testserver::PuzzleAnswer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  platform::Platform& client = *platform;
  const testserver::WorldCharacter me = testserver::Scholar();
  ok &= screens::EnterWorldThroughPeer(form, client, peer, me.Id, me.Map, me.X, me.Y);
  if (!CL_PantologyHumState || !CL_PantologyHitParade || !CL_PantologyDoc || !SM_Farmer) {
    std::cout << "the quiz windows were not built\n";
    return screens::FinishPeerShot(form, false, x.Grab(kW, kH), argv[2]);
  }
  TCL_PantologyHumState& quiz = *CL_PantologyHumState;
  TCL_Question& q = *quiz.Question;
  TCL_PantologyHitParade& top = *CL_PantologyHitParade;

  SendAll(peer, testserver::QuizEntryMessages());
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [&] { return Player && Player->ActivityType == 2 && q.State == TCL_Question::kCounting; }),
      "80/2 enters the quiz scene, 75/9 shows the sample and 75/2 starts the countdown");
  ok &= screens::Check(quiz.Visible && top.Visible && !CL_PantologyDoc->Visible,
                       "the quiz window and the top ten show; the countdown hid the rules");
  ok &=
      screens::Check(screens::RunTicks(form, client, 4000, [&] { return q.State == TCL_Question::kStarted; }),
                     "the 3-second countdown runs to Start");
  peer.SendFrame(testserver::QuizQuestion(1));
  ok &= screens::Check(
      screens::RunTicks(form, client, 1500, [&] { return q.State == TCL_Question::kQuestionOpen; }),
      "75/1 opens question 1");
  ok &= screens::Check(q.Answers[0] == B5("桃園") && q.Countdown == 15,
                       "its answers and the 15-second countdown");
  screens::RunTicks(form, client, 1200);  // the host's asking pose has played
  screens::MouseAway(form, client);
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *q.AnswerButtons[0]);
  const char masked = char(1 ^ (me.Id & 0xFF));
  ok &= screens::Check(
      screens::RunTicks(form, client, 1500, [&] { return q.State == TCL_Question::kResultShown; }),
      "answer 1 is sent and the result comes");
  ok &= screens::Check(screens::Sent(peer, std::string{char(75), char(1), masked}),
                       "75/1 carries the answer XOR the id's low byte");
  ok &= screens::Check(q.ResultPicture == "LRight", "LRight shows");
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(testserver::kQuizNeighbour) : 0;
  const auto* sign = figure_signs::Of(slot);
  ok &= screens::Check(slot > 0 && sign && *sign && (*sign)->PictureName == "StandBtn_2",
                       "the neighbour's answer 2 stands over its head (75/3)");
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2300,
          [&] { return top.RevealRow == 11 && !top.NameLights[10] && top.Names[1] == "Scholar"; }),
      "the top ten reveals the scholar first (75/6)");
  ok &= screens::Check(q.State == TCL_Question::kResultShown && q.Score == 10,
                       "the result and the score 10 still show");
  screens::MouseAway(form, client);
  const std::vector<uint16_t> result = x.Grab(kW, kH);

  SendAll(peer, testserver::QuizNext());
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 1500,
          [&] { return q.State == TCL_Question::kQuestionOpen && q.Answers[0] == B5("諸葛亮"); }),
      "75/8 and question 2");
  peer.SendFrame(testserver::QuizEnd());
  ok &= screens::Check(screens::RunTicks(form, client, 1500,
                                         [&] {
                                           return q.State == TCL_Question::kOver &&
                                                  ChatHolds(B5("繼續以登上百科達人做為奮鬥的目標吧！"));
                                         }),
                       "75/7 ends the quiz with its chat lines");
  ok &= screens::Check(ChatHolds(B5("請上聚寶閣中的百寶箱領取")), "the prize line names the bag");
  ok &=
      screens::Check(screens::RunTicks(form, client, 1500, [&] { return q.State == TCL_Question::kClosed; }),
                     "Over shows for a second");
  peer.SendFrame(testserver::QuizLeave());
  TSM_Farmer& farm = *SM_Farmer;
  SendAll(peer, testserver::IrrigationOpening());
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [&] { return !quiz.Visible && !top.Visible && farm.Visible && !farm.InputLocked; }),
      "80/4 hides the quiz windows; the irrigation field opens");
  screens::ClickOn(form, client, *farm.CellButtons[10]);
  ok &= screens::Check(screens::RunTicks(form, client, 1500, [&] { return farm.Grid[10] == 4; }),
                       "a click lays the T");
  screens::ClickOn(form, client, *farm.CellButtons[11]);
  ok &= screens::Check(screens::RunTicks(form, client, 1500, [&] { return farm.Grid[11] == 11; }),
                       "a second click lays the straight");
  ok &= screens::Check(farm.Labels[10] == 1 && farm.Labels[11] == 1, "both pieces are wet");
  ok &= screens::Save(argv[3], result, kW, kH);
  farm.Hide();
  if (!SM_GameListForm || !SM_SuDoKu || !MS_Circuit)
    return screens::FinishPeerShot(form, false, x.Grab(kW, kH), argv[5]);
  ok &= Sudoku(form, client, x, argv[4]);
  return Circuit(form, client, x, peer, ok, argv[5]);
}
