// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer, enters the world on map 1002 and lets the test server start a small city war
// of city 1 (41/12): a siege cart, an arrow post and a gate appear with their names, three troops
// appear and walk to the points the server names, then the server seats the local player on the
// cart and the cart travels with the player on a click. Grabs what the X server shows. Meant to run
// under Xvfb (see siege.sh). Exits with 1 when any of that does not happen.
// Usage: siege_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SiegeSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;

int EnginesShown() {
  int n = 0;
  for (const auto& e : HumManage->Engines) n += e && e->Present;
  return n;
}

int TroopsAway(const std::vector<std::pair<int32_t, int32_t>>& start) {
  int n = 0;
  for (size_t i = 0; i < start.size(); ++i) {
    const auto& t = HumManage->ForeignNpcs[i + 1];
    n += t && (t->MapX != start[i].first || t->MapY != start[i].second);
  }
  return n;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  using testserver::SiegeWar;
  const SiegeWar war(0, kX, kY);
  peer.SendFrame(SiegeWar::JoinWar(1));
  peer.SendFrame(war.Engines());
  peer.SendFrame(war.Troops());
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] { return EnginesShown() == 3 && HumManage->ForeignCount == 3; }),
                       "three engines and three troops appear");
  ok &= screens::Check(Player->WarCityNo == 1, "41/12 makes city 1 the player's war city");
  const TGarNpc* cart = HumManage->Engine(SiegeWar::kCartSlot);
  ok &= screens::Check(cart && cart->EngineKind == 2 &&
                           HumManage->Engine(SiegeWar::kPostSlot)->EngineKind == 11 &&
                           HumManage->Engine(SiegeWar::kGateSlot)->EngineKind == 10,
                       "the cart, the post and the gate take their kinds from their bodies");
  std::vector<std::pair<int32_t, int32_t>> start;
  for (int i = 1; i <= SiegeWar::kTroops; ++i)
    start.emplace_back(HumManage->ForeignNpcs[size_t(i)]->MapX, HumManage->ForeignNpcs[size_t(i)]->MapY);
  for (const std::string& m : war.TroopWalks(1)) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return TroopsAway(start) == SiegeWar::kTroops; }),
      "the troops walk on the server's 41/21");

  peer.SendFrame(SiegeWar::TakeSeat(kOwnId, SiegeWar::kCartSlot));
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return Player->Seated != 0; }),
                       "the server seats the player on the cart");
  ok &= screens::Check(cart && cart->Occupied && cart->GarrisonId == kOwnId, "the cart is occupied");
  const int32_t fromX = Player->MapX, fromY = Player->MapY;
  screens::Click(form, client, kW / 2 - 120, kH / 2 + 90);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Player->MapX != fromX || Player->MapY != fromY; }),
      "the seated player drives on a click");
  screens::RunTicks(form, client, 1500);
  ok &= screens::Check(cart && cart->MapX == Player->MapX && cart->MapY == Player->MapY,
                       "the cart travels with its driver");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning on the first walk
  screens::RunTicks(form, client, 100);
  shot = x.Grab(kW, kH);
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "siege_screenshot", kOwnId, kMap, kX, kY, Walk);
}
