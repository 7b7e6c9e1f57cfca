// The server putting the player back where he started, against the whole test server, through the
// real client window, one case a run:
//
//   placement_walk <sample program folder> <case> [screens folder]
//
//   scene   a click walks the walker to a point of the yard (6/1); the server takes him back to his
//           entry place by a scene change (12, then 5/4); a click on the same point reaches the
//           server again as a 6/1 to the same point, and the player walks
//   jump    the same, with the server's position message for the walker (7) instead of the scene
//           change
//
// With a screens folder (under Xvfb) the screens are grabbed into placement-<case>-*.png there.
// Exits 0 when every step of the case held.
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "FullServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "support/PeerReplies.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr char kPassword[] = "KV9";
// A point of the walled yard a little south-east of the walker's entry place.
constexpr int32_t kYardX = 620, kYardY = 650;

class PlacementWalk {
 public:
  PlacementWalk(walk::WalkDriver& driver, walk::ServerLog& log, testserver::FullServer& server)
      : d_(driver), log_(log), server_(server) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name, {{"scene", &PlacementWalk::Scene}, {"jump", &PlacementWalk::Jump}});
  }

 private:
  int Enter() {
    if (int failed = walk::EnterPastEntryNotes(d_, log_, server_.walker.Account, kPassword)) return failed;
    if (!d_.Until("the world entry's 5/4 readies the scene", [] { return HumManage->SceneReady; })) return 1;
    d_.Frames(20);
    return 0;
  }

  std::vector<std::string> Walks() { return log_.Starting("06 01"); }

  // The target of a 6/1's hex line: bytes 3 to 6.
  static std::string TargetOf(const std::string& hex) { return hex.size() >= 20 ? hex.substr(9, 11) : hex; }

  // A click on the yard point reaches the server as a 6/1 and the player leaves his place; the
  // 6/1's hex line, empty when either did not come.
  std::string ClickYard(const char* what) {
    const size_t walks = Walks().size();
    const int32_t x = Player->MapX, y = Player->MapY;
    d_.ClickAt(kYardX - Map->ViewX, kYardY - Map->ViewY);
    if (!d_.Until(what, [&] { return Walks().size() > walks && (Player->MapX != x || Player->MapY != y); }))
      return "";
    return Walks()[walks];
  }

  bool ArrivedAtTarget() {
    return d_.Until("the player reaches the yard point", [] {
      return Player->Idle && Player->RouteIndex == Player->RouteLength && Player->MapX == Player->TargetX &&
             Player->MapY == Player->TargetY;
    });
  }

  // The server has put the player on his entry place, the scene ready and nothing in front of it.
  bool PlacedAtEntry() {
    const testserver::WorldCharacter& w = server_.walker;
    return d_.Until("the server's placement puts the player back on his entry place", [this, &w] {
      return Player->MapX == w.X && Player->MapY == w.Y && HumManage->SceneReady &&
             !EventManage->SceneChanging && d_.Form().TransitionKind == 0 &&
             !(NoticeBox && NoticeBox->Visible);
    });
  }

  // The walk, the server's placement (place), and the same click again: a second 6/1 to the same
  // target, whose check byte the server accepts.
  int WalkPlaceAndWalkAgain(const std::string& name, void (PlacementWalk::*place)()) {
    if (int failed = Enter()) return failed;
    const std::string first = ClickYard("the first click walks the player");
    if (first.empty() || !ArrivedAtTarget()) return 1;
    (this->*place)();
    if (!PlacedAtEntry()) return 1;
    d_.Frames(20);
    const std::string second = ClickYard("the click on the last walk's point walks the player again");
    if (second.empty()) return 1;
    d_.Frames(30);
    d_.Screen("placement-" + name);
    if (TargetOf(second) != TargetOf(first))
      return d_.Fail("the second walk goes to " + TargetOf(second) + ", the first to " + TargetOf(first));
    for (const std::string& line : log_.Starting("6/1 check"))
      if (line.find(" ok") == std::string::npos) return d_.Fail(line);
    std::cout << "placement: " << name << ": the last walk's point is reported again (" << second << ")\n";
    return 0;
  }

  // The server takes the walker back to the large field at his entry place ("army leavewar").
  void SendSceneChange() {
    std::vector<std::string> messages;
    std::string error;
    testserver::ArmyCommand("army leavewar", server_.walker.Id, messages, error);
    for (const std::string& m : messages) server_.game.Send(m);
  }

  // The server's position message for the walker: his entry place on his map.
  void SendPosition() {
    const testserver::WorldCharacter& w = server_.walker;
    server_.game.Send(testsupport::FigurePosition(w.Id, w.Map, w.X, w.Y));
  }

  int Scene() { return WalkPlaceAndWalkAgain("scene", &PlacementWalk::SendSceneChange); }
  int Jump() { return WalkPlaceAndWalkAgain("jump", &PlacementWalk::SendPosition); }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::FullServer& server_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(
      argc, argv, "placement_walk", true, [](walk::FullServerRun& run) {
        return PlacementWalk(run.driver, run.log, run.server).Run(run.args.caseName);
      });
}
