// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer and walks the relationship window: Ctrl+R opens it on the mail tab
// with the two mails of the world entry, a double click reads the first, Reply writes the answer,
// which goes to the server (18/1, answered with 18/2) and stays in the sent box across a return to
// the login and a new login through a second connection; the friends tab lists the three friends
// the new world entry brings; the server's 49/1 shows crowd member 2001's equipment. Grabs the read
// window, the write window, the friends list and the equipment view. Meant to run under Xvfb (see
// friends.sh); exits with 1 when a step fails.
// Usage: friends_screenshot <sample folder> <read.png> <write.png> <friends.png> <equip.png>
#include <iostream>
#include <string>
#include <vector>

#include "ChatSteps.h"
#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ResetToLogin.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "social/LH_PlayersEqForm.h"
#include "social/LH_ReadMail.h"
#include "social/LH_WriteMail.h"
#include "social/MR_FriendForm.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

std::string readShot, writeShot, equipShot;

// A key press comes before its characters, as on a keyboard (an earlier shortcut's press would
// otherwise swallow the first character).
void Type(TForm1& Form, const std::string& Text) {
  screens::Key(Form, platform::VK_SHIFT, 0);
  for (char c : Text) {
    platform::InputEvent e;
    e.kind = platform::EventKind::Char;
    e.text = std::string(1, c);
    Form.HandleEvent(e);
  }
}

// The new login after the return to the login state: the client's side may be up before the
// server's accept, so the server's first message waits for its side.
bool EnterAgain(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer) {
  if (!screens::ConnectToPeer(Form, Client, Peer)) return false;
  const std::string accepted = screens::AcceptLogin(kOwnId);
  if (!screens::RunTicks(Form, Client, 3000, [&] { return Peer.SendFrame(accepted); }))
    return screens::Check(false, "the server accepts the second connection");
  Peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ChatEcho(payload, kOwnId)) p.SendFrame(m);
  });
  Peer.SendFrame(testserver::OwnRecord(kOwnId, kMap, kX, kY, "Tester"));
  Peer.SendFrame(testserver::SceneReady());
  const bool in = screens::Check(
      screens::RunTicks(Form, Client, 5000, [] { return FCtrl->InWorld && Map && Map->MapWidth > 0; }),
      "in the world again");
  screens::RunTicks(Form, Client, 1500);  // the entry transition
  return in;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ChatEcho(payload, kOwnId)) p.SendFrame(m);
  });
  testserver::Crowd crowd(1, kMap, kX, kY - 60);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  for (const std::string& m : testserver::ChatEntryMessages()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] { return LH_MailManage && LH_MailManage->UnreadCount() == 2; }),
                       "the world entry brings two unread mails");
  screens::RunTicks(form, client, 300);
  if (PromptWindow) PromptWindow->Hide();
  if (NoticeBox) NoticeBox->Hide();

  screens::Key(form, 'R', platform::ssCtrl);
  screens::RunTicks(form, client, 300);
  TMR_FriendForm& window = *MR_FriendForm;
  ok &= screens::Check(window.Visible && window.MainTab == 1 && window.MailBoxes[0]->Latched,
                       "Ctrl+R opens the relationship window on the inbox");
  ok &= screens::Check(window.MailList->LineCount() == 2 && !window.MailList->LineRead(0) &&
                           window.MailList->GetLine(0) == B5("無標題"),
                       "both mails listed unread, newest first, the one without a subject as 無標題");

  const TPoint list = window.MailList->GetAbsolutePos();
  screens::DoubleClickAt(form, client, list.X + 60, list.Y + window.MailList->RowHeight + 8);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return LH_ReadMail->Visible; }),
                       "a double click on a mail line opens the read window");
  ok &= screens::Check(LH_ReadMail->NameEditor->GetText() == "P2001" && LH_MailManage->UnreadCount() == 1 &&
                           window.MailList->LineRead(1),
                       "it shows P2001's mail, now read, and the unread count drops to one");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(readShot, x.Grab(kW, kH), kW, kH);

  for (TSe_GrBasic* c : LH_ReadMail->Children)
    if (auto* b = dynamic_cast<TSe_FixedButton*>(c); b && b->X == 31) screens::ClickOn(form, client, *b);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return LH_WriteMail->Visible; }),
                       "Reply opens the write window");
  ok &= screens::Check(!LH_ReadMail->Visible && LH_WriteMail->NameEditor->GetText() == "P2001" &&
                           LH_WriteMail->SubjectEditor->GetText() == "Re:Tonight",
                       "addressed to P2001 with the subject Re:Tonight");
  screens::ClickOn(form, client, *LH_WriteMail->Body);
  Type(form, "I will be there.");
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(LH_WriteMail->BodyText() == "I will be there.", "the answer is typed into the body");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(writeShot, x.Grab(kW, kH), kW, kH);

  for (TSe_GrBasic* c : LH_WriteMail->Children)
    if (auto* b = dynamic_cast<TSe_FixedButton*>(c); b && b->X == 215) screens::ClickOn(form, client, *b);
  const std::string request = std::string("\x12\x01\x05", 3) + "P2001" + "\x0A" + "Re:Tonight" +
                              std::string("\x10\x00", 2) + "I will be there." + std::string(1, '\0');
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return screens::Sent(peer, request); }),
                       "Send sends 18/1 with recipient, subject and body");
  ok &= screens::Check(!LH_WriteMail->Visible && LH_MailManage->Box(1).size() == 1 &&
                           LH_MailManage->Box(1)[0].Subject == "Re:Tonight",
                       "the window closes and the copy is in the sent box");
  ok &= screens::Check(window.Visible, "the relationship window stays open");
  screens::Key(form, 'R', platform::ssCtrl);
  screens::RunTicks(form, client, 200);

  ResetClientToLogin(0);
  ok &= screens::Check(!FCtrl->InWorld && LH_MailManage->Box(0).empty() && LH_MailManage->Box(1).empty(),
                       "back at the login, the boxes are saved and emptied");
  screens::RunTicks(form, client, 300);
  testsupport::GameServerPeer second;
  ok &= EnterAgain(form, client, second);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return LH_MailManage->Box(1).size() == 1 && LH_MailManage->Box(0).size() == 2; }),
      "after the new login the boxes come back from their files");
  ok &= screens::Check(LH_MailManage->UnreadCount() == 1 && LH_MailManage->Box(1)[0].Subject == "Re:Tonight",
                       "with the reply in the sent box and the read flag kept");
  // The new world: the crowd and the friends again, without the entry mails.
  for (const std::string& m : crowd.Arrivals()) second.SendFrame(m);
  for (const std::string& m : testserver::ChatEntryMessages())
    if (m[0] != 18) second.SendFrame(m);
  screens::RunTicks(form, client, 500);
  if (PromptWindow) PromptWindow->Hide();
  if (NoticeBox) NoticeBox->Hide();
  screens::Key(form, 'R', platform::ssCtrl);
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(window.Visible && window.MainTab == 1, "Ctrl+R opens it again on mail");
  screens::ClickOn(form, client, *window.MailBoxes[1]);
  ok &=
      screens::Check(window.SubTab == 1 && window.MailList->LineCount() == 1, "the sent box lists the reply");

  screens::ClickOn(form, client, *window.TabButtons[0]);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(window.MainTab == 0 && window.List->LineCount() == 3,
                       "the friends tab lists three friends");
  ok &= screens::Check(window.List->GetLine(2).find(B5("未上線")) != std::string::npos,
                       "the offline friend reads 未上線");
  screens::ClickOn(form, client, *window.NameEditor);
  Type(form, Player->Name);
  screens::Key(form, platform::VK_RETURN, 0);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(window.NameEditor->GetText() == Player->Name, "the own name and Enter: nothing");
  window.NameEditor->Clear();
  window.MarkLine(0);
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, client, 400);
  const std::vector<uint16_t> friends = x.Grab(kW, kH);

  screens::Key(form, 'R', platform::ssCtrl);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(!window.Visible, "Ctrl+R closes it again");
  std::string line, error;
  testserver::ChatCommand("eqview", line, error);
  second.SendFrame(line);
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return LH_PlayersEqForm->Visible; }),
                       "49/1 opens crowd member 2001's equipment");
  ok &= screens::Check(LH_PlayersEqForm->Mode == 1 && LH_PlayersEqForm->Slots[6]->ItemId() == 32 &&
                           LH_PlayersEqForm->Slots[1]->ItemId() == 11 && LH_PlayersEqForm->Tabs[1]->Visible,
                       "with the helmet and the sword in their slots and the style tab");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(equipShot, x.Grab(kW, kH), kW, kH);
  return friends;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr
        << "usage: friends_screenshot <sample folder> <read.png> <write.png> <friends.png> <equip.png>\n";
    return 2;
  }
  readShot = argv[2];
  writeShot = argv[3];
  equipShot = argv[5];
  char* args[] = {argv[0], argv[1], argv[4]};
  return screens::RunWorldShot(3, args, "friends_screenshot", kOwnId, kMap, kX, kY, Walk);
}
