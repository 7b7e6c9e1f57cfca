// Walks into the world through the real client window against the test server: the login chain
// with the account that has a character, the own record and stats arriving, the large map drawn
// with the player standing at the record's point inside a walled yard, and a click outside the
// yard that walks it around the wall through the gate; the server logs exactly one 6/1 with the
// route's end and a check byte it recomputes.
//
//   world_walk <sample program folder> [screens folder]
//
// With a screens folder (under Xvfb, see world.sh) the standing and walking player are grabbed
// into world-standing.png and world-walking.png there. Exits 0 when all of that held.
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ServerList.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "shell/FCtrl.h"

namespace {

constexpr char kPassword[] = "KV9";
// Below the yard's south wall, straight south of the player: the straight line is walled off.
constexpr int32_t kGoalX = 550, kGoalY = 830;

uint8_t HexAt(const std::string& hex, size_t byte) {
  return static_cast<uint8_t>(std::stoi(hex.substr(byte * 3, 2), nullptr, 16));
}

class WorldWalk {
 public:
  WorldWalk(walk::WalkDriver& driver, walk::ServerLog& log, const testserver::WorldCharacter& c)
      : d_(driver), log_(log), c_(c) {}

  int Run() {
    if (int failed = walk::LogInToWorld(d_, c_.Account, kPassword)) return failed;
    if (!d_.Until("the own record enters the world", [] {
          return Player && Player->EnteredWorld && FCtrl && FCtrl->InWorld && Map && Map->MapWidth > 0;
        }))
      return 1;
    if (!d_.Until("the general of 15/8 joins the player", [] {
          const TFollowNpc* g = Player->General(1);
          return g && g->Present && g->NpcNo == testserver::kGeneralNpc;
        }))
      return 1;
    // The entry's transition takes no clicks until it ends.
    if (!d_.Until("the entry's transition ends", [this] { return d_.Form().TransitionKind == 0; })) return 1;
    d_.Frames(5);
    if (Player->MapX != c_.X || Player->MapY != c_.Y || Player->MapNo != c_.Map || Player->Level != c_.Level)
      return d_.Fail("the player stands at " + std::to_string(Player->MapX) + "," +
                     std::to_string(Player->MapY) + " on map " + std::to_string(Player->MapNo));
    if (!d_.Until("the server answers the clock and hears 95/4 and 20/6", [this] {
          return !log_.Starting("11 00").empty() && !log_.Starting("5F 04").empty() &&
                 !log_.Starting("14 06").empty();
        }))
      return 1;
    d_.Screen("world-standing");

    d_.ClickAt(kGoalX - Map->ViewX, kGoalY - Map->ViewY);
    if (!d_.Until("the click plans a route around the wall", [] { return Player->RouteLength >= 3; }))
      return 1;
    d_.Frames(25);
    d_.Screen("world-walking");
    if (!d_.Until("the player arrives",
                  [] { return Player->Idle && Player->RouteIndex == Player->RouteLength; }))
      return 1;
    return Check();
  }

 private:
  int Check() {
    const std::vector<std::string> walks = log_.Starting("06 01");
    if (walks.size() != 1) return d_.Fail(std::to_string(walks.size()) + " walk reports, not one");
    const std::string& w = walks[0];
    const int32_t x = HexAt(w, 3) | HexAt(w, 4) << 8, y = HexAt(w, 5) | HexAt(w, 6) << 8;
    if (x != Player->MapX || y != Player->MapY)
      return d_.Fail("6/1 names " + std::to_string(x) + "," + std::to_string(y) +
                     " but the player stands at " + std::to_string(Player->MapX) + "," +
                     std::to_string(Player->MapY));
    if (std::abs(x - kGoalX) > 20 || std::abs(y - kGoalY) > 20)
      return d_.Fail("the walk ended away from the click");
    const std::vector<std::string> checks = log_.Starting("6/1 check");
    if (checks.size() != 1 || checks[0].find(" ok") == std::string::npos)
      return d_.Fail("the server's check of 6/1: " + (checks.empty() ? std::string("none") : checks[0]));
    std::cout << "world walk: the server received 6/1 " << w << " (" << checks[0] << ")" << std::endl;
    // A picture or sound the login chain and the world look up and the folder lacks would show as a
    // blank or play nothing.
    return d_.NothingMissing();
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::WorldCharacter c_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWorldWalk<WorldWalk>(argc, argv, "world_walk");
}
