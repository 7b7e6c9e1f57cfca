// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002 in the walled yard. Navigation to the herbalist
// of the grove (map 1003) plans 1002 -> 1001 -> 1003 over the sample scene links: the player walks
// out of the yard into the door to 1001, across the village into its east door to 1003, and to the
// herbalist, whom it clicks (20/1); the talk shows. Then two other players arrive: one shows emote
// 118 (11/6), the player's join request is answered busy (13/2), then agreed (13/3). They join the
// player's party (13/5 twice, 13/6) and the party's marker comes and goes (13/7, 13/8): they stand
// at their leader, hidden under him, with their generals hidden; the leader walks and they follow
// on his trail; the leader leaving (13/4) dissolves the party and frees them, and the second leaves
// the scene (5/19). Grabs the talk (<out>.png), the emote with the busy answer (<out>-busy.png), the
// agreement (<out>-agreed.png), the party (<out>-formed.png), the party following its leader
// (<out>-following.png) and the dissolved party (<out>-dissolved.png). Meant to run under Xvfb (see
// party.sh). Exits with 1 when any of that does not happen.
// Usage: party_screenshot <sample folder> <out.png>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "EventSteps.h"
#include "PartyAnswers.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/CY_TeamManage.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "hud/CY_AskTeamMenu.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "text/PngWriter.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kStartMap = 1002, kGrove = 1003;
constexpr uint16_t kX = 560, kY = 610;
// The herbalist stands at (700, 420) of the grove; the player stops just below him.
constexpr int32_t kNpcX = 700, kNpcY = 450;
std::string out;

std::string Sibling(const std::string& suffix) {
  const size_t dot = out.rfind(".png");
  return (dot == std::string::npos ? out : out.substr(0, dot)) + suffix + ".png";
}

void Save(screens::XScreen& x, const std::string& path) {
  const std::vector<uint16_t> shot = x.Grab(kW, kH);
  fixture::WritePng565(path, shot.data(), kW, kH);
}

const TPlayers* Other(int32_t id) {
  const int slot = HumManage ? HumManage->FindHumanSlot(id) : 0;
  return slot ? HumManage->Players[size_t(slot)].get() : nullptr;
}

bool AllGeneralsHidden(const TBasePlayer& p) {
  for (int k = 1; k <= 4; ++k)
    if (const TFollowNpc* g = p.General(k); g && g->Present && g->ShowName != 0) return false;
  return true;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // The server's side of the doors: a door request moves the player to the door's destination.
  std::atomic<uint16_t> scene = kStartMap;
  std::atomic<uint16_t> clickedSlot = 0;
  peer.SetOnPayload([&scene, &clickedSlot](testsupport::GameServerPeer& p, const std::string& payload) {
    if (payload.size() < 2 || uint8_t(payload[0]) != 20) return;
    const uint8_t sub = uint8_t(payload[1]);
    const uint16_t slot = payload.size() >= 4 ? uint16_t(uint8_t(payload[2]) | uint8_t(payload[3]) << 8) : 0;
    if (sub == 1) clickedSlot = slot;
    if (sub == 2 || sub == 3 || sub == 6) p.SendFrame(std::string("\x14\x08", 2));
    if (sub != 4 && sub != 8) return;
    if (scene == kStartMap) {
      scene = 1001;
      p.SendFrame(testserver::EventResult(2, 2, 0, 0, 0, 0, 0));
      p.SendFrame(testserver::SceneChange(kOwnId, 1001, 310, 380, 1001));
      p.SendFrame(testserver::SceneReady());
    } else if (scene == 1001) {
      scene = kGrove;
      p.SendFrame(testserver::EventResult(2, 2, 0, 0, 0, 0, 0));
      p.SendFrame(testserver::SceneChange(kOwnId, kGrove, 140, 470, kGrove));
      p.SendFrame(testserver::SceneReady());
    }
    p.SendFrame(std::string("\x14\x08", 2));
  });
  screens::RunTicks(form, client, 500);

  // As the mission log's Go does: to the herbalist (role 1) on the grove.
  Player->StartNavigation(kGrove, kNpcX, kNpcY, 1);
  ok &= screens::Check(Player->Navigating && Player->NavStepCount == 3, "navigation plans 1002, 1001, 1003");
  ok &= screens::Check(screens::RunTicks(form, client, 20000, [] { return Player->MapNo == 1001; }),
                       "the player walks through the yard's door into 1001");
  ok &= screens::Check(screens::RunTicks(form, client, 20000, [] { return Player->MapNo == kGrove; }),
                       "and through the village's east door into the grove");
  ok &= screens::Check(
      screens::RunTicks(form, client, 20000, [&] { return screens::SentCount(peer, 20, 1) > 0; }),
      "at the herbalist it clicks him (20/1)");
  ok &= screens::Check(clickedSlot == 1 && !Player->Navigating, "the click names role 1 and navigation ends");
  ok &= screens::Check(std::abs(Player->MapX - kNpcX) <= 20 && std::abs(Player->MapY - kNpcY) <= 20,
                       "the player stands by the herbalist");
  peer.SendFrame(testserver::EventResult(1, 1, 3, clickedSlot, 0, 0, 3));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return DialogBox && DialogBox->Visible; }),
                       "the talk shows");
  screens::RunTicks(form, client, 1000);
  const std::vector<uint16_t> talk = x.Grab(kW, kH);

  // The talk is closed; two players come by and join the player's party.
  const int ends = screens::SentCount(peer, 20, 6);
  if (DialogBox) {
    const TPoint box = DialogBox->GetAbsolutePos();
    screens::Click(form, client, box.X + DialogBox->Width / 2, box.Y + DialogBox->Height / 2);
  }
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return screens::SentCount(peer, 20, 6) > ends; }),
      "closing the talk ends the event (20/6)");
  testserver::Crowd crowd(2, kGrove, uint16_t(Player->MapX - 120), uint16_t(Player->MapY + 60), 3);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  const int32_t a = crowd.Members[0].Id, b = crowd.Members[1].Id;
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Other(a) && Other(b); }),
                       "two players come by");
  screens::RunTicks(form, client, 300);

  // Before they join: one shows emote 118 (11/6); the player's join request on the other finds it
  // busy (13/2), then agreed (13/3). The request's target is set as the join click sets it.
  peer.SendFrame(testserver::Emote118(a));
  peer.SendFrame(testserver::PartyBusy());
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return Other(a)->EmoteCode == 118 && Other(a)->EmotePicture &&
                                                  screens::NoticeShows(B5("對方忙碌中"));
                                         }),
                       "emote 118 shows over the first and the busy answer in the message box");
  screens::RunTicks(form, client, 400);
  Save(x, Sibling("-busy"));
  CY_TeamManage->TargetId = b;
  CY_TeamManage->LastTargetSlot = HumManage->FindHumanSlot(b);
  peer.SendFrame(testserver::JoinAnswer(1, b));
  const std::string agreed = Other(b)->Name + B5("同意你的加入");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return screens::NoticeShows(agreed); }),
                       "the second's agreement to the join request shows in the message box");
  ok &= screens::Check(CY_AskTeamMenu && CY_AskTeamMenu->Answer == 1, "the join prompt keeps the answer");
  screens::RunTicks(form, client, 200);
  Save(x, Sibling("-agreed"));
  CY_TeamManage->TargetId = 0;

  for (const int32_t id : {a, b}) peer.SendFrame(testserver::PartyJoined(kOwnId, id));
  peer.SendFrame(testserver::PartyList(kOwnId, {a, b}));
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return Player->PartyRole == 1 && Player->TeamMemberCount == 2 &&
                                                  Other(a)->PartyRole == 2 && Other(b)->PartyRole == 2;
                                         }),
                       "they join the player's party");
  ok &= screens::Check(Other(a)->TeamLeaderId == kOwnId && Other(b)->TeamLeaderId == kOwnId,
                       "the player leads both");
  ok &= screens::Check(
      AllGeneralsHidden(*Player) && AllGeneralsHidden(*Other(a)) && AllGeneralsHidden(*Other(b)),
      "every general of the party is hidden");
  ok &= screens::Check(Other(a)->MapX == Player->MapX && Other(a)->MapY == Player->MapY &&
                           Other(b)->MapX == Player->MapX && Other(b)->MapY == Player->MapY,
                       "the members stand where their leader stands");
  // The party's marker (13/7) goes to the first member and is cleared (13/8).
  peer.SendFrame(testserver::MarkedMember(a));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Player->MarkedMemberId == a; }),
                       "13/7 marks the first member");
  peer.SendFrame(testserver::MarkCleared());
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Player->MarkedMemberId == 0; }),
                       "13/8 clears the mark");
  screens::RunTicks(form, client, 800);
  Save(x, Sibling("-formed"));

  // The leader walks north between the rocks; each member takes its point of the leader's trail.
  const int32_t fromY = Player->MapY;
  Player->WalkToMapPoint(Player->MapX, fromY - 270);
  ok &= screens::Check(
      screens::RunTicks(form, client, 8000, [&] { return Player->MapY <= fromY - 250 && Player->Idle; }),
      "the leader walks 250 px north");
  screens::RunTicks(form, client, 2500);
  // Member k of the leader's list walks to point k of his follow trail.
  const auto onOwnPoint = [&](int32_t id) {
    for (int k = 1; k <= Player->TeamMemberCount; ++k) {
      if (Player->TeamMembers[size_t(k)].first != id) continue;
      const auto& p = Player->FollowTrail[size_t(k)];
      const TPlayers* m = Other(id);
      const bool there = m && std::abs(m->MapX - p[0]) <= 24 && std::abs(m->MapY - p[1]) <= 24;
      std::cout << "member " << id << " at (" << (m ? m->MapX : 0) << ", " << (m ? m->MapY : 0)
                << "), trail point " << k << " at (" << p[0] << ", " << p[1] << ")\n";
      return there;
    }
    return false;
  };
  ok &= screens::Check(onOwnPoint(a) && onOwnPoint(b), "each member stands on its own point of the trail");
  ok &= screens::Check(Other(a)->MapY != Other(b)->MapY, "on points of their own");
  ok &= screens::Check(
      AllGeneralsHidden(*Player) && AllGeneralsHidden(*Other(a)) && AllGeneralsHidden(*Other(b)),
      "the generals stay hidden");
  Save(x, Sibling("-following"));

  peer.SendFrame(testserver::PartyLeft(kOwnId));
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [&] { return Player->PartyRole == 0 && Other(a)->PartyRole == 0 && Other(b)->PartyRole == 0; }),
      "the leader leaving dissolves the party");
  // The second leaves the scene (5/19); the first walks off on the server's 6/1.
  peer.SendFrame(testserver::PlayerGone(b));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return Other(b) == nullptr; }),
                       "5/19 takes the second off the map");
  for (const std::string& m : crowd.Walks()) peer.SendFrame(m);
  screens::RunTicks(form, client, 2500);
  Save(x, Sibling("-dissolved"));
  return talk;  // the program writes it to <out>.png
}

int main(int argc, char** argv) {
  if (argc >= 3) out = argv[2];
  return screens::RunWorldShot(argc, argv, "party_screenshot", kOwnId, kStartMap, kX, kY, Walk);
}
