// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002 beside the village elder; the peer answers as
// tools/testserver does. Clicks the elder on the X server and checks that 20/1 goes out and the talk
// box shows the expanded talk; then walks the player into the door south of the yard and checks
// that the door request goes out and map 1001 loads with its scene name. Grabs the scene, the talk
// and the new scene. Meant to run under Xvfb (see events.sh). Exits with 1 when any of that fails.
// Usage: events_screenshot <sample folder> <out.png>   (also writes <out>-talk.png, <out>-door.png)
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "EventSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "text/PngWriter.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;

std::string Sibling(const std::string& path, const std::string& suffix) {
  const size_t dot = path.rfind(".png");
  return (dot == std::string::npos ? path : path.substr(0, dot)) + suffix + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: events_screenshot <sample folder> <out.png>\n";
    return 2;
  }
  const std::string out = argv[2];
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "events_screenshot", argv[1]);
  if (!platform) return 1;
  std::vector<uint16_t> shot;
  bool ok = true;
  {
    testsupport::GameServerPeer peer;
    // The test server's answers: a talk for a click, 20/8 for an end, the scene change for a door.
    uint16_t scene = kMap;
    uint16_t clickedSlot = 0;
    peer.SetOnPayload([&scene, &clickedSlot](testsupport::GameServerPeer& p, const std::string& payload) {
      if (payload.size() < 2 || uint8_t(payload[0]) != 20) return;
      const uint8_t sub = uint8_t(payload[1]);
      const uint16_t slot =
          payload.size() >= 4 ? uint16_t(uint8_t(payload[2]) | uint8_t(payload[3]) << 8) : 0;
      if (sub == 1) clickedSlot = slot;
      // A bump or a zone ends at once here.
      if (sub == 2 || sub == 3 || sub == 6) p.SendFrame(std::string("\x14\x08", 2));
      if ((sub == 4 || sub == 8) && scene == kMap) {
        scene = 1001;
        p.SendFrame(testserver::EventResult(2, 2, 0, 0, 0, 0, 0));
        p.SendFrame(testserver::SceneChange(kOwnId, 1001, 310, 380, 1001));
        p.SendFrame(testserver::SceneReady());
        p.SendFrame(std::string("\x14\x08", 2));
      }
    });
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
    // The elder and the guard in the yard, and the three bandits far east.
    ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                           [] { return HumManage && HumManage->MapNpcCount == 5; }),
                         "the scene's five NPCs are on the map");
    screens::RunTicks(form, *platform, 1500);
    ok &= screens::Check(MapNpcFigures->At(2)->MapX != 790 || MapNpcFigures->At(2)->MapY != 420,
                         "the guard patrols");
    shot = x.Grab(kW, kH);
    fixture::WritePng565(out, shot.data(), kW, kH);

    // The elder: a click a little above its feet.
    const TMapNpc& elder = *MapNpcFigures->At(1);
    screens::Click(form, *platform, elder.ScreenX, elder.ScreenY - 30);
    ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [&] { return screens::Sent(peer, 20, 1); }),
                         "a click on the elder sends 20/1");
    // The first mouse walk's data-set warning, on the sample folder.
    ok &= screens::CloseDataSetWarning(form, *platform, 1500);
    // The talk answers once the button is up, as over a real line.
    peer.SendFrame(testserver::EventResult(1, 1, 3, clickedSlot, 0, 0, 3));
    ok &= screens::Check(
        screens::RunTicks(form, *platform, 3000, [] { return DialogBox && DialogBox->Visible; }),
        "the talk box shows");
    ok &= screens::Check(EventManage->NpcTalkText.find("Tester") != std::string::npos,
                         "the talk names the player");
    screens::RunTicks(form, *platform, 1200);
    shot = x.Grab(kW, kH);
    fixture::WritePng565(Sibling(out, "-talk"), shot.data(), kW, kH);

    // A click on the talk closes it and ends the event; then the player walks into the door.
    const int ends = screens::SentCount(peer, 20, 6);
    if (DialogBox) {
      const TPoint box = DialogBox->GetAbsolutePos();
      screens::Click(form, *platform, box.X + DialogBox->Width / 2, box.Y + DialogBox->Height / 2);
    }
    ok &= screens::Check(
        screens::RunTicks(form, *platform, 3000, [&] { return screens::SentCount(peer, 20, 6) > ends; }),
        "closing the talk sends 20/6");
    screens::RunTicks(form, *platform, 300);
    // Just outside the gate, then a few steps south into the door.
    Player->SetMapPos(700, 815);
    screens::RunTicks(form, *platform, 300);
    Player->SetWalkTarget(700, 855);
    ok &=
        screens::Check(screens::RunTicks(form, *platform, 15000, [&] { return screens::Sent(peer, 20, 8); }),
                       "walking into the door sends the door request");
    ok &= screens::Check(screens::RunTicks(form, *platform, 5000,
                                           [] { return Player->MapNo == 1001 && Map->MapWidth == 640; }),
                         "map 1001 loads");
    ok &= screens::Check(NoticeBox && NoticeBox->Visible, "its scene name shows");
    screens::RunTicks(form, *platform, 600);
    shot = x.Grab(kW, kH);
    fixture::WritePng565(Sibling(out, "-door"), shot.data(), kW, kH);
    form.CloseConfirmed = true;  // no closing question over the world
    return screens::FinishPeerShot(form, ok, shot, Sibling(out, "-door"));
  }
}
