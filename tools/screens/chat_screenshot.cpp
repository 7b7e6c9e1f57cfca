// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer and plays the test server's chat: the world entry's friends, sworn
// siblings and announcements, a local line of crowd member 2001 with its bubble, a typed line the
// server echoes, 2001 blocked from the name menu (his next line is gone), the log saved, and the
// chat moved into the side window and back. Grabs what the X server shows. Meant to run under Xvfb
// (see chat.sh); exits with 1 when a step fails.
// Usage: chat_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>
#include <vector>

#include "ChatSteps.h"
#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/Se_InputBar.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/LH_MailManage.h"
#include "social/MR_FriendForm.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
// Both the world entry in main and the echo handler in Walk get this id, so the echoed lines come
// from the same character the client plays. The two must stay equal.
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

// Compares the whole text of a message, so the expected string needs its channel prefix and
// speaker name in the log's Big5 bytes. An empty log gives false.
bool Holds(const TTalkMsgForm& Log, const std::string& Text) {
  for (const Tse_MsgData& m : Log.Messages())
    if (m.Text == Text) return true;
  return false;
}

// Adds 1 for each message whose text is equal. Holds stops at the first match, so it cannot show
// that a line is there exactly once; the check after the blacklist step needs that.
int Count(const TTalkMsgForm& Log, const std::string& Text) {
  int n = 0;
  for (const Tse_MsgData& m : Log.Messages()) n += m.Text == Text;
  return n;
}

// Hands the form a single mouse event with a chosen button and runs no ticks. A right click
// therefore takes a MouseDown call, a MouseUp call and ticks run by the caller.
void Event(TForm1& Form, platform::EventKind Kind, int X, int Y, platform::MouseButton Button) {
  platform::InputEvent e;
  e.kind = Kind;
  e.x = X;
  e.y = Y;
  e.button = Button;
  Form.HandleEvent(e);
}

// Sends one Char event per byte, then Return down and up to submit the line, then runs ticks. The
// editor must have been clicked first, as Walk does, because no target is named here.
void Type(TForm1& Form, platform::Platform& Client, const std::string& Text) {
  for (char c : Text) {
    platform::InputEvent e;
    e.kind = platform::EventKind::Char;
    e.text = std::string(1, c);
    Form.HandleEvent(e);
  }
  platform::InputEvent e;
  e.kind = platform::EventKind::KeyDown;
  e.key = platform::VK_RETURN;
  Form.HandleEvent(e);
  // The event is reused with its key still VK_RETURN, so the release matches the press.
  e.kind = platform::EventKind::KeyUp;
  Form.HandleEvent(e);
  screens::RunTicks(Form, Client, 100);
}

// The display line of the newest message of Id in the visible list, -1 when none.
int32_t LineOf(int32_t Id) {
  const TSe_CharMsg& list = *TalkMsgForm->MainList;
  // Searches from the end so that the newest line wins. The result counts from the start of the
  // list, not from the top visible row, so the caller subtracts TopLine.
  for (int32_t i = list.LineCount() - 1; i >= 0; --i)
    if (list.PerLine[size_t(i)].SenderId == Id) return i;
  return -1;
}

}  // namespace

// Runs as the callback of RunWorldShot once the world is entered. Results are joined with &=,
// which does not short-circuit, so later steps still run after a failed one. The picture returned
// is taken before the side-window steps.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // The server's echo of the walker's chat requests, as tools/testserver gives it.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ChatEcho(payload, kOwnId)) p.SendFrame(m);
  });
  // A crowd of one, placed at y 530 (590 - 60). The steps below rely on this member having id
  // 2001.
  testserver::Crowd crowd(1, kMap, kX, kY - 60);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  for (const std::string& m : testserver::ChatEntryMessages()) peer.SendFrame(m);
  const std::string welcome = B5("(系統公告): ") + "Welcome to the test server";
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Holds(*SysMsgForm, welcome); }),
                       "the announcement shows in the system log");
  ok &= screens::Check(MarqueeStrip && MarqueeStrip->Visible, "and runs on the marquee");
  ok &= screens::Check(MR_FriendForm->FriendCount == 3 && MR_FriendForm->Sworn[2].Id == 3006,
                       "14/4 lists three friends and 14/7 two sworn siblings");
  // The style-1 announcement's prompt window waits for its close button.
  ok &= screens::Check(PromptWindow && PromptWindow->Visible, "the style-1 announcement opens the prompt");
  ok &= screens::Check(LH_MailManage && LH_MailManage->Box(0).size() == 2 &&
                           LH_MailManage->UnreadCount() == 2 &&
                           LH_MailManage->Box(0)[1].Subject == B5("無標題"),
                       "18/1 brings two unread mails, one without a subject");
  // Both boxes must be hidden before the clicks start. The save step later takes a visible
  // NoticeBox as its proof, and one left open from the start would let that check pass without any
  // save.
  if (PromptWindow) PromptWindow->Hide();
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  // FindHumanSlot gives 0 when nobody has the id, so the wait ends once 2001 has a real slot. The
  // bubble check below uses that slot as an index into Players.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return HumManage->FindHumanSlot(2001) != 0; }),
      "crowd member 2001 stands near the walker");

  std::string line, error;
  testserver::ChatCommand("chat 2 hello walker", line, error);
  peer.SendFrame(line);
  const std::string hello = B5("(輕)") + "P2001: hello walker";
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Holds(*TalkMsgForm, hello); }),
                       "2001's local line shows in the chat log");
  const TPlayers* partner = HumManage->Players[size_t(HumManage->FindHumanSlot(2001))].get();
  // The bubble holds the bare words, without the channel prefix and name that the log line
  // carries.
  ok &= screens::Check(partner && partner->ChatBubbleLines[1] == "hello walker", "and as his bubble");

  screens::ClickOn(form, client, *Se_InputBar->Editor);
  Type(form, client, "good day");
  const std::string mine = B5("(輕)") + Player->Name + ": good day";
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Holds(*TalkMsgForm, mine); }),
                       "the typed line comes back from the server");

  // 2001 blocked from the name menu of his line.
  const int32_t row = LineOf(2001) - TalkMsgForm->MainList->TopLine;
  const TPoint list = TalkMsgForm->MainList->GetAbsolutePos();
  // Rows are counted up from the bottom of the list, where the last one starts 20 above the lower
  // edge; the final 8 moves the point inside the row. With 5 visible rows of height 16, row 3
  // gives (5 - 1 - 3) * 16 = 16, so y is list.Y + Height - 20 - 16 + 8.
  const int32_t y = list.Y + TalkMsgForm->MainList->Height - 20 -
                    (TalkMsgForm->MainList->VisibleRows - 1 - row) * TalkMsgForm->MainList->RowHeight + 8;
  // The pointer moves first and gets some ticks, so the list can take up its hover row before the
  // right button goes down.
  screens::Mouse(form, platform::EventKind::MouseMove, list.X + 20, y);
  screens::RunTicks(form, client, 100);
  Event(form, platform::EventKind::MouseDown, list.X + 20, y, platform::MouseButton::Right);
  Event(form, platform::EventKind::MouseUp, list.X + 20, y, platform::MouseButton::Right);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return TalkMsgForm->Menu->Visible; }),
                       "a right click on 2001's name opens the name menu");
  if (!TalkMsgForm->Menu->Visible)
    std::cout << "  under the mouse: "
              << (Se_HInputDevice->FStopObject ? Se_HInputDevice->FStopObject->Name : "none")
              << ", hover row " << TalkMsgForm->MainList->HoverRow << ", row " << row << ", clicked "
              << TalkMsgForm->ClickedId << "\n";
  const TMR_SelectText& items = *TalkMsgForm->Menu->ItemList;
  const int32_t block = items.IndexOfLine(B5("加黑名單"));
  ok &= screens::Check(block >= 0, "the menu offers the blacklist");
  // IndexOfLine is negative when the entry is missing; a click computed from that would land
  // outside the intended row.
  if (block >= 0) {
    const TPoint at = items.GetAbsolutePos();
    // Aims at the middle of the entry. With block 3, TopLine 0 and a row height of 18 that is 54 +
    // 9 = 63 below the top of the list.
    screens::Click(form, client, at.X + 20,
                   at.Y + (block - items.TopLine) * items.RowHeight + items.RowHeight / 2);
  }
  ok &=
      screens::Check(screens::RunTicks(form, client, 2000, [] { return MR_FriendForm->IsBlacklisted(2001); }),
                     "choosing it blocks 2001");
  // The blocked line goes out before the announcement. Once the announcement has shown up, the
  // earlier frame has had its turn as well, so the missing line means it was dropped and not that
  // it is late. Swapping the two would weaken the check.
  testserver::ChatCommand("chat 2 can you hear me", line, error);
  peer.SendFrame(line);
  testserver::ChatCommand("chat 12 The gates close at dusk", line, error);
  peer.SendFrame(line);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [] { return Holds(*SysMsgForm, B5("(系統公告): ") + "The gates close at dusk"); }),
      "a later announcement arrives");
  // The count of 1 also shows that blocking leaves 2001's earlier line in the log.
  ok &= screens::Check(
      !Holds(*TalkMsgForm, B5("(輕)") + "P2001: can you hear me") && Count(*TalkMsgForm, hello) == 1,
      "but 2001's next line does not");

  screens::ClickOn(form, client, *TalkMsgForm->SaveButton);
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(NoticeBox && NoticeBox->Visible, "saving the log answers in the message box");
  screens::Mouse(form, platform::EventKind::MouseMove, 500, 300);
  screens::RunTicks(form, client, 600);
  // Grabbed here, while the chat is still in its normal place and the message box is open; the
  // mode changes below do not reach the picture.
  std::vector<uint16_t> shot = x.Grab(kW, kH);

  TalkMsgForm->SetDisplayMode(3);
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(
      TalkMsgForm->DisplayMode == 3 && SysMsgForm->DisplayMode == 3 && Se_InputBar->SideWindowMode,
      "the chat moves into the side window");
  // From mode 3 the cycle must change nothing, so the way back is an explicit SetDisplayMode(0).
  TalkMsgForm->CycleDisplayMode();
  ok &= screens::Check(TalkMsgForm->DisplayMode == 3, "where the display-mode cycle does nothing");
  TalkMsgForm->SetDisplayMode(0);
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(TalkMsgForm->DisplayMode == 0 && !Se_InputBar->SideWindowMode, "and comes back");
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "chat_screenshot", kOwnId, kMap, kX, kY, Walk);
}
