// Starts the client on the sample program folder through the real window (SDL) and grabs the opening
// backdrop behind the login; then enters the world through the test server peer, which sends a
// countdown (23/120 kind 2) and five fireworks (kind 3), and grabs them; opens the map window as
// the status panel does, clicks into it and grabs again; last the server starts the story scene
// (1/12), whose actors stand and walk, and it is grabbed while the elder speaks in a ring of light.
// Meant to run under Xvfb (see shoot.sh).
// Exits with 1 when the backdrop does not play, the countdown or the fireworks do not run, the map
// window shows no marker or place, the click does not walk the player, or the story scene shows no
// actor, no speaker or no light.
// Usage: scenes_screenshot <sample folder> <backdrop.png> <effects.png> <world.png> <story.png>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/MovieHuman.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "map/FMoviePlayer.h"
#include "map/FT_EffectManage.h"
#include "map/se_MapFrame.h"
#include "platform/Platform.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "text/PngWriter.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: scenes_screenshot <sample folder> <backdrop.png> <effects.png> <world.png> "
                 "<story.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "scenes_screenshot", argv[1]);
  if (!platform) return 1;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  screens::RunTicks(form, *platform, 3000);
  const bool backdrop = FMoviePlayer && FMoviePlayer->Playing() && FCtrl->MovieState == 4;
  screens::Check(backdrop, "the opening backdrop plays behind the login");
  const std::vector<uint16_t> behindLogin = x.Grab(kW, kH);
  if (!fixture::WritePng565(argv[2], behindLogin.data(), kW, kH)) return 1;

  bool ok = screens::EnterWorldThroughPeer(form, *platform, peer, 7001, 1002, 900, 700);
  screens::RunTicks(form, *platform, 500);
  // The test server's countdown from 15.
  peer.SendFrame(std::string("\x17\x78\x02\x0F", 4));
  ok &=
      screens::Check(screens::RunTicks(form, *platform, 3000,
                                       [] { return FT_EffectManage && FT_EffectManage->CountdownRunning(); }),
                     "the countdown runs");
  // Five fireworks over the player (23/120 kind 3 at (900, 700)).
  peer.SendFrame(std::string("\x17\x78\x03\x84\x03\xBC\x02\x05", 8));
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] { return FT_EffectManage && FT_EffectManage->ThrownCount > 0; }),
                       "the fireworks go up");
  screens::RunTicks(form, *platform, 700);
  const std::vector<uint16_t> effects = x.Grab(kW, kH);
  if (!fixture::WritePng565(argv[3], effects.data(), kW, kH)) return 1;
  ok &= screens::Check(se_MapFrame != nullptr, "the map window exists");
  if (se_MapFrame) {
    ok &= screens::Check(MainStatus && MainStatus->SatelliteButton, "the status panel has its map button");
    if (MainStatus && MainStatus->SatelliteButton) screens::ClickOn(form, *platform, *MainStatus->SatelliteButton);
    screens::RunTicks(form, *platform, 3000, [] { return se_MapFrame->Visible; });
    ok &= screens::Check(se_MapFrame->Visible, "the status panel's map button opens the map window");
    ok &= screens::Check(se_MapFrame->PlayerMarker.Shown, "the player's marker shows");
    ok &= screens::Check(se_MapFrame->PlaceList && se_MapFrame->PlaceList->LineCount() > 1,
                         "the place list lists more than the world map");
    const int32_t targetX = Player ? Player->TargetX : 0;
    screens::Click(form, *platform, se_MapFrame->X + 400, se_MapFrame->Y + 120);
    screens::RunTicks(form, *platform, 600);
    ok &= screens::Check(Player && Player->TargetX != targetX, "a click in the map window walks the player");
  }
  const std::vector<uint16_t> shot = x.Grab(kW, kH);
  if (!fixture::WritePng565(argv[4], shot.data(), kW, kH)) return 1;
  // The story scene: the player walks up to the village elder.
  peer.SendFrame(std::string("\x01\x0C", 2));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return FMoviePlayer && FMoviePlayer->Playing() && FCtrl->MovieState == 3; }),
      "the story scene plays");
  ok &= screens::Check(MovieActors && MovieActors->Party(1) && MovieActors->Scripted(1) &&
                           MovieActors->Scripted(1)->NpcNo == 3,
                       "the story's actors take the player's and the elder's looks");
  // Step 1: the elder speaks for himself in a ring of sparkles; a golden ring lies under the goal.
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 4000, [] { return FMoviePlayer && FMoviePlayer->NextStep >= 2; }),
      "the story's second step starts");
  screens::RunTicks(form, *platform, 1600);  // the player has reached his goal
  ok &= screens::Check(DialogBox && DialogBox->Visible && DialogBox->Speaker.CutSceneActor == 2 &&
                           DialogBox->Speaker.CutSceneSlot == 1 && DialogBox->OnRight,
                       "the elder's line shows with the elder as its speaker, on the right");
  ok &= screens::Check(
      FMoviePlayer && !FMoviePlayer->LightLists[3].empty() && !FMoviePlayer->BmpLightLists[1].empty(),
      "the step's light effect and bitmap light play");
  const std::vector<uint16_t> story = x.Grab(kW, kH);
  form.CloseConfirmed = true;  // nobody answers the closing question over the world
  return screens::FinishPeerShot(form, ok && backdrop, story, argv[5]);
}
