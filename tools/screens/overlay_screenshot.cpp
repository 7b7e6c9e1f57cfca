// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer and lets the server stand three players by the walker: one
// of the walker's army, one of the rival army (their army tags, 39/9) and one without an army, whom
// the server ranks first in event ranking 1 (81/50). The first shot shows the army titles in
// their peace colour and the rank lines; then the server names the defending army (41/4) and makes
// city 1 the walker's war city (41/12): the second shot shows the defenders' names and titles in
// blue and the attacker's (side 2) in red. Exits with 1 when any of that does not happen. Meant to
// run under Xvfb (see overlay.sh).
// Usage: overlay_screenshot <sample folder> <peace.png> <citywar.png>
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "CrowdSteps.h"
#include "NoticeSteps.h"
#include "ServerWalk.h"
#include "SiegeSteps.h"
#include "army/CityManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;
// Of the army tags: 2001 is of the walker's army, 2004 of the rival army; 2007 has no army.
constexpr int32_t kFriend = 2001, kRival = 2004, kLoner = 2007;
std::string gWarShot;

const TPlayers* Figure(int32_t Id) {
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(Id) : 0;
  return slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  const struct {
    int32_t id;
    int dx, dy;
    uint8_t set, body;
  } stand[] = {{kFriend, 330, -80, 1, 0}, {kRival, 170, 40, 2, 1}, {kLoner, 0, 150, 1, 2}};
  for (const auto& s : stand) {
    const uint16_t px = uint16_t(kX + s.dx), py = uint16_t(kY + s.dy);
    peer.SendFrame(
        testserver::OtherRecord(s.id, s.set, s.body, 1, 1, kMap, px, py, "P" + std::to_string(s.id)));
    peer.SendFrame(testsupport::FigurePosition(s.id, kMap, px, py));
  }
  peer.SendFrame(testserver::ArmyWarTags(kOwnId));
  peer.SendFrame(testserver::EventRank(kLoner, 1, 1));
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           const TPlayers* rival = Figure(kRival);
                                           const TPlayers* loner = Figure(kLoner);
                                           return Figure(kFriend) && rival && loner &&
                                                  !rival->Title.empty() && loner->EventRankKind == 1;
                                         }),
                       "three players stand by the walker with their army titles and ranks");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  std::vector<uint16_t> peace;
  screens::RunTicks(form, client, 400);
  peace = x.Grab(kW, kH);

  peer.SendFrame(testserver::SiegeWar::Defenders(int32_t(testserver::kOwnArmy), 0));
  peer.SendFrame(testserver::SiegeWar::JoinWar(1));
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return Player->WarCityNo == 1 && CityManage &&
                                                  CityManage->SiegeArmyId == int32_t(testserver::kOwnArmy);
                                         }),
                       "41/4 and 41/12 put the walker into city 1's war beside the defenders");
  const TPlayers* rival = Figure(kRival);
  ok &= screens::Check(rival && CityManage->WarSideOf(rival->CityCamp, rival->ArmyId) == 2,
                       "the rival army is the war's side 2");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gWarShot, x.Grab(kW, kH), kW, kH);
  return peace;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: overlay_screenshot <sample folder> <peace.png> <citywar.png>\n";
    return 2;
  }
  gWarShot = argv[3];
  return screens::RunWorldShot(argc, argv, "overlay_screenshot", kOwnId, kMap, kX, kY, Walk);
}
