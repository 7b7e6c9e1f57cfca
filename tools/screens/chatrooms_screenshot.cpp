// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer and walks the chat rooms: the input bar's chat-room button opens the
// room list (82/4, answered with three rooms by 82/2); the locked room asks for its password and
// "1234" enters it (82/1, 82/8, 82/4); a typed line goes out as 82/3 and comes back; crowd member
// 2001's whisper (82/5) shows in the room's log; the room shrinks to its strip and comes back;
// the leave button asks first and OK leaves (82/2) back to the list; a new open room (82/5) makes
// the walker its owner, whose password button sends the typed new password (82/8); then the
// leave-word board takes a post (36/1). Meant to run under Xvfb (see chatrooms.sh); exits with 1 when a step fails.
// Usage: chatrooms_screenshot <sample folder> <list.png> <password.png> <room.png> <strip.png>
//        <leave.png>
#include <iostream>
#include <string>
#include <vector>

#include "ChatSteps.h"
#include "RoomSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "hud/Se_InputBar.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "social/BK_LeaveWordForm.h"
#include "social/BK_RoleImgList.h"
#include "social/MS_ChatRChatBar.h"
#include "social/MS_ChatRCreate.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRPass.h"
#include "social/MS_ChatRTalkMsg.h"
#include "social/MS_ImgListBox.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

// Paths for the pictures saved during the walk: list, password, room and strip, in that order.
// main fills it before Walk runs. The leave picture is not in it, since Walk returns that one.
std::vector<std::string> shots;

// Parks the mouse near the lower right corner of the 1024 by 768 screen and runs ticks, so that a
// picture does not show a button under the pointer.
void Rest(TForm1& Form, platform::Platform& Client) {
  screens::Mouse(Form, platform::EventKind::MouseMove, 1000, 740);
  screens::RunTicks(Form, Client, 400);
}

// Index is not checked against the list, so it must stay within 0 to 3, the four paths main
// stores.
bool Shoot(screens::XScreen& X, size_t Index) {
  return screens::Save(shots[Index], X.Grab(kW, kH), kW, kH);
}

}  // namespace

// Each part starts from the window the previous one left open, so the order matters: list,
// password, room, strip, leaving, own room, board. Failures are gathered in ok while the walk goes
// on. The returned picture is the one with the leave question, taken midway.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    // Looked up for each payload, with an empty name while there is no Player yet.
    const std::string name = Player ? Player->Name : std::string();
    for (const std::string& m : testserver::RoomEcho(payload, kOwnId, name)) p.SendFrame(m);
    for (const std::string& m : testserver::ChatEcho(payload, kOwnId)) p.SendFrame(m);
  });
  screens::RunTicks(form, client, 500);
  // Start-up boxes are put away so they neither cover the windows clicked below nor show in the
  // pictures.
  if (PromptWindow) PromptWindow->Hide();
  if (NoticeBox) NoticeBox->Hide();

  // The room list from the input bar's chat-room button.
  screens::ClickOn(form, client, *Se_InputBar->ChannelSwitchButton);
  screens::RunTicks(form, client, 200);
  screens::ClickOn(form, client, *Se_InputBar->ChatRoomButton);
  TMS_ChatRListForm& list = *MS_ChatRListForm;
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return list.Visible && list.RoomCount == 3; }),
      "the chat-room button opens the list and 82/4 brings three rooms");
  ok &= screens::Check(list.RowNames == std::vector<std::string>{"Full", "Traders", "Tavern"},
                       "most members first, then newest");
  Rest(form, client);
  ok &= Shoot(x, 0);

  // The locked room and its password.
  const TPoint rows = list.List->GetAbsolutePos();
  // The 21 steps over the first row and the 8 lands inside the second, so this picks row index 1,
  // "Traders".
  screens::Click(form, client, rows.X + 100, rows.Y + 21 + 8);
  ok &= screens::Check(list.List->SelectedRow == 1, "a click selects the locked room");
  screens::ClickOn(form, client, *list.JoinButton);
  TMS_ChatRPass& pass = *MS_ChatRPass;
  // Mode 1 is the dialog asking for a password to enter; the owner's password change further down
  // expects mode 2.
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return pass.Visible; }) && pass.Mode == 1,
                       "joining it asks for the password");
  screens::ClickOn(form, client, *pass.EditorA);
  screens::Type(form, "1234");
  Rest(form, client);
  ok &= Shoot(x, 1);
  screens::ClickOn(form, client, *pass.OkButton);
  TMS_ChatRForm& room = *MS_ChatRForm;
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return room.Visible && room.Room.MemberCount == 2; }),
      "82/1 with the password enters the room (82/8) and lists its members (82/4)");
  // 0x52 is 82, then 1, then the room number 12 as 0C 00 with the low byte first, then the
  // password length 4. The explicit size 5 keeps the zero byte, which would otherwise end the
  // string. "1234" stays a separate literal because its digits would be read as part of the \x04
  // escape.
  ok &= screens::Check(screens::Sent(peer, std::string("\x52\x01\x0C\x00\x04", 5) + "1234"),
                       "82/1 names room 12 and 1234");
  ok &= screens::Check(!list.Visible && !pass.Visible, "the list and the dialog close");

  // A line and a whisper.
  screens::ClickOn(form, client, *room.ChatBar->Editor);
  screens::Type(form, "Hello, traders!");
  screens::Key(form, platform::VK_RETURN);
  // 0x0F is 15, the length of "Hello, traders!", so changing the typed line means changing this
  // byte too.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [&] { return screens::Sent(peer, std::string("\x52\x03\x0F") + "Hello, traders!"); }),
      "Enter sends 82/3 with the line's length");
  // The log counts are exact: 2 entries after this line and 3 after the whisper. Anything else
  // that adds an entry to the room's log breaks both checks.
  ok &=
      screens::Check(screens::RunTicks(form, client, 3000, [&] { return room.TalkLog->Entries.size() == 2; }),
                     "the server's 82/3 shows the line");
  std::string whisper;
  testserver::RoomCommand("rwhisper", whisper);
  peer.SendFrame(whisper);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [&] { return room.TalkLog->Entries.size() == 3 && room.TalkLog->Entries.back().Kind == 2; }),
      "2001's whisper (82/5) shows in the room's log");
  ok &= screens::Check(room.ChatBar->TargetItems == std::vector<std::string>{"P2001"},
                       "and its name joins the whisper targets");
  Rest(form, client);
  ok &= Shoot(x, 2);

  // The strip and back.
  const int32_t largeX = room.X;
  screens::ClickOn(form, client, *room.ShrinkButton);
  ok &= screens::Check(room.Layout == TMS_ChatRForm::kSmall && room.Topmost && room.Width == 67,
                       "the shrink button makes the strip");
  Rest(form, client);
  ok &= Shoot(x, 3);
  screens::ClickOn(form, client, *room.EnlargeButton);
  ok &= screens::Check(room.Layout == TMS_ChatRForm::kLarge && room.X == largeX, "enlarging puts it back");

  // Leaving.
  screens::ClickOn(form, client, *room.LeaveButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }) && room.Visible,
      "the leave button asks first");
  Rest(form, client);
  // Taken while the question is still open, since the click on OK below closes the room. It is
  // kept until the end of the walk and returned.
  const std::vector<uint16_t> leaveShot = x.Grab(kW, kH);
  screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return list.Visible && list.RoomCount == 3; }) &&
          !room.Visible && !room.InRoom && screens::Sent(peer, "\x52\x02"),
      "OK leaves with 82/2 and the list comes back");

  // A room of one's own and a new password for it.
  screens::ClickOn(form, client, *list.CreateButton);
  TMS_ChatRCreate& create = *MS_ChatRCreate;
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return create.Visible; }),
                       "the create button opens the new-room window");
  screens::ClickOn(form, client, *create.NameEditor);
  screens::Type(form, "Ours");
  screens::ClickOn(form, client, *create.BuildButton);
  // The bytes are 82, 5, name length 4, "Ours", a zero and a 1: 3 + 4 + 2 = 9. The size has to be
  // given because of the zero inside.
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return room.Visible && room.IsOwner(); }) &&
                           screens::Sent(peer, std::string("\x52\x05\x04Ours\x00\x01", 9)),
                       "82/5 builds the open room \"Ours\" with the walker as its owner (82/8)");
  ok &= screens::Check(room.ChangePassButton->Visible, "the owner sees the password button");
  screens::ClickOn(form, client, *room.ChangePassButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return pass.Visible && pass.Mode == 2; }),
                       "it opens the password dialog for a change");
  screens::ClickOn(form, client, *pass.EditorA);
  screens::Type(form, "5678");
  // The change dialog takes the new password twice, so both editors get the same text.
  screens::ClickOn(form, client, *pass.EditorB);
  screens::Type(form, "5678");
  screens::ClickOn(form, client, *pass.OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "OK asks first");
  screens::RunTicks(form, client, 800);
  screens::ClickOn(form, client, *DialogBox->OkButton);
  // The room was built open, so the current password has length 0 and no bytes; length 4 and
  // "5678" follow.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [&] { return screens::Sent(peer, std::string("\x52\x08\x00\x04", 4) + "5678"); }),
      "the answer sends 82/8 with the empty current password and the new 5678");
  screens::ClickOn(form, client, *room.LeaveButton);
  // This wait's result is not checked, as the question was already tested on the first leave. The
  // returning list decides whether this one worked.
  screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; });
  screens::RunTicks(form, client, 800);
  screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return list.Visible && !room.Visible; }),
                       "leaving it brings the list back");
  screens::ClickOn(form, client, *list.CloseButton);
  ok &= screens::Check(!list.Visible, "the list closes");

  // The leave-word board.
  for (const std::string& m : testserver::BoardCommand("board")) peer.SendFrame(m);
  TBK_LeaveWordForm& board = *BK_LeaveWordForm;
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return board.Visible && board.List->LineCount() == 6; }),
      "the leave-word board opens with six entries");
  // Emptied first so the post holds nothing but the typed words, which the expected bytes below
  // rely on.
  board.Message->Clear();
  screens::ClickOn(form, client, *board.Message);
  screens::Type(form, "Rooms are fun");
  screens::ClickOn(form, client, *board.OkButton);
  // The board grows from 6 to 7 lines when the post comes back. 0x24 is 36, and the text follows
  // the two header bytes directly, without a length byte as in 82/3.
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return board.List->LineCount() == 7; }) &&
                           screens::Sent(peer, std::string("\x24\x01", 2) + "Rooms are fun"),
                       "a post goes out (36/1) and comes back");
  screens::ClickOn(form, client, *board.CloseButton);
  return leaveShot;
}

int main(int argc, char** argv) {
  // Seven counts the program name, the sample folder and five pictures.
  if (argc < 7) {
    std::cerr
        << "usage: chatrooms_screenshot <sample folder> <list.png> <password.png> <room.png> <strip.png> "
           "<leave.png>\n";
    return 2;
  }
  // The end pointer is exclusive, so this copies argv[2] to argv[5], the four pictures Shoot
  // saves.
  shots.assign(argv + 2, argv + 6);
  // RunWorldShot gets a shortened command line of program, sample folder and the leave picture,
  // which is where the picture returned by Walk belongs.
  char* args[] = {argv[0], argv[1], argv[6]};
  return screens::RunWorldShot(3, args, "chatrooms_screenshot", kOwnId, kMap, kX, kY, Walk);
}
