// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002. A player comes by; the server turns him into
// a guard (5/20) and renames him (1/35), renames the local player too (its player folder moves
// with the name) and grants a stall licence (23/79), whose expiry shows in the message box. Grabs
// what the X server shows; then the guard's transformation ends and he looks as his record says,
// the daily quiz asks, is answered with its first choice (16/49) and judges the answer right, and a
// map NPC turned by the server (22/9) looks away from the player.
// Meant to run under Xvfb (see notices.sh). Exits with 1 when any of that does not happen.
// Usage: notices_screenshot <sample folder> <out.png>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "NoticeSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;
constexpr uint16_t kGuard = 5;  // the sample NPC 守衛, figure 1002

TPlayers* Other(int32_t id) {
  const int slot = HumManage ? HumManage->FindHumanSlot(id) : 0;
  return slot ? HumManage->Players[size_t(slot)].get() : nullptr;
}

bool Received(testsupport::GameServerPeer& Peer, const std::string& Payload) {
  for (const std::string& p : Peer.Payloads())
    if (p == Payload) return true;
  return false;
}

// The daily quiz: the question with two answers (16/32), the first chosen (16/49 with 1), the
// verdict (16/33) with its experience.
void Quiz(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  const std::string question = B5("關羽的字是什麼？");
  Peer.SendFrame(std::string{char(16), char(32), char(question.size())} + question + B5("雲長\r\n翼德"));
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000,
                                         [] {
                                           return Player->QuizOpen && DialogBox && DialogBox->Visible &&
                                                  DialogBox->ContentVisible && DialogBox->OptionsShown;
                                         }),
                       "the quiz asks with its two answers");
  if (!DialogBox || !DialogBox->OptionList) return;
  const TSe_SelectText& list = *DialogBox->OptionList;
  const TRect r = list.GetScreenRect();
  screens::Click(Form, Client, r.Left + 20, r.Top + (0 - list.TopLine) * list.RowHeight + list.RowHeight / 2);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000,
                                         [&] {
                                           return Received(Peer, {char(16), char(49), char(1)});
                                         }),
                       "the first answer sends 16/49 with 1");
  Peer.SendFrame(std::string{char(16), char(33), char(1), char(0xF4), char(1), char(0), char(0)});
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000,
                                         [] {
                                           return DialogBox && DialogBox->Visible &&
                                                  DialogBox->Lines.Count() > 0 &&
                                                  DialogBox->Lines[0].rfind(B5("不錯嘛"), 0) == 0;
                                         }),
                       "the verdict says the answer is right");
}

// A map NPC turned by the server (22/9) with direction 9 looks away from the player.
void NpcTurnsAway(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer, bool& Ok) {
  uint16_t number = 0;
  for (uint16_t n = 1; n <= THumManage::kMapNpcs && !number; ++n)
    if (HumManage->MapNpcs[n]) number = n;
  if (!screens::Check(number != 0, "the map has an NPC")) return void(Ok = false);
  const THuman& npc = *HumManage->MapNpcs[number];
  const uint8_t toward = npc.DirectionTo(npc.MapX, npc.MapY, Player->MapX, Player->MapY);
  const uint8_t away = static_cast<uint8_t>(THuman::SpriteRowAction(npc.SpriteRow) + (toward + 4) % 8);
  Peer.SendFrame(std::string{char(22), char(9), char(number & 0xFF), char(number >> 8), char(9)});
  Ok &= screens::Check(screens::RunTicks(Form, Client, 3000, [&] { return npc.SpriteRow == away; }),
                       "22/9 turns the map NPC away from the player");
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  screens::RunTicks(form, client, 500);
  testserver::Crowd crowd(1, kMap, uint16_t(Player->MapX - 100), uint16_t(Player->MapY), 5);
  // Beside the player, clear of the message box at the top of the screen and of the village chief.
  crowd.Members[0].X = uint16_t(Player->MapX - 100);
  crowd.Members[0].Y = uint16_t(Player->MapY);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  const int32_t a = crowd.Members[0].Id;
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Other(a) != nullptr; }),
                       "a player comes by");
  screens::RunTicks(form, client, 300);
  const uint16_t body = Other(a) ? Other(a)->BodyId : 0;
  const std::string folder = FCtrl ? FCtrl->UserFolder : std::string();

  peer.SendFrame(testserver::TransformLook(a, kGuard));
  peer.SendFrame(testserver::PlayerRenamed(a, B5("守衛甲")));
  peer.SendFrame(testserver::PlayerRenamed(kOwnId, B5("新名字")));
  peer.SendFrame(testserver::StallLicence(46000.5, 9));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Player->StallPlaceCount == 9; }),
                       "the stall licence arrives");
  const TPlayers* guard = Other(a);
  ok &= screens::Check(guard && guard->TransformId == kGuard && guard->BodySet == 0 && guard->BodyId == 2,
                       "the player looks like the guard");
  ok &= screens::Check(guard && guard->Name == B5("守衛甲"), "and carries his new name");
  ok &= screens::Check(Player->Name == B5("新名字"), "the local player is renamed");
  ok &= screens::Check(!folder.empty() && FCtrl && FCtrl->UserFolder != folder &&
                           FCtrl->UserFolder.size() >= 6 &&
                           FCtrl->UserFolder.compare(FCtrl->UserFolder.size() - 6, 6, B5("新名字")) == 0,
                       "its player folder moves with the name");
  ok &= screens::Check(Player->StallLicenceUntil == 46000.5 && Player->StallPlaceGroups == 2,
                       "the licence runs to its date with two groups of places");
  screens::RunTicks(form, client, 800);
  const std::vector<uint16_t> shot = x.Grab(kW, kH);

  peer.SendFrame(testserver::TransformLook(a, 0));
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Other(a) && Other(a)->TransformId == 0; }),
      "the transformation ends");
  ok &= screens::Check(Other(a) && Other(a)->BodyId == body, "and the record's look is back");
  Quiz(form, client, peer, ok);
  NpcTurnsAway(form, client, peer, ok);
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "notices_screenshot", kOwnId, kMap, kX, kY, Walk);
}
