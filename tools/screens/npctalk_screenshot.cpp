// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer and walks the windows an NPC talk opens: the notice board with the
// server's text; the leave-word board with six entries, a post (36/1, answered with the walker's
// entry 36/5) and a search; the assist list (68/1) with a gift of 5000 and the server's refusal
// (68/2); the sworn-title window and its title (68/11). Each window that closes ends the event
// step. Grabs the notice board, the leave-word board after the post and the assist window. Meant
// to run under Xvfb (see npctalk.sh); exits with 1 when a step fails.
// Usage: npctalk_screenshot <sample folder> <notice.png> <board.png> <assist.png>
#include <iostream>
#include <string>
#include <vector>

#include "ChatSteps.h"
#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "social/BK_AnnounceForm.h"
#include "social/BK_LeaveWordForm.h"
#include "social/BK_RoleImgList.h"
#include "social/MR_AssistForm.h"
#include "social/MR_SwornForm.h"
#include "support/GameServerPeer.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// The size of each grab. The resting pointer position in Rest, (1000, 740), has to stay inside it.
constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

// Walk's parameters have no room for paths, so main fills these two before it starts the run. The
// leave-word board's path goes to RunWorldShot instead.
std::string noticeShot, assistShot;

void Send(testsupport::GameServerPeer& Peer, const std::vector<std::string>& Messages) {
  for (const std::string& m : Messages) Peer.SendFrame(m);
}

// Reads the event step's end request and clears it, so one request counts for one check. Without
// an EventManage it answers false. Calling it and dropping the result discards a request left from
// earlier steps.
bool StepEnded() {
  const bool done = EventManage && EventManage->EndRequest;
  if (EventManage) EventManage->EndRequest = false;
  return done;
}

// Parks the pointer in the lower right corner and lets the client run on, so that a grab doesn't
// catch the pointer over the window just used.
void Rest(TForm1& Form, platform::Platform& Client) {
  screens::Mouse(Form, platform::EventKind::MouseMove, 1000, 740);
  screens::RunTicks(Form, Client, 400);
}

}  // namespace

// RunWorldShot calls this with the client and its peer. Each check is joined with &=, which
// doesn't short-circuit, so a failed step clears ok but the later steps still run. The windows are
// walked one after another, each closed before the next is opened.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // Has to be in place before the first click that sends something: the answers to the post and to
  // the gift come from here.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ChatEcho(payload, kOwnId)) p.SendFrame(m);
  });
  // These two arrivals are the players the assist list is later expected to hold.
  testserver::Crowd crowd(2, kMap, kX, kY - 60);
  Send(peer, crowd.Arrivals());
  screens::RunTicks(form, client, 500);
  // The gift step waits for NoticeBox to become visible, so a box still open from the start could
  // pass for the refusal.
  if (PromptWindow) PromptWindow->Hide();
  if (NoticeBox) NoticeBox->Hide();

  Send(peer, testserver::BoardCommand("notice"));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return BK_AnnounceForm->Visible; }),
                       "36/1 opens the notice board");
  ok &=
      screens::Check(BK_AnnounceForm->BoardText.find("ferry") != std::string::npos, "with the text of 36/2");
  Rest(form, client);
  ok &= screens::Save(noticeShot, x.Grab(kW, kH), kW, kH);
  // Drops any older request, so the check after the click can only see one raised by the closing.
  StepEnded();
  screens::ClickOn(form, client, *BK_AnnounceForm->CloseButton);
  ok &= screens::Check(!BK_AnnounceForm->Visible && StepEnded(), "its close button ends the event step");

  Send(peer, testserver::BoardCommand("board"));
  TBK_LeaveWordForm& board = *BK_LeaveWordForm;
  // Waits for both conditions, since the window and its entries depend on two messages.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return board.Visible && board.List->LineCount() == 6; }),
      "36/3 and 36/4 open the leave-word board with six entries");
  ok &= screens::Check(board.Pages == 2 && board.Page == 1, "on the first of two pages");
  board.Message->Clear();
  screens::ClickOn(form, client, *board.Message);
  screens::Type(form, "Safe travels!");
  screens::ClickOn(form, client, *board.OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [&] { return screens::Sent(peer, std::string("\x24\x01", 2) + "Safe travels!"); }),
      "OK sends 36/1 with the message");
  // The order matters: Authors[6], the seventh entry counted from 0, is read only once the wait
  // has seen seven lines.
  ok &=
      screens::Check(screens::RunTicks(form, client, 3000, [&] { return board.List->LineCount() == 7; }) &&
                         board.List->Authors[6] == Player->Name && board.Pending == TBK_LeaveWordForm::kIdle,
                     "the server's 36/5 adds the walker's entry and ends the pending post");
  board.Search->SetText("P2001");
  screens::ClickOn(form, client, *board.SeekButton);
  ok &= screens::Check(board.List->MarkedLine == 0, "the search marks P2001's first entry");
  // Removes the search mark and scrolls down, so the picture shows the end of the list, where the
  // new entry stands.
  board.List->ClearMark();
  board.ScrollToEnd();
  Rest(form, client);
  // Kept in memory while the other windows are walked, and handed back at the end.
  const std::vector<uint16_t> boardShot = x.Grab(kW, kH);
  StepEnded();
  screens::ClickOn(form, client, *board.CloseButton);
  ok &= screens::Check(!board.Visible && StepEnded(), "closing the board ends the event step");

  std::string line, error;
  testserver::ChatCommand("assist", line, error);
  peer.SendFrame(line);
  TMR_AssistForm& assist = *MR_AssistForm;
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return assist.Visible; }),
                       "68/1 opens the assist window");
  ok &= screens::Check(assist.List->LineCount() == 2, "listing the two players the world knows");
  // The click point is measured from the list's own corner, 60 right and 8 down, so it holds
  // wherever the window opens.
  const TPoint rows = assist.List->GetAbsolutePos();
  screens::Click(form, client, rows.X + 60, rows.Y + 8);
  ok &= screens::Check(assist.List->MarkedLine == 0, "a click marks the first");
  // Set directly in the client, with no server message, to cover the gift of 5000.
  Player->Gold = 20000;
  screens::ClickOn(form, client, *assist.AssistButton);
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return NoticeBox && NoticeBox->Visible; }),
                       "the gift goes out and the server's refusal (68/2) shows");
  // The numbers are four bytes each, low byte first: D2 07 is 0x07D2 = 2002 and 88 13 is 0x1388 =
  // 5000. The length 8 is needed because the text would otherwise end at the first zero byte.
  ok &= screens::Check(
      screens::Sent(peer, std::string("\x44\x01", 2) + std::string("\xD2\x07\0\0\x88\x13\0\0", 8)),
      "68/1 names 2002 and 5000");
  Rest(form, client);
  ok &= screens::Save(assistShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *assist.CloseButton);
  ok &= screens::Check(!assist.Visible && StepEnded(), "closing the assist window ends the step too");

  testserver::ChatCommand("sworn", line, error);
  peer.SendFrame(line);
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return MR_SwornForm->Visible; }),
                       "68/3 asks for the sworn title");
  // Type names no target field, so the title is clicked first to receive the keys.
  screens::ClickOn(form, client, *MR_SwornForm->Title);
  screens::Type(form, "Oath");
  screens::ClickOn(form, client, *MR_SwornForm->OkButton);
  // Byte 0x44 is 68 and 0x0B is 11. StepEnded comes last, so the request is only consumed once the
  // title was sent and the window is closed.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [&] { return screens::Sent(peer, std::string("\x44\x0B", 2) + "Oath"); }) &&
          !MR_SwornForm->Visible && StepEnded(),
      "OK sends 68/11 with the title, closes and ends the step");
  return boardShot;
}

int main(int argc, char** argv) {
  // Wrong usage exits with 2, which keeps it apart from a failed step's 1.
  if (argc < 5) {
    std::cerr << "usage: npctalk_screenshot <sample folder> <notice.png> <board.png> <assist.png>\n";
    return 2;
  }
  noticeShot = argv[2];
  assistShot = argv[4];
  // RunWorldShot takes a folder and one picture path, so the board's path, argv[3], moves up to
  // third place to match the shot Walk returns.
  char* args[] = {argv[0], argv[1], argv[3]};
  return screens::RunWorldShot(3, args, "npctalk_screenshot", kOwnId, kMap, kX, kY, Walk);
}
