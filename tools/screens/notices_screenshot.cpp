// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002. A player comes by; the server turns him into
// a guard (5/20) and renames him (1/35), renames the local player too (its player folder moves
// with the name) and grants a stall licence (23/79), whose expiry shows in the message box. Grabs
// what the X server shows; then the guard's transformation ends and he looks as his record says.
// Meant to run under Xvfb (see notices.sh). Exits with 1 when any of that does not happen.
// Usage: notices_screenshot <sample folder> <out.png>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "NoticeSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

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
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "notices_screenshot", kOwnId, kMap, kX, kY, Walk);
}
