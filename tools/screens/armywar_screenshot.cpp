// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives the test server's army and
// the other armies at world entry: the army list (43/4), the cities (41/5), two siege broadcasts
// (41/9) and the emblems (39/31, answered 39/32 after the client's 39/19). A crowd tagged into both
// armies (39/9) shows the emblems over the names. The rival asks for an alliance (the test server's
// "ally", 43/1): the question is grabbed, OK sends 43/2 and the answer joins the alliance. Then
// "warscene": the war record (39/80) and a scene change to the battlefield 47103 with the crowd of
// both armies: the war panel shows the names and fighters. The battlefield's five posts (41/52) stand
// in the map window as numbered rectangles with the posts' names, listed by side; the army members
// show in their side's colour; the minimap stamps the posts' pictures again when the rival takes
// post 1; a double click on post 2's row walks the player there; zoomed out the whole field shows.
// A new war record with the sides swapped turns the own marker red, and leaving the battlefield
// (the test server's "army leavewar") takes the posts, the members and the red marker off. Meant to
// run under Xvfb (see armywar.sh); exits with 1 when a step fails.
// Usage: armywar_screenshot <sample folder> <alliance.png> <battle.png> <gps.png> <gps-small.png>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "CrowdSteps.h"
#include "EventSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/MR_BattleForm.h"
#include "army/OrganBattleManage.h"
#include "characters/GarNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "map/se_MapFrame.h"
#include "platform/Platform.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kWarScene = 47103;
constexpr uint16_t kX = 550, kY = 590;
std::string gBattleShot, gGpsShot, gGpsSmallShot;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

bool ChatHas(const std::string& Big5) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Big5) != std::string::npos) return true;
  return false;
}

void SendCrowd(testsupport::GameServerPeer& Peer, uint16_t Map) {
  const testserver::Crowd crowd(6, Map, kX, kY, 3);
  for (const std::string& m : crowd.Arrivals()) Peer.SendFrame(m);
  Peer.SendFrame(testserver::ArmyWarTags(kOwnId));
}

bool CrowdTagged() {
  if (!HumManage) return false;
  const int32_t slot = HumManage->FindHumanSlot(2005);
  const auto* f = slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
  return f && f->ArmyId == int32_t(testserver::kRivalArmy) && f->TitleIcon >= 0;
}

// The posts' places on the battlefield and their ground objects' top left (sample folder's 47103).
struct PostPlace {
  int slot;
  int32_t x, y;
};
constexpr PostPlace kPosts[] = {
    {1, 800, 300}, {2, 1200, 1000}, {3, 300, 1100}, {4, 1600, 1150}, {5, 2000, 400}};

// The banner of a post as the minimap stamped it: +1 mostly red, -1 mostly blue, 0 neither.
int BannerSide(const PostPlace& Post) {
  const TSe_SmallMap& m = se_MapFrame->SmallMap;
  const int32_t left = Post.x - 32, top = Post.y - 96;
  int red = 0, blue = 0;
  for (int32_t y = (top + 6) / m.Scale; y <= (top + 23) / m.Scale; ++y)
    for (int32_t x = (left + 34) / m.Scale; x <= (left + 50) / m.Scale; ++x) {
      const int32_t ix = x + m.ImageOffsetX, iy = y + m.ImageOffsetY;
      if (ix < 0 || iy < 0 || ix >= m.ImageWidth || iy >= m.ImageHeight) continue;
      const uint16_t p = m.Image[size_t(iy) * size_t(m.ImageWidth) + size_t(ix)];
      const int r = p >> 11, b = p & 31;
      red += r > b + 8;
      blue += b > r + 8;
    }
  return red > blue ? 1 : blue > red ? -1 : 0;
}

bool PostsMarked() {
  for (int slot = 1; slot <= 5; ++slot)
    if (!se_MapFrame->UnitMarkers[size_t(slot)].Shown) return false;
  return true;
}

int ArmyMarkersShown() {
  int shown = 0;
  for (int i = 1; i <= se_MapFrame->HighestArmySlot; ++i) shown += se_MapFrame->ArmyMarkers[size_t(i)].Shown;
  return shown;
}

std::vector<int32_t> PostRows() {
  std::vector<int32_t> rows;
  for (const auto& r : se_MapFrame->PlaceRows)
    if (r.Kind == Tse_MapFrame::TPlaceKind::Unit) rows.push_back(r.Value);
  return rows;
}

bool OwnMarkerIs(const char* Picture) {
  return Se_CachePicDB && se_MapFrame->PlayerMarker.Picture == Se_CachePicDB->FindPicture(Picture);
}

// The map window on the battlefield, then leaving it.
void BattleMap(screens::XScreen& x, TForm1& form, platform::Platform& client,
               testsupport::GameServerPeer& peer, bool& ok) {
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           for (int slot = 1; slot <= 5; ++slot)
                                             if (!HumManage->Engine(slot)) return false;
                                           return HumManage->Engine(3)->BodyId == 743 &&
                                                  HumManage->Engine(1)->BodyId == 745;
                                         }),
                       "the five posts arrive with their sides' bodies");
  if (!MainStatus || !MainStatus->SatelliteButton || !se_MapFrame) {
    ok &= screens::Check(false, "the status panel has its map button");
    return;
  }
  screens::ClickOn(form, client, *MainStatus->SatelliteButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return se_MapFrame->Visible && PostsMarked(); }),
      "the map window opens with a marker on each post");
  ok &= screens::Check(
      se_MapFrame->UnitMarkers[1].Hint == B5("青龍寨") && se_MapFrame->UnitMarkers[1].Width == 76,
      "a post's marker carries its name over 76 pixels at 1:4");
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return ArmyMarkersShown() == 6; }),
                       "the six fighters of both armies are marked");
  ok &= screens::Check(PostRows() == std::vector<int32_t>{1, 2, 4, 3, 5},
                       "the place list lists the walker's side's posts, then the rival's");
  ok &= screens::Check(OwnMarkerIs("GPS_BlueRole"), "the defender's own marker is blue");
  ok &= screens::Check(BannerSide(kPosts[0]) < 0 && BannerSide(kPosts[2]) > 0,
                       "the minimap shows post 1 blue and post 3 red");
  peer.SendFrame(testserver::BattlePosts(true));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return BannerSide(kPosts[0]) > 0; }),
                       "the rival takes post 1 and the minimap stamps it red");
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return PostRows() == std::vector<int32_t>{2, 4, 1, 3, 5};
                                         }),
                       "the place list moves post 1 to the rival's rows");
  screens::MouseAway(form, client);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gGpsShot, x.Grab(kW, kH), kW, kH);

  // A double click on post 2's row walks the player to its lower right.
  int32_t row = -1;
  for (size_t i = 0; i < se_MapFrame->PlaceRows.size(); ++i)
    if (se_MapFrame->PlaceRows[i].Kind == Tse_MapFrame::TPlaceKind::Unit &&
        se_MapFrame->PlaceRows[i].Value == 2)
      row = int32_t(i);
  ok &= screens::Check(row >= 0, "post 2 has a row");
  if (row >= 0) {
    const TPoint list = se_MapFrame->PlaceList->GetAbsolutePos();
    screens::DoubleClickAt(
        form, client, list.X + 40,
        list.Y + (row - se_MapFrame->PlaceList->TopLine) * se_MapFrame->PlaceList->RowHeight + 8);
    // The yard's wall lies between: the route leads out through its gate and ends beside the post.
    ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                           [] {
                                             const int n = Player->RouteLength;
                                             if (n < 2) return false;
                                             const auto& end = Player->RoutePoints[size_t(n)];
                                             return std::abs(end[0] - 1220) <= 20 &&
                                                    std::abs(end[1] - 1020) <= 20;
                                           }),
                         "the double click walks the player beside post 2");
  }
  screens::ClickOn(form, client, *se_MapFrame->ZoomButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return se_MapFrame->SmallMap.Scale == 8 && PostsMarked() && BannerSide(kPosts[0]) > 0; }),
      "zoomed out, the posts keep their markers and the rival's banners");
  ok &= screens::Check(se_MapFrame->UnitMarkers[1].Width == 38, "a post's marker is 38 pixels wide at 1:8");
  screens::MouseAway(form, client);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gGpsSmallShot, x.Grab(kW, kH), kW, kH);

  // The sides swapped by a new war record: the walker attacks, his marker turns red.
  peer.SendFrame(std::string("\x27\x50", 2) + Le32(int32_t(testserver::kRivalArmy)) +
                 Le32(int32_t(testserver::kOwnArmy)) + std::string("\x00\x03", 2));
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return OwnMarkerIs("GPS_RedRole"); }),
                       "as the attacker the own marker turns red");
  std::vector<std::string> leave;
  std::string error;
  ok &= screens::Check(testserver::ArmyCommand("army leavewar", kOwnId, leave, error) && error.empty(),
                       "the test server knows \"army leavewar\"");
  for (const std::string& m : leave) peer.SendFrame(m);
  peer.SendFrame(testserver::SceneReady());
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return Player->SceneNumber == 1002; }),
                       "the walker leaves the battlefield");
  screens::RunTicks(form, client, 300);
  bool postsGone = se_MapFrame->UnitRowsShown == 0 && PostRows().empty();
  for (int slot = 1; slot <= Tse_MapFrame::kUnitsShown; ++slot)
    postsGone = postsGone && !se_MapFrame->UnitMarkers[size_t(slot)].Shown;
  ok &= screens::Check(postsGone, "off the battlefield no post is marked or listed");
  ok &= screens::Check(se_MapFrame->ArmyMemberCount == 0 && ArmyMarkersShown() == 0,
                       "the army members' markers are freed");
  ok &= screens::Check(OwnMarkerIs("GPS_BlueRole"), "the own marker is blue again");
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (payload.size() >= 2 && uint8_t(payload[0]) == 39 && uint8_t(payload[1]) == 19)
      p.SendFrame(testserver::ArmyEmblems());
    if (payload.size() >= 7 && uint8_t(payload[0]) == 43 && uint8_t(payload[1]) == 2 && payload[6] == 1)
      p.SendFrame(std::string("\x2b\x02\x01", 3) + Le32(int32_t(testserver::kRivalArmy)) + Le32(2));
  });
  for (const std::string& m : testserver::ArmyEntryMessages(kOwnId)) peer.SendFrame(m);
  for (const std::string& m : testserver::ArmyWorldMessages()) peer.SendFrame(m);
  peer.SendFrame(testserver::ArmyEmblemIndex());
  SendCrowd(peer, kMap);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return CY_OrganManage && CY_OrganManage->Armies.size() == 2 &&
                                                  CY_OrganManage->OwnOrgData.ArmyId == testserver::kOwnArmy;
                                         }),
                       "the army list keeps the own army apart and two others");
  // The cities and the broadcasts may come a tick after the army list.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [] { return CityManage && CityManage->Cities[2].OwnerName == B5("赤壁軍團"); }),
      "city 2 is held by the rival");
  ok &=
      screens::Check(screens::RunTicks(form, client, 2000,
                                       [] { return ChatHas(B5("城門遭受到猛烈攻擊，城門耐久減少1000！")); }),
                     "the gate broadcast is in the chat");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return CrowdTagged(); }),
                       "the emblems arrive after 39/19 and mark the rival's figures");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  std::vector<std::string> ally;
  std::string error;
  ok &= screens::Check(testserver::ArmyCommand("ally", kOwnId, ally, error) && error.empty(),
                       "the test server knows \"ally\"");
  for (const std::string& m : ally) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "the rival's alliance question is shown");
  screens::RunTicks(form, client, 800);  // the box has slid into its place
  std::vector<uint16_t> question = x.Grab(kW, kH);
  if (DialogBox && DialogBox->OkButton) {
    const TPoint at = DialogBox->OkButton->GetAbsolutePos();
    screens::Click(form, client, at.X + DialogBox->OkButton->Width / 2,
                   at.Y + DialogBox->OkButton->Height / 2);
  }
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(
                                               peer, std::string("\x2b\x02", 2) +
                                                         Le32(int32_t(testserver::kRivalArmy)) + "\x01");
                                         }),
                       "OK sends 43/2 accepting the rival's alliance");
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return CY_OrganManage->OwnOrgData.AllianceId == 2; }),
      "the answer puts the own army into alliance 2");

  // The war: the test server's "warscene": the record, then the battlefield with both armies' fighters.
  std::vector<std::string> war;
  ok &= screens::Check(testserver::ArmyCommand("warscene", kOwnId, war, error) && error.empty(),
                       "the test server knows \"warscene\"");
  for (const std::string& m : war) peer.SendFrame(m);
  peer.SendFrame(testserver::SceneReady());
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return Player && Player->SceneNumber == kWarScene &&
                                                  MR_BattleForm && MR_BattleForm->Visible;
                                         }),
                       "on the battlefield the war panel shows");
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return CrowdTagged() && MR_BattleForm->LeftCount == 4 && MR_BattleForm->RightCount == 3; }),
      "it counts four defenders and three attackers");
  ok &=
      screens::Check(MR_BattleForm->LeftName == B5("測試軍團") && MR_BattleForm->RightName == B5("赤壁軍團"),
                     "the defenders are the walker's army, the attackers the rival");
  // The scene's name (shown for three seconds in the notice box over the panel) has gone.
  screens::RunTicks(form, client, 4000, [] { return !NoticeBox || !NoticeBox->Visible; });
  screens::RunTicks(form, client, 600);
  ok &= screens::Save(gBattleShot, x.Grab(kW, kH), kW, kH);
  BattleMap(x, form, client, peer, ok);
  return question;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: armywar_screenshot <sample folder> <alliance.png> <battle.png> <gps.png> "
                 "<gps-small.png>\n";
    return 2;
  }
  gBattleShot = argv[3];
  gGpsShot = argv[4];
  gGpsSmallShot = argv[5];
  return screens::RunWorldShot(argc, argv, "armywar_screenshot", kOwnId, kMap, kX, kY, Walk);
}
