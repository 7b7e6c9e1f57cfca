// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer, enters the world on map 1002 and lets a small crowd arrive dressed: helms,
// armour and spears dyed by their items' colour codes (5/0), robes and hats worn as costumes
// (5/12) and an aura each (5/16); then a firework goes up over them (23/54) and the player and one
// of them reach level 13 (8/1, 8/7) with their level-up marks. Grabs what the X server shows.
// Meant to run under Xvfb (see looks.sh). Exits with 1 when any of that does not happen.
// Usage: looks_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;
constexpr int kCrowd = 12;

TPlayers* Member(int32_t Id) {
  const int slot = HumManage->FindHumanSlot(Id);
  return slot ? HumManage->Players[size_t(slot)].get() : nullptr;
}

struct Looks {
  int Helmed = 0, Dyed = 0, Costumed = 0, Auras = 0;
};

// Members wearing helms, dyed by what they show (helm 11 gives digits 9, 4, 4, helm 12 4, 4, 9,
// the costume hat 9, 9, 4), in costume, with an aura.
Looks Count(const testserver::Crowd& crowd) {
  Looks n;
  for (const auto& m : crowd.Members) {
    const TPlayers* p = Member(m.Id);
    if (!p) continue;
    const uint16_t helm = p->Equip[1].ItemId();
    const uint8_t* d = p->DyeDigits;
    n.Helmed += helm == 11 || helm == 12;
    if (p->HasCostumeFlags(1)) {
      n.Costumed += p->CostumeId(2) == 21;
      n.Dyed += d[0] == 9 && d[1] == 9;
    } else {
      n.Dyed += (helm == 11 && d[0] == 9) || (helm == 12 && d[2] == 9);
    }
    n.Auras += p->Aura1 != nullptr;
  }
  return n;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  testserver::Crowd crowd(kCrowd, kMap, kX, kY, 3);
  for (auto& m : crowd.Members) {
    // Close around the player, in two rows, so the looks are large enough to see.
    const size_t i = size_t(&m - crowd.Members.data());
    m.X = uint16_t(kX - 250 + 45 * int(i % 6) * 2 + (i >= 6 ? 45 : 0));
    m.Y = uint16_t(i < 6 ? kY - 60 : kY + 70);
  }
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  for (const std::string& m : crowd.Outfits()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 6000, [&] { return Count(crowd).Auras == kCrowd; }),
                       "every member wears an aura");
  screens::RunTicks(form, client, 300);
  const Looks n = Count(crowd);
  std::cout << "helmed: " << n.Helmed << ", dyed: " << n.Dyed << ", in costume: " << n.Costumed
            << ", auras: " << n.Auras << "\n";
  ok &= screens::Check(n.Helmed == 8 && n.Dyed == 8, "eight layered members wear helms dyed by their codes");
  ok &= screens::Check(n.Costumed == 4, "four wear robes as costumes");
  // Two fireworks go up; the player and the first of the crowd reach level 13 (8/1, 8/7) with
  // their level-up marks.
  TPlayers* first = Member(crowd.Members[0].Id);
  peer.SendFrame(testserver::Fireworks({{kX + 60, kY - 150}, {kX - 120, kY - 170}}));
  peer.SendFrame(testserver::OwnAttribute(35, 13));
  peer.SendFrame(testserver::FigureAttribute(crowd.Members[0].Id, 35, 13));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return HumManage->Fireworks.size() == 4; }),
                       "two fireworks go up on 23/54");
  ok &= screens::Check(
      Player->Level == 13 && Player->EffectPicture1 && first && first->Level == 13 && first->EffectPicture1,
      "8/1 and 8/7 raise the levels and show the marks");
  screens::RunTicks(form, client, 700);
  ok &= screens::Check(!HumManage->Fireworks.empty(), "they are still in the air");
  shot = x.Grab(1024, 768);
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "looks_screenshot", kOwnId, kMap, kX, kY, Walk);
}
