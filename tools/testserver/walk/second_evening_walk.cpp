// A player's second evening against the whole test server, through the real client window, one case
// a run:
//
//   second_evening_walk <sample program folder> <case> [screens folder]
//
//   turn      in a fight the player lets the command countdown run out: a click on the bandit leader
//             then sends nothing, the server plays the round without his command (the enemy
//             strikes), the next command phase begins, and the same click sends the fight command
//             (50/3) on the leader
//   fallen    an enemy struck down lies on the field (its picked shape is lower than when it stood),
//             and a click on it sends no command while the player still acts
//   mall      a purchase in the mall takes its price off the official silver the player sees
//   mapcache  the test server's config.ini keeps the map cache (Public\Map) through the start
//
// With a screens folder (under Xvfb) the screens are grabbed into second-evening-<case>.png there.
// Exits 0 when every step of the case held.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "FullServer.h"
#include "MallSteps.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FightManage.h"
#include "hud/SM_SysTemBar.h"
#include "shell/FCtrl.h"
#include "shell/ft_Agree.h"
#include "trade/FGoodsSale.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallItemPanel.h"
#include "trade/SM_MallPopForm.h"
#include "widgets/Se_FixedButton.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPassword[] = "KV9";

class SecondEveningWalk {
 public:
  SecondEveningWalk(walk::WalkDriver& driver, walk::ServerLog& log, testserver::FullServer& server)
      : d_(driver), log_(log), server_(server) {}

  int Run(const std::string& name) {
    const std::map<std::string, int (SecondEveningWalk::*)()> cases{
        {"turn", &SecondEveningWalk::Turn},
        {"fallen", &SecondEveningWalk::Fallen},
        {"mall", &SecondEveningWalk::Mall},
        {"mapcache", &SecondEveningWalk::MapCache}};
    const auto found = cases.find(name);
    if (found == cases.end()) return d_.Fail("no case " + name);
    return (this->*found->second)();
  }

 private:
  int Enter() {
    if (int failed = walk::EnterWorld(d_, server_.walker.Account, kPassword)) return failed;
    d_.Frames(20);
    return 0;
  }

  // The fight of the server's referee, up to the first command phase in which the player acts.
  int OpenFight() {
    for (const std::string& m : server_.referee.Open(Player->Id, 101, testserver::SampleEnemies()))
      server_.game.Send(m);
    if (!d_.Until("the fight's entry plays and the player acts", [this] {
          return FightField && d_.Form().TransitionKind == 0 && FCtrl->HoldState == 0 &&
                 FightField->ActingIndex == 0 && FightField->Countdown != 255;
        }))
      return 1;
    return 0;
  }

  size_t Commands() { return log_.Starting("32 ").size(); }

  // The next command phase as the player sees it once every message of the server's step is
  // handled: the player acts, and an enemy the step sent fleeing (53/3) has risen off the field,
  // so it no longer passes over the others (a fast build gets there in a fraction of the flight).
  int NextPhaseSettles() {
    if (!d_.Until("the next command phase begins, and whoever fled has left the field", [] {
          if (!FightField || FightField->ActingIndex != 0 || FightField->Countdown == 255 ||
              FCtrl->HoldState != 0 || FightField->Fighter(0).CommandSent != 0)
            return false;
          for (int s = 0; s < TFightField::kSlots; ++s)
            if (FightField->Fighter(s).Present && FightField->Fighter(s).MoveType == 7) return false;
          return true;
        }))
      return 1;
    return 0;
  }

  // Moves the pointer to (x, y) and waits until the fighter under it is Slot.
  bool PointAt(int x, int y, int Slot, const char* what) {
    d_.MoveTo(x, y);
    return d_.Until(what, [Slot] {
      const TFightManage::TFighterRef& hover = FightManage->HoverFighter;
      return hover.Active && hover.Slot == Slot;
    });
  }

  int Turn() {
    if (int failed = Enter()) return failed;
    if (int failed = OpenFight()) return failed;
    const int32_t hp = FightField->Fighter(0).HP;
    const size_t commands = Commands();
    if (!d_.Until("the countdown reaches 10", [] { return FightField && FightField->Countdown <= 10; }) ||
        !d_.Until("the countdown runs out",
                  [] { return FightField && FightField->Countdown == 255 && FightField->ActingIndex < 0; }))
      return 1;
    if (Commands() != commands) return d_.Fail("the client sent a fight command without a click");
    // Once the countdown ran out nobody acts: a click on the bandit leader's body sends nothing.
    const TFightHum& leader = FightField->Fighter(FightField->FighterAt(0, 2));
    const int x = leader.ScreenX, y = leader.ScreenY - 25;
    d_.ClickAt(x, y);
    d_.Frames(20);
    if (Commands() != commands) return d_.Fail("a click after the countdown sent a fight command");
    if (!d_.Until("the server plays the round without the player's command: the enemy strikes",
                  [hp] { return FightField && FightField->Fighter(0).HP < hp; }))
      return 1;
    if (int failed = NextPhaseSettles()) return failed;
    // The leader's point read again, and the pointer resting there until it picks him, as a
    // player points before he clicks.
    const int leaderSlot = FightField->FighterAt(0, 2);
    if (leaderSlot < 0) return d_.Fail("the bandit leader left (0, 2)");
    const TFightHum& standing = FightField->Fighter(leaderSlot);
    const int nx = standing.ScreenX, ny = standing.ScreenY - 25;
    if (!PointAt(nx, ny, leaderSlot, "the pointer picks the bandit leader")) return 1;
    d_.Screen("second-evening-turn");
    d_.ClickAt(nx, ny);
    if (!d_.Until("the same click in the new round sends 50/3 on the leader's place (0, 2)",
                  [this] { return !log_.Starting("32 03 03 02 00 02").empty(); }))
      return 1;
    std::cout << "second evening: the round played when the turn ran out; then " << log_.Starting("32 03")[0]
              << "\n";
    return 0;
  }

  // The rows of the column through the fighter's screen point on which the pointer picks it: the
  // first and the last, -1 and -2 when none does.
  std::pair<int, int> PickedRows(int Slot) {
    const TFightHum& f = FightField->Fighter(Slot);
    const int x = f.ScreenX, bottom = f.ScreenY + 10;
    int first = -1, last = -2;
    for (int y = f.ScreenY - 140; y <= bottom; y += 2) {
      d_.MoveTo(x, y);
      const TFightManage::TFighterRef& hover = FightManage->HoverFighter;
      if (!hover.Active || hover.Slot != Slot) continue;
      if (first < 0) first = y;
      last = y;
    }
    return {first, last};
  }

  int Fallen() {
    if (int failed = Enter()) return failed;
    if (int failed = OpenFight()) return failed;
    // The weakest enemy falls to the player's first blow.
    const int target = FightField->FighterAt(1, 3);
    if (target < 0) return d_.Fail("no enemy on (1, 3)");
    const TFightHum& enemy = FightField->Fighter(target);
    const auto [standTop, standBottom] = PickedRows(target);
    std::cout << "second evening: standing, the enemy is picked from y " << standTop << " to " << standBottom
              << " (its point " << enemy.ScreenX << ", " << enemy.ScreenY << ")\n";
    if (standTop < 0) return d_.Fail("the standing enemy is never picked on its column");
    d_.ClickAt(enemy.ScreenX, (standTop + standBottom) / 2);
    if (!d_.Until("the click sends 50/3", [this] { return !log_.Starting("32 03").empty(); }) ||
        !d_.Until("the server's round fells the enemy", [&enemy] { return enemy.HP <= 0; }))
      return 1;
    if (int failed = NextPhaseSettles()) return failed;
    if (enemy.MoveType != 8 || enemy.Action != 26)
      return d_.Fail("the fallen enemy does not play the lying action");
    d_.Frames(20);
    const auto [lieTop, lieBottom] = PickedRows(target);
    std::cout << "second evening: fallen, it is picked from y " << lieTop << " to " << lieBottom << "\n";
    d_.Screen("second-evening-fallen");
    if (lieTop < 0) return d_.Fail("the fallen enemy is never picked on its column");
    if ((lieBottom - lieTop) * 3 > (standBottom - standTop) * 2 || lieTop <= standTop + 10)
      return d_.Fail("the fallen enemy still stands on the field");
    const size_t commands = Commands();
    d_.ClickAt(enemy.ScreenX, (lieTop + lieBottom) / 2);
    d_.Frames(60);
    if (Commands() != commands) return d_.Fail("a click on the fallen enemy sent a command");
    if (FightField->ActingIndex != 0) return d_.Fail("a click on the fallen enemy ended the player's choice");
    std::cout << "second evening: the fallen enemy lies and takes no click\n";
    return 0;
  }

  int Mall() {
    if (int failed = Enter()) return failed;
    std::vector<std::string> messages;
    testserver::MallCommand("mall", messages, server_.mall.get());
    for (const std::string& m : messages) server_.game.Send(m);
    if (!d_.Until("the catalogue and the balances arrive", [] {
          return FGoodsSale && FGoodsSale->CategoryCount(1) > 0 && Player->OfficialSilver == 1000;
        }))
      return 1;
    d_.Click(*SM_SysTemBar->SystemButtons[8]);
    if (!d_.Until("the mall opens", [] { return SM_MallForm && SM_MallForm->Visible; })) return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(30);
    const TSM_MallItemPanel& card = *SM_MallForm->Cards[1];
    if (!card.Visible || !card.BuyButton->Visible) return d_.Fail("the first card shows no buy button");
    d_.Click(*card.BuyButton);
    if (!d_.Until("the purchase dialog opens", [] { return SM_MallPopForm && SM_MallPopForm->Visible; }))
      return 1;
    const int32_t price = SM_MallPopForm->PriceSilver;
    d_.Frames(10);
    d_.Click(*SM_MallPopForm->OkButton);
    if (!d_.Until("the purchase reaches the server (66/1)",
                  [this] { return !log_.Starting("42 01").empty(); }))
      return 1;
    if (!d_.Until("the server takes the price off the official silver",
                  [price] { return Player->OfficialSilver == 1000 - price; }))
      return 1;
    d_.Frames(30);
    d_.Screen("second-evening-mall");
    std::cout << "second evening: the purchase took " << price << " and left " << Player->OfficialSilver
              << "\n";
    return 0;
  }

  int MapCache() {
    // The folder was written before the client started (main).
    if (!d_.Until("the agreement shows", [] { return ft_Agree && ft_Agree->Visible; })) return 1;
    if (!fs::exists(fs::path(d_.Folder()) / "Public" / "Map" / "1002.map"))
      return d_.Fail("the start removed the map cache Public\\Map");
    std::cout << "second evening: the map cache stayed\n";
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::FullServer& server_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(
      argc, argv, "second_evening_walk", true,
      [](walk::FullServerRun& run) {
        return SecondEveningWalk(run.driver, run.log, run.server).Run(run.args.caseName);
      },
      [](testserver::FullServer&, walk::ServerLog&, const walk::WalkArguments& args) {
        // A map cache the client wrote on an earlier run.
        fs::create_directories(fs::path(args.folder) / "Public" / "Map");
        std::ofstream(fs::path(args.folder) / "Public" / "Map" / "1002.map") << "cache";
      });
}
