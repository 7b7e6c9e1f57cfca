// Scene changes that once stopped the game, through the test server peer; the walk plays the
// server's side only, one case a fresh client:
//   missing   scene changes to maps the pack lacks: the first is named once in the message box while
//             the frame loop goes on, the many that follow name nothing more, and a scene change to
//             a map the pack has enters it;
//   replaced  a scene change to a map the pack lacks, at once one to a map it has, whose name takes
//             the message box, then one to another map it lacks: once the name has gone, the box
//             names that map until the player clicks it;
//   left      scene changes to two maps the pack lacks and at once to one it has: once the scene's
//             name has gone, no notice names a map the player has left;
//   cutscene  a scene change during the story's cut-scene (1/12) leaves its background on the
//             screen.
// Under X (DISPLAY set) it also writes <out>-missing.png, <out>-replaced.png, <out>-left.png,
// <out>-cutscene-before.png and <out>-cutscene.png; ctest runs it on SDL's dummy driver.
// Usage: scene_change_walk <sample folder> <case> [<out.png>]
#include <cstdint>
#include <string>

#include "EventSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/FMoviePlayer.h"
#include "map/Map.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ft_Agree.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;
constexpr uint16_t kMissingMaps[] = {0, 9};
// The sample scene set of the map, which names its scene and its event block, and the name.
constexpr uint16_t kNamedSceneSet = kMap;
constexpr const char* kSceneName = "城郊";
constexpr const char* kStoryBackground = "Opening";

class Walk : public screens::PeerSteps {
 public:
  using PeerSteps::PeerSteps;

  bool Enter(const std::string& Label) {
    if (!Check(screens::EnterWorldThroughPeer(f_, c_, peer_, kOwnId, kMap, kX, kY), Label + ": in the world"))
      return false;
    SettleInWorld(0, true, Label + ": the agreement is accepted");
    return Ok;
  }

  void Missing() {
    if (!Enter("missing")) return;
    peer_.SendFrame(testserver::SceneChange(kOwnId, 0, kX, kY, 0));
    if (!Until(
            3000, [] { return screens::NoticeShows("0.Map" + B5("...請下載更新")); },
            "missing: the message box names the map the pack lacks"))
      return;
    Shot("-missing");
    screens::ClickOn(f_, c_, *NoticeBox);
    if (!Until(
            2000, [] { return !NoticeBox->Visible; }, "missing: a click closes the message box"))
      return;
    for (int i = 0; i < 20; ++i)
      for (const uint16_t scene : kMissingMaps)
        peer_.SendFrame(testserver::SceneChange(kOwnId, scene, kX, kY, 0));
    Ticks(1500);
    Check(!NoticeBox->Visible, "missing: forty more scene changes to missing maps name nothing more");
    peer_.SendFrame(testserver::SceneChange(kOwnId, kMap, kX, kY, kMap));
    Until(
        3000, [] { return Player && Player->MapNo == kMap && Map && Map->MapWidth > 0; },
        "missing: a scene change to a map the pack has enters it");
  }

  void Replaced() {
    if (!Enter("replaced")) return;
    peer_.SendFrame(testserver::SceneChange(kOwnId, 0, kX, kY, 0));
    peer_.SendFrame(testserver::SceneChange(kOwnId, kMap, kX, kY, kNamedSceneSet));
    if (!Until(
            3000, [] { return Player && Player->MapNo == kMap && screens::NoticeShows(B5(kSceneName)); },
            "replaced: the map the pack has is entered and its name takes the message box"))
      return;
    peer_.SendFrame(testserver::SceneChange(kOwnId, 9, kX, kY, 0));
    if (!Until(
            8000, [] { return screens::NoticeShows("9.Map" + B5("...請下載更新")); },
            "replaced: once the name has gone, the message box names the next map the pack lacks"))
      return;
    Ticks(4000);
    Check(screens::NoticeShows("9.Map" + B5("...請下載更新")),
          "replaced: the notice stays until it is clicked");
    Shot("-replaced");
    screens::ClickOn(f_, c_, *NoticeBox);
    if (!Until(
            2000, [] { return !NoticeBox->Visible; }, "replaced: a click closes the message box"))
      return;
    peer_.SendFrame(testserver::SceneChange(kOwnId, 8, kX, kY, 0));
    if (!Until(
            3000, [] { return Player && Player->MapNo == 8; },
            "replaced: a third map the pack lacks is entered"))
      return;
    Ticks(1500);
    Check(!NoticeBox->Visible, "replaced: once clicked, the notice names no other map");
  }

  void Left() {
    if (!Enter("left")) return;
    const auto missing = [](uint16_t Scene) { return std::to_string(Scene) + ".Map" + B5("...請下載更新"); };
    peer_.SendFrame(testserver::SceneChange(kOwnId, 3333, kX, kY, 0));
    if (!Until(
            3000, [&] { return screens::NoticeShows(missing(3333)); },
            "left: the message box names the map the pack lacks"))
      return;
    peer_.SendFrame(testserver::SceneChange(kOwnId, 3334, kX, kY, 0));
    peer_.SendFrame(testserver::SceneChange(kOwnId, kMap, kX, kY, kNamedSceneSet));
    if (!Until(
            3000, [] { return Player && Player->MapNo == kMap && screens::NoticeShows(B5(kSceneName)); },
            "left: the map the pack has is entered and its name takes the message box"))
      return;
    if (!Until(
            8000, [] { return !screens::NoticeShows(B5(kSceneName)); }, "left: the scene's name goes"))
      return;
    bool named = false;
    for (int i = 0; i < 40; ++i) {
      Ticks(100);
      named = named || screens::NoticeShows(missing(3334)) || screens::NoticeShows(missing(3333));
    }
    Check(!named, "left: on a map the pack has, no notice names a map he has left");
    Shot("-left");
  }

  void CutScene() {
    if (!Enter("cutscene")) return;
    peer_.SendFrame(std::string{char(1), char(12)});
    if (!Until(
            3000,
            [] { return FCtrl->MovieState == 3 && FMoviePlayer && FMoviePlayer->Name == "1000104.ctn"; },
            "cutscene: 1/12 plays the story"))
      return;
    Ticks(1000);
    Check(FMoviePlayer->Background >= 0, "cutscene: the story shows its background picture");
    Shot("-cutscene-before");
    peer_.SendFrame(testserver::SceneChange(kOwnId, kMap, 550, 590, kMap));
    if (!Until(
            3000, [] { return Player && Player->MapX == 550 && Player->MapY == 590; },
            "cutscene: the scene change moves the player"))
      return;
    Ticks(1500);
    Check(FCtrl->MovieState == 3 && FMoviePlayer && FMoviePlayer->Name == "1000104.ctn",
          "cutscene: the story goes on");
    Check(FMoviePlayer && FMoviePlayer->Background >= 0 &&
              FMoviePlayer->Background == Se_CachePicDB->FindJpg(kStoryBackground),
          "cutscene: the story keeps its background picture");
    Shot("-cutscene");
  }
};

}  // namespace

int main(int argc, char** argv) {
  return screens::RunPeerCases<Walk>(argc, argv, "scene_change_walk",
                                     {{"missing", &Walk::Missing},
                                      {"replaced", &Walk::Replaced},
                                      {"left", &Walk::Left},
                                      {"cutscene", &Walk::CutScene}});
}
