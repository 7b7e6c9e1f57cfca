// The scene change against the whole test server, through the real client window, one case a run:
//
//   scene_walk <sample program folder> <case> [screens folder]
//
//   name    a click on the yard's door takes the player to map 1001; once the scene is ready the
//           status panel keeps the name the scene change brought ("小村", of its scene set 1001),
//           tick after tick
//   ferry   the ferryman enters the world on map 2005 of scene set 1005 (the own record gives the
//           two apart): the ferry's block (its boatman, on the village's picture map), its name
//           "渡口" and its snow; of two players the server moves (12), the one on map 2005 is drawn,
//           the one on map 1005 is not. The landing's door takes him across to map 2006 of the same
//           scene set: the same block, name and weather, and now the player on map 2006 is drawn
//   guest   the server lists the player as a city-war guest (41/51): a click on the map sends no
//           walk; after the next scene change (the server takes him to the large field) the same
//           click walks him there
//   ready   the server holds back its 5/4 after a scene change: the buff window's detail box does
//           not open under the mouse and a click on the map walks nowhere; once the server sends
//           5/4 the box opens and the click walks
//
// With a screens folder (under Xvfb) the screens are grabbed into scene-<case>-*.png there. Exits 0
// when every step of the case held.
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "CrowdSteps.h"
#include "EventSteps.h"
#include "FullServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "hud/MR_BuffForm.h"
#include "hud/MR_BuffPanel.h"
#include "hud/Se_MainStatus.h"
#include "map/EventManage.h"
#include "map/FT_EffectManage.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "widgets/MR_ExpPanel.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr char kPassword[] = "KV9";
// A point of the walled yard a little south-east of the walker's place (550, 590).
constexpr int32_t kYardX = 620, kYardY = 650;

class SceneWalk {
 public:
  SceneWalk(walk::WalkDriver& driver, walk::ServerLog& log, testserver::FullServer& server)
      : d_(driver), log_(log), server_(server) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name,
                         {{"name", &SceneWalk::Name},
                          {"ferry", &SceneWalk::Ferry},
                          {"guest", &SceneWalk::Guest},
                          {"ready", &SceneWalk::Ready}});
  }

 private:
  int Enter(const std::string& Account = testserver::WorldCharacter{}.Account) {
    if (int failed = walk::EnterWorld(d_, Account, kPassword)) return failed;
    if (!d_.Until("the world entry's 5/4 readies the scene", [] { return HumManage->SceneReady; })) return 1;
    d_.Frames(20);
    return 0;
  }

  void Command(const std::string& line) {
    std::string reply;
    if (!testserver::SceneCommand(line, server_.walker.Id, server_.game, reply)) reply = "unknown";
    std::cout << "scene: " << line << ": " << reply << "\n";
  }

  // The server takes the walker back to the large field at his entry place ("army leavewar").
  void LeaveForTheField() {
    std::vector<std::string> messages;
    std::string error;
    testserver::ArmyCommand("army leavewar", server_.walker.Id, messages, error);
    for (const std::string& m : messages) server_.game.Send(m);
  }

  // The scene change has placed the player on Map and its transition and name have passed.
  bool Arrived(uint16_t MapNo) {
    return d_.Until("the scene change places the player", [this, MapNo] {
      return Player->MapNo == MapNo && !EventManage->SceneChanging && d_.Form().TransitionKind == 0 &&
             !(NoticeBox && NoticeBox->Visible);
    });
  }

  size_t Walks() { return log_.Starting("06 01").size(); }

  // The walks sent and the player's place before a click on the yard point.
  struct Before {
    size_t walks;
    int32_t x, y;
  };
  Before ClickYard() {
    const Before before{Walks(), Player->MapX, Player->MapY};
    d_.ClickAt(kYardX - Map->ViewX, kYardY - Map->ViewY);
    return before;
  }
  // A 6/1 went out since and the player has left his place.
  bool Walked(const Before& b) { return Walks() > b.walks && (Player->MapX != b.x || Player->MapY != b.y); }
  // No walk reaches the server (a city-war guest's view may still follow the click).
  bool ClickSendsNoWalk() {
    const Before before = ClickYard();
    d_.Frames(90);
    return Walks() == before.walks;
  }
  bool ClickWalks() {
    const Before before = ClickYard();
    return d_.Until("the click walks the player", [&] { return Walked(before); });
  }

  std::string SceneShown() const {
    return MainStatus && MainStatus->SceneLine ? MainStatus->SceneLine->GetText() : "";
  }

  int Name() {
    if (int failed = Enter()) return failed;
    if (!d_.Until("the status panel names the large field", [this] { return SceneShown() == B5("城郊"); }))
      return 1;
    const TDoor* door = EventManage->Block.DoorCount >= 1 ? EventManage->Block.Doors[1].get() : nullptr;
    if (!door) return d_.Fail("the yard has no door");
    d_.ClickAt(door->Left + door->Width * TMap::kCellPixels / 2 - Map->ViewX,
               door->Top + door->Height * TMap::kCellPixels / 2 - Map->ViewY);
    if (!Arrived(1001) || !d_.Until("the scene's 5/4 readies it", [] { return HumManage->SceneReady; }))
      return 1;
    d_.Frames(60);
    d_.Screen("scene-name");
    const std::string expected = B5("小村");
    if (SceneShown() != expected || HumManage->SceneName != expected)
      return d_.Fail("the status panel reads \"" + SceneShown() + "\" after the scene change");
    std::cout << "scene: the status panel keeps the scene's name\n";
    return 0;
  }

  // The ferry's scene set on MapNo: its block, name and weather on the village's picture map.
  bool AtTheFerry(uint16_t MapNo) {
    const bool placed = d_.Until("the player stands on the ferry's map in its scene set", [this, MapNo] {
      return Player->MapNo == MapNo && Player->SceneNumber == testserver::kFerryScene &&
             SceneShown() == B5("渡口");
    });
    if (!placed) return false;
    if (EventManage->BlockMapNo != testserver::kFerryScene || EventManage->PictureMapNo(0) != 1001)
      return d_.Fail("the block of " + std::to_string(EventManage->BlockMapNo) + " is loaded") == 0;
    const TMapNpc* boatman = MapNpcFigures ? MapNpcFigures->At(1) : nullptr;
    if (!boatman || boatman->NpcNo != 6) return d_.Fail("the ferry's boatman is missing") == 0;
    if (HumManage->SceneName != B5("渡口")) return d_.Fail("the figures keep another scene name") == 0;
    if (FT_EffectManage->WeatherBits != TFT_EffectManage::kSnow)
      return d_.Fail("the weather bits are " + std::to_string(FT_EffectManage->WeatherBits)) == 0;
    return true;
  }

  // The server moves Here to map MapNo and Away to map Elsewhere (12): only Here is drawn.
  bool OnlyThoseOnTheMapAreDrawn(int32_t Here, uint16_t MapNo, int32_t Away, uint16_t Elsewhere) {
    for (int32_t id : {Here, Away})
      server_.game.Send(testserver::OtherRecord(id, 1, 1, 2, 3, 1002, 400, 400, "P" + std::to_string(id)));
    // Right of the notice the server greets with, clear of the stalls.
    server_.game.Send(testserver::SceneChange(Here, MapNo, 760, 520, testserver::kFerryScene));
    server_.game.Send(testserver::SceneChange(Away, Elsewhere, 720, 520, 1002));
    if (!d_.Until("the player on the map is drawn", [Here] { return HumManage->FindHumanSlot(Here) != 0; }))
      return false;
    d_.Frames(30);
    if (HumManage->FindHumanSlot(Away) != 0)
      return d_.Fail("the player on map " + std::to_string(Elsewhere) + " is drawn") == 0;
    return true;
  }

  int Ferry() {
    if (int failed = walk::EnterPastEntryNotes(d_, log_, testserver::Ferryman().Account, kPassword))
      return failed;
    if (!d_.Until("the world entry's 5/4 readies the scene", [] { return HumManage->SceneReady; })) return 1;
    d_.Frames(120);  // the entry's floating notices fade before the pictures
    constexpr int32_t kRower = 7101, kStranger = 7102, kTraveller = 7103;
    if (!AtTheFerry(testserver::kFerryBank) ||
        !OnlyThoseOnTheMapAreDrawn(kRower, testserver::kFerryBank, kStranger, testserver::kFerryScene))
      return 1;
    d_.Screen("scene-ferry");
    std::cout << "scene: the own record's map and scene set come apart\n";

    const TDoor* door = EventManage->Block.DoorCount >= 1 ? EventManage->Block.Doors[1].get() : nullptr;
    if (!door) return d_.Fail("the landing has no door");
    d_.ClickAt(door->Left + door->Width * TMap::kCellPixels / 2 - Map->ViewX,
               door->Top + door->Height * TMap::kCellPixels / 2 - Map->ViewY);
    if (!Arrived(testserver::kFarBank) ||
        !d_.Until("the scene's 5/4 readies it", [] { return HumManage->SceneReady; }))
      return 1;
    if (!AtTheFerry(testserver::kFarBank) ||
        !OnlyThoseOnTheMapAreDrawn(kTraveller, testserver::kFarBank, kRower, testserver::kFerryBank))
      return 1;
    d_.Screen("scene-ferry-across");
    std::cout << "scene: the door's map and scene set come apart\n";
    return 0;
  }

  int Guest() {
    if (int failed = Enter()) return failed;
    Command("cityguests");
    if (!d_.Until("41/51 makes the walker a city-war guest", [] { return Player->CityWarOut != 0; }))
      return 1;
    const int32_t x = Player->MapX, y = Player->MapY, viewX = Map->ViewX, viewY = Map->ViewY;
    if (!ClickSendsNoWalk()) return d_.Fail("the city-war guest walked");
    for (int press = 0; press < 3; ++press) {
      d_.Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
      d_.Frames(20);
    }
    if (Player->MapX != x || Player->MapY != y || Map->ViewX != viewX || Map->ViewY != viewY)
      return d_.Fail("the city-war guest's figure or view moved");
    d_.Screen("scene-guest");
    LeaveForTheField();
    if (!Arrived(testserver::WorldCharacter{}.Map) ||
        !d_.Until("the scene's 5/4 readies it", [] { return HumManage->SceneReady; }))
      return 1;
    if (Player->CityWarOut) return d_.Fail("the scene change kept the city-war mark");
    if (!ClickWalks()) return 1;
    std::cout << "scene: the guest walks again after the scene change\n";
    return 0;
  }

  // The first icon the buff window shows, null when none.
  static const TMR_BuffPanel* ShownIcon() {
    for (int n = 1; n <= TMR_BuffForm::kIcons; ++n)
      if (MR_BuffForm->Shown[size_t(n)]) return MR_BuffForm->Icon(n);
    return nullptr;
  }

  void HoverOn(const TMR_BuffPanel& icon) {
    const TRect r = icon.GetScreenRect();
    d_.HoverAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    d_.Frames(30);
  }

  int Ready() {
    if (int failed = Enter()) return failed;
    for (const std::string& m : testserver::BuffStates(server_.walker.Id)) server_.game.Send(m);
    if (!d_.Until("the buff window shows its icons", [] { return ShownIcon() != nullptr; })) return 1;
    const TMR_BuffPanel& icon = *ShownIcon();
    HoverOn(icon);
    if (!MR_BuffForm->DetailBox->Visible)
      return d_.Fail("the buff window's box does not open under the mouse");
    d_.MoveTo(kYardX - Map->ViewX, kYardY - 120 - Map->ViewY);
    d_.Frames(30);

    Command("sceneready hold");
    LeaveForTheField();
    if (!Arrived(testserver::WorldCharacter{}.Map)) return 1;
    d_.Frames(60);
    if (HumManage->SceneReady) return d_.Fail("the scene is ready without its 5/4");
    HoverOn(icon);
    d_.Screen("scene-ready-held");
    if (MR_BuffForm->DetailBox->Visible) return d_.Fail("the buff window opened its box before 5/4");
    const int32_t x = Player->MapX, y = Player->MapY;
    if (!ClickSendsNoWalk() || Player->MapX != x || Player->MapY != y)
      return d_.Fail("the mouse walked before 5/4");

    Command("sceneready release");
    HoverOn(icon);
    if (!d_.Until("after 5/4 the buff window opens its box under the mouse",
                  [] { return MR_BuffForm->DetailBox->Visible; }))
      return 1;
    d_.Screen("scene-ready-sent");
    if (!ClickWalks()) return 1;
    std::cout << "scene: the buff window and the mouse walk waited for 5/4\n";
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::FullServer& server_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(argc, argv, "scene_walk", true, [](walk::FullServerRun& run) {
    return SceneWalk(run.driver, run.log, run.server).Run(run.args.caseName);
  });
}
