// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer as the walker and walks marriage: the server's couple state (45/10)
// and the partner coming online (45/9) show the notice and the status window's couple button;
// Ctrl+A and the button open the couple panel, which asks for the partner (45/8) and shows the
// server's record (45/7). The booking window (45/1) books the first slot after the fee question
// (45/2); the entry window (45/3) enters a guest's wedding with a gift of 6000; the gift money
// window (45/11) withdraws 20000 (45/7, refreshed by 45/12); the invitation window (45/6) sends
// three invitations to the walker's friends (45/5). Each wedding window that closes ends the event
// step. Grabs the notice, the panel, the booking question, the entry window, the gift money window
// and the invitation question. Meant to run under Xvfb (see marriage.sh); exits with 1 when a step
// fails.
// Usage: marriage_screenshot <sample folder> <notice.png> <panel.png> <booking.png> <entry.png>
//        <gift.png> <invitation.png>
#include <iostream>
#include <string>
#include <vector>

#include "ChatSteps.h"
#include "MarriageSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "hud/Se_StatusInfoForm.h"
#include "map/EventManage.h"
#include "net/PayloadCodec.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/CC_CoupleForm.h"
#include "social/CC_EnterWeddingForm.h"
#include "social/MS_InvitationForm.h"
#include "social/MS_MarryOrder.h"
#include "social/MS_WithdrawCashGift.h"
#include "social/MS_isChkBtn.h"
#include "support/GameServerPeer.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// Each grab and each saved picture uses this size, so the points written out below, such as the
// resting point 1000, 740 in Rest, must stay inside it.
constexpr int kW = 1024;
constexpr int kH = 768;
// The same id goes to RunWorldShot for the world entry and to ChatEcho in the peer's answers, so
// both speak of one walker.
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

// The walk callback has no parameter for file names, so main fills these before it calls
// RunWorldShot. The invitation picture has no name here because Walk returns it instead of saving
// it.
std::string noticeShot, panelShot, bookingShot, entryShot, giftShot;

void CtrlA(TForm1& Form) {
  platform::InputEvent e;
  e.kind = platform::EventKind::KeyDown;
  e.key = 'A';
  e.shift = platform::ssCtrl;
  Form.HandleEvent(e);
  // The window system follows Ctrl+A with its character 01, which the consumed shortcut swallows.
  platform::InputEvent c;
  c.kind = platform::EventKind::Char;
  c.text = std::string(1, '\x01');
  Form.HandleEvent(c);
  // The press event is used again, so the release carries the same key and the same Ctrl state.
  e.kind = platform::EventKind::KeyUp;
  Form.HandleEvent(e);
}

// Compares whole payloads, so a single differing byte does not count. Callers ask for exactly 1,
// which makes a request that was sent twice fail just like one that was never sent.
size_t SentCount(testsupport::GameServerPeer& Peer, const std::string& Payload) {
  size_t n = 0;
  for (const std::string& p : Peer.Payloads()) n += p == Payload ? 1 : 0;
  return n;
}

// Plays the server acting by itself: MarriageCommand turns a word into frames, which go out in
// order. Answers to the client's own requests come from the handler set in Walk.
void Command(testsupport::GameServerPeer& Peer, const std::string& Line) {
  std::vector<std::string> messages;
  testserver::MarriageCommand(Line, messages);
  for (const std::string& m : messages) Peer.SendFrame(m);
}

// Row counts from 0 at the list's top edge and takes no account of scrolling. With a row height of
// 20, row 0 is clicked 10 below the edge and row 2 at 50.
void ClickRow(TForm1& Form, platform::Platform& Client, const TSe_SelectText& List, int Row) {
  const TPoint at = List.GetAbsolutePos();
  screens::Click(Form, Client, at.X + 30, at.Y + Row * List.RowHeight + List.RowHeight / 2);
}

// Reading the request also clears it, so a true result means that the step ended since the last
// call. Called for its effect alone, it drops an old request before the next window is tested.
bool StepEnded() {
  const bool done = EventManage && EventManage->EndRequest;
  if (EventManage) EventManage->EndRequest = false;
  return done;
}

// Moves the pointer into the lower right corner and lets the client run on, so that no hover
// effect stays in the picture grabbed next.
void Rest(TForm1& Form, platform::Platform& Client) {
  screens::Mouse(Form, platform::EventKind::MouseMove, 1000, 740);
  screens::RunTicks(Form, Client, 400);
}

// Looks for the exact text among the messages held, not on the screen. It gives false while
// MsgFlash does not exist, so RunTicks can poll it from the start.
bool NoticeShows(const std::string& Text) {
  if (!MsgFlash) return false;
  for (const rMsgFlash& m : MsgFlash->Messages)
    if (m.Text == Text) return true;
  return false;
}

}  // namespace

// Each section closes its window and uses up the end request before the next begins. A failed
// check only clears ok and the walk goes on, so one run can report several failures.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // Every payload from the client goes to both echo functions, and whatever each returns is sent
  // back, chat first. It is set before the entry messages so that early requests are answered too.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ChatEcho(payload, kOwnId)) p.SendFrame(m);
    for (const std::string& m : testserver::MarriageEcho(payload)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::ChatEntryMessages()) peer.SendFrame(m);
  screens::RunTicks(form, client, 500);
  // Left open, these boxes could lie over the pictures and take clicks meant for the windows
  // below.
  if (PromptWindow) PromptWindow->Hide();
  if (NoticeBox) NoticeBox->Hide();

  // This one command has to bring the couple state, the gold and the partner's arrival, which the
  // next two checks wait for.
  Command(peer, "couple");
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return Player->MarriedState == 2 && Player->LovePoints == 120 && Player->Gold == 150000; }),
      "45/10 makes the walker married with love 120 and 26/4 gives 150000");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [] { return NoticeShows(B5("您的另一半上線了，趕快跟他打聲招呼吧！")); }),
      "45/9 shows the partner's online notice");
  // NoticeShows only proves that the message is held; this short run lets it be drawn before the
  // grab.
  screens::RunTicks(form, client, 150);
  ok &= screens::Save(noticeShot, x.Grab(kW, kH), kW, kH);

  CtrlA(form);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return Se_StatusInfoForm && Se_StatusInfoForm->Visible; }),
      "Ctrl+A opens the status window");
  ok &= screens::Check(Se_StatusInfoForm->CoupleButton->Visible, "with the couple button");
  screens::ClickOn(form, client, *Se_StatusInfoForm->CoupleButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return CC_CoupleForm->Visible && CC_CoupleForm->Data.PartnerId == testserver::kPartnerId; }),
      "the couple button opens the panel, whose 45/8 brings the partner (45/7)");
  // 0x2D is 45. The count covers everything sent since the start, so a request made already by
  // opening the status window would fail here as well.
  ok &= screens::Check(SentCount(peer, std::string("\x2D\x08", 2)) == 1, "one 45/8 for one Show");
  ok &= screens::Check(CC_CoupleForm->Head->Figure().Name == "P2009" && CC_CoupleForm->Head->Level == 32,
                       "the portrait holds P2009 of level 32");
  Rest(form, client);
  ok &= screens::Save(panelShot, x.Grab(kW, kH), kW, kH);
  // The status window goes first, so that it cannot cover the close box that is clicked next.
  Se_StatusInfoForm->Hide();
  screens::ClickOn(form, client, *CC_CoupleForm->CloseBox);
  ok &= screens::Check(!CC_CoupleForm->Visible, "its close button hides the panel");
  // Drops whatever request the steps so far have left, so that the booking section starts with a
  // cleared flag.
  StepEnded();

  TMS_MarryOrder& order = *MS_MarryOrder;
  Command(peer, "wedding");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return order.Visible && order.List->LineCount() == 3; }),
      "45/1 opens the booking window with three slots");
  // A full slot stays in the list and is only marked, which is why three lines are expected above.
  ok &= screens::Check(order.List->GetLine(1).find(B5("滿")) != std::string::npos, "the second is full");
  ClickRow(form, client, *order.List, 0);
  ok &= screens::Check(order.List->SelectedLine == 0, "a click chooses the first slot");
  Rest(form, client);
  ok &= screens::Save(bookingShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *order.OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "OK asks about the fee of 100000");
  // Gives the question box time to settle before its button is clicked.
  screens::RunTicks(form, client, 300);
  // Cleared again right before the answer, so that the request seen below can only come from the
  // answer and not from opening the question.
  StepEnded();
  screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(!order.Visible && StepEnded(), "the answer closes the window, ending the event step");
  // The date is a count of days whose fraction is the time: 46380 is the day, 24 December, and .5
  // is half a day, so noon. The last byte is the slot, 1 for the list's row 0.
  const std::string booking = std::string("\x2D\x02", 2) + TPayloadCodec::WriteDouble(46380.5) + char(1);
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return SentCount(peer, booking) == 1; }),
                       "and books slot 1 at 12/24 12:00 (45/2)");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return NoticeShows(B5("預約婚禮會場成功！")); }),
      "the server's result 1 shows the booking notice");

  TCC_EnterWeddingForm& entry = *CC_EnterWeddingForm;
  Command(peer, "venues");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return entry.Visible && entry.List->LineCount() == 2; }),
      "45/3 lists two open weddings");
  ClickRow(form, client, *entry.List, 0);
  // The gift field is clicked and typed into only after the row is chosen, since the choice is
  // what makes it show.
  ok &= screens::Check(entry.GiftDue && entry.Gift->Visible, "a guest of the first owes a gift");
  screens::ClickOn(form, client, *entry.Gift);
  screens::Type(form, "6000");
  ok &= screens::Check(entry.Gift->Text == "6000", "the gift 6000 is typed (" + entry.Gift->Text + ")");
  Rest(form, client);
  ok &= screens::Save(entryShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *entry.OkButton);
  ok &= screens::Check(!entry.Visible && StepEnded(), "OK closes the entry window, ending the event step");
  // The third byte is the wedding, 1 for row 0, and the gift follows as an unsigned 32-bit number.
  // The withdrawal further down sends its amount as a signed one.
  const std::string enter = std::string("\x2D\x03\x01", 3) + TPayloadCodec::WriteU32(6000);
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return SentCount(peer, enter) == 1; }),
                       "and enters wedding 1 with 6000 (45/3)");

  TMS_WithdrawCashGift& gift = *MS_WithdrawCashGift;
  Command(peer, "gift");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return gift.Visible; }) &&
                           gift.BalanceEditor->Text == "50000",
                       "45/11 shows the gift money of 50000");
  // Emptied first so that the typed digits stand alone and do not join a number already in the
  // field.
  gift.AmountEditor->Clear();
  screens::ClickOn(form, client, *gift.AmountEditor);
  screens::Type(form, "20000");
  screens::ClickOn(form, client, *gift.WithdrawButton);
  // The wait comes first because the new balance, 50000 - 20000 = 30000, is the answer to the
  // request; once it shows, the 45/7 must have gone out and can be counted.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return gift.BalanceEditor->Text == "30000"; }) &&
          SentCount(peer, std::string("\x2D\x07", 2) + TPayloadCodec::WriteI32(20000)) == 1,
      "withdrawing 20000 (45/7) leaves 30000 (45/12)");
  Rest(form, client);
  ok &= screens::Save(giftShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *gift.CloseButton);
  ok &= screens::Check(!gift.Visible && StepEnded(), "closing the gift window ends the event step");

  TMS_InvitationForm& invitation = *MS_InvitationForm;
  Command(peer, "invitation");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return invitation.Visible; }),
                       "45/6 opens the invitation window");
  ok &= screens::Check(invitation.Candidates.size() == 3, "listing the walker's three friends");
  // The friends' check boxes are Boxes[1] to Boxes[3], so the loop starts at 1.
  for (size_t row = 1; row <= 3; ++row) screens::ClickOn(form, client, *invitation.Boxes[row]);
  screens::ClickOn(form, client, *invitation.Subject);
  screens::Type(form, "Our wedding");
  screens::ClickOn(form, client, *invitation.Text);
  screens::Type(form, "Please come to the hall on Christmas Eve.");
  Rest(form, client);
  // Grabbed while the window is filled in and unsent, then kept until the walk ends, where it is
  // returned.
  const std::vector<uint16_t> invitationShot = x.Grab(kW, kH);
  screens::ClickOn(form, client, *invitation.SendButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "sending asks about three invitations for 7500");
  screens::RunTicks(form, client, 300);
  screens::ClickOn(form, client, *DialogBox->OkButton);
  // Only the two leading numbers are compared here, as the payload also holds the whole letter;
  // the loop below looks at its contents.
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           for (const std::string& p : peer.Payloads())
                                             if (p.size() > 3 && p[0] == 45 && p[1] == 5) return true;
                                           return false;
                                         }),
                       "the answer sends the invitations (45/5)");
  for (const std::string& p : peer.Payloads()) {
    if (p.size() < 3 || p[0] != 45 || p[1] != 5) continue;
    // The payload ends with the number of guests and then their names in list order. The size is
    // compared before the subtraction, which would wrap around for a shorter payload.
    const std::string tail = std::string(1, '\x03') + TPayloadCodec::WriteStr8("P2001") +
                             TPayloadCodec::WriteStr8("P2002") + TPayloadCodec::WriteStr8("Faraway");
    ok &= screens::Check(p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0,
                         "to P2001, P2002 and Faraway");
    // The client puts these lines into the letter itself; they were not typed above. The walker's
    // own name stands on the groom's line.
    ok &= screens::Check(p.find(B5("時間：") + "12/24 18:00\n\r") != std::string::npos &&
                             p.find(B5("男方：") + Player->Name + "\n\r") != std::string::npos,
                         "with the header of the wedding");
  }
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return NoticeShows(B5("您已成功將喜帖發出！")); }),
      "the server's result 5 shows that they went out");
  // Unlike the booking window, this one is still open after its request went out, so it takes a
  // click to end the step.
  screens::ClickOn(form, client, *invitation.CancelButton);
  ok &= screens::Check(!invitation.Visible && StepEnded(), "cancel closes it, ending the event step");
  return invitationShot;
}

int main(int argc, char** argv) {
  if (argc < 8) {
    std::cerr << "usage: marriage_screenshot <sample folder> <notice.png> <panel.png> <booking.png> "
                 "<entry.png> <gift.png> <invitation.png>\n";
    // Wrong usage gives 2, so a script can tell it from a failed step, which gives 1.
    return 2;
  }
  noticeShot = argv[2];
  panelShot = argv[3];
  bookingShot = argv[4];
  entryShot = argv[5];
  giftShot = argv[6];
  // RunWorldShot gets a shortened argument list whose third entry is the file for the picture that
  // Walk returns, here the invitation.
  char* args[] = {argv[0], argv[1], argv[7]};
  return screens::RunWorldShot(3, args, "marriage_screenshot", kOwnId, kMap, kX, kY, Walk);
}
