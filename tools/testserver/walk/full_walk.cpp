// Walks into the world against the whole test server, every step scripts/run.sh registers, through
// the real client window: the login, the world entry with all the messages the server sends for it,
// a walk around the yard's wall, a fight played until its last enemy falls, and a window of each
// subsystem opened and closed again by its Ctrl key, none of them looking up a picture or sound the
// sample folder lacks. Built with the sanitizers, any report ends the program with a failure; exits 0
// when every step held.
//
//   full_walk <sample program folder> [screens folder]
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "FightSteps.h"
#include "FullServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "map/Map.h"
#include "shell/FCtrl.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Component.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr char kPassword[] = "KV9";
constexpr int32_t kGoalX = 550, kGoalY = 830;  // below the yard's south wall
// The Ctrl keys of the windows: skills, emotes, generals' experience, purse, help, items, satellite
// map (no window of its own), options, backpack, quests, friends, status, trade.
constexpr char kWindowKeys[] = "AEFGHIOPQRST";

int LivingEnemy() {
  for (int s = 1; s < TFightField::kSlots; ++s) {
    const TFightHum& f = FightField->Fighter(s);
    if (f.Present && f.HP > 0 && f.Column <= 1) return s;
  }
  return -1;
}

std::set<const TSe_Component*> VisibleWindows() {
  std::set<const TSe_Component*> shown;
  if (Se_UIHandler)
    for (const TSe_Component* w : Se_UIHandler->Windows)
      if (w && w->Visible) shown.insert(w);
  return shown;
}

class FullWalk {
 public:
  FullWalk(walk::WalkDriver& driver, walk::ServerLog& log, testserver::FullServer& server)
      : d_(driver), log_(log), server_(server) {}

  int Run() {
    const testserver::WorldCharacter& c = server_.walker;
    if (int failed = walk::EnterWorld(d_, c.Account, kPassword)) return failed;
    // Everything the whole server sends after 95/4 and 20/6 arrives and is dispatched.
    if (!d_.Until("the server hears 95/4 and 20/6",
                  [this] { return !log_.Starting("5F 04").empty() && !log_.Starting("14 06").empty(); }))
      return 1;
    d_.Frames(60);
    d_.Screen("full-world");
    if (int failed = d_.NothingMissing()) return failed;
    // The entry's tip window stands where the fight's enemies will: the player closes it.
    if (PromptWindow && PromptWindow->Visible && PromptWindow->BottomCloseButton) {
      d_.Click(*PromptWindow->BottomCloseButton);
      if (!d_.Until("the tip window closes", [] { return !PromptWindow->Visible; })) return 1;
    }
    // Each part in turn looks up no picture or sound the sample folder lacks (the memo keeps only
    // its latest lines, so each is read before the next part).
    for (int (FullWalk::*part)() : {&FullWalk::Walk, &FullWalk::Fight, &FullWalk::Windows}) {
      if (int failed = (this->*part)()) return failed;
      if (int failed = d_.NothingMissing()) return failed;
    }
    std::cout << "full walk: login, world entry, walk, fight and windows held" << std::endl;
    d_.Form().CloseConfirmed = true;
    return 0;
  }

 private:
  int Walk() {
    d_.ClickAt(kGoalX - Map->ViewX, kGoalY - Map->ViewY);
    if (!d_.Until("the click plans a route around the wall", [] { return Player->RouteLength >= 3; }))
      return 1;
    if (!d_.Until("the player arrives",
                  [] { return Player->Idle && Player->RouteIndex == Player->RouteLength; }))
      return 1;
    if (!d_.Until("the server hears the walk (6/1)", [this] { return !log_.Starting("06 01").empty(); }))
      return 1;
    return 0;
  }

  static bool AnyoneFleeing() {
    for (int s = 0; s < TFightField::kSlots; ++s)
      if (FightField->Fighter(s).Present && FightField->Fighter(s).MoveType == 7) return true;
    return false;
  }

  // The referee of the whole server plays each round the player commands by a click on an enemy.
  int Fight() {
    testserver::FightReferee& referee = server_.referee;
    for (const std::string& m : referee.Open(server_.walker.Id, 101, testserver::SampleEnemies()))
      server_.game.Send(m);
    if (!d_.Until("the fight opens and the player acts", [this] {
          return FightField && d_.Form().TransitionKind == 0 && FCtrl->HoldState == 0 &&
                 FightField->ActingIndex == 0;
        }))
      return 1;
    d_.Screen("full-fight");
    for (int round = 0; round < 12 && !referee.Over(); ++round) {
      const int target = LivingEnemy();
      if (target < 0) return d_.Fail("no enemy stands while the referee has one");
      const TFightHum& enemy = FightField->Fighter(target);
      const int hp = enemy.HP;
      // The command bar slides in with the phase; a click before it rests may be taken by it.
      bool heard = false;
      for (int attempt = 0; attempt < 4 && !heard; ++attempt) {
        d_.Frames(60);
        d_.HoverAt(enemy.ScreenX, enemy.ScreenY - 20);
        d_.ClickAt(enemy.ScreenX, enemy.ScreenY - 20);
        for (int i = 0; i < 120 && !heard; ++i) {
          d_.Step();
          heard = log_.Starting("32 ").size() > size_t(round);
        }
      }
      if (!heard) {
        for (const TSe_Component* w : VisibleWindows())
          std::cerr << "shown: " << typeid(*w).name() << " at " << w->X << "," << w->Y << " " << w->Width
                    << "x" << w->Height << "\n";
      }
      if (!heard)
        return d_.Fail("no command for the enemy at " + std::to_string(enemy.ScreenX) + "," +
                       std::to_string(enemy.ScreenY));
      if (!d_.Until("the round takes the enemy's HP",
                    [&] { return !FightField || FightField->Fighter(target).HP < hp; }))
        return 1;
      // An enemy the server's step sent fleeing rises over the others for a second: a click
      // before it has gone may pick it instead of the enemy under the pointer.
      if (!d_.Until("the next command phase or the end, and whoever fled has left the field", [&] {
            return referee.Over() ||
                   (FightField && FightField->ActingIndex == 0 && FCtrl->HoldState == 0 && !AnyoneFleeing());
          }))
        return 1;
    }
    if (!referee.Over()) return d_.Fail("the enemies still stand after twelve rounds");
    if (!d_.Until("the fight ends and the map returns",
                  [] { return !FightField && Player->InFight == 0 && FCtrl->HoldState == 0; }))
      return 1;
    return 0;
  }

  int Windows() {
    d_.Frames(30);
    std::string unchanged;
    for (const char* key = kWindowKeys; *key; ++key) {
      const std::set<const TSe_Component*> before = VisibleWindows();
      const SDL_Keycode sym = SDL_Keycode(*key - 'A' + 'a');
      const SDL_Scancode code = SDL_Scancode(SDL_SCANCODE_A + (*key - 'A'));
      d_.Key(sym, code, KMOD_LCTRL);
      d_.Frames(30);  // the window asks the server and its answer is drawn
      if (VisibleWindows() == before) unchanged += *key;
      d_.Screen(std::string("full-ctrl-") + *key);
      d_.Key(sym, code, KMOD_LCTRL);
      d_.Frames(10);
    }
    if (!unchanged.empty()) return d_.Fail("Ctrl+ these keys showed no window: " + unchanged);
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::FullServer& server_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(argc, argv, "full_walk", false, [](walk::FullServerRun& run) {
    return FullWalk(run.driver, run.log, run.server).Run();
  });
}
