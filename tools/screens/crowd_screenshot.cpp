// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer, enters the world on map 1002 and lets the server's crowd arrive: 200 other
// players appear around the local player (the last 10 announced by their records alone, without a
// position message 7), walk to new points on the server's 6/1, and one leaves on 1/1 and disappears;
// the local player walks among them on a click. Grabs what the X server shows. Every dyed palette
// the figures draw with from the kept ones is built afresh too and compared, and every frame
// presented by its changed tiles is converted whole too and compared, so the shot is the one the
// client draws without keeping them. Meant to run under Xvfb (see crowd.sh). Exits with 1 when
// any of that does not happen. Usage: crowd_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "platform/TcpSocket.h"
#include "render/FigureFrameCache.h"
#include "render/FigurePaletteCache.h"
#include "render/PresentedFrame.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "text/PngWriter.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;
constexpr int kCrowd = 200;
constexpr int kRecordsOnly = 10;

int PlayersOnMap() {
  int n = 0;
  for (const auto& p : HumManage->Players) n += p && p->Present;
  return n;
}

// Figures standing at the point their record and position named.
int PlacedAtTheirRecords(const testserver::Crowd& crowd) {
  int n = 0;
  for (const auto& m : crowd.Members) {
    const int slot = HumManage->FindHumanSlot(m.Id);
    const TPlayers* p = slot ? HumManage->Players[size_t(slot)].get() : nullptr;
    n += p && p->MapX == m.X && p->MapY == m.Y;
  }
  return n;
}

// Figures standing away from the point the server last placed them at.
int Moved(const testserver::Crowd& crowd, const std::vector<testserver::Crowd::Member>& start) {
  int n = 0;
  for (size_t i = 0; i < crowd.Members.size(); ++i) {
    const int slot = HumManage->FindHumanSlot(start[i].Id);
    const TPlayers* p = slot ? HumManage->Players[size_t(slot)].get() : nullptr;
    if (p && (p->MapX != start[i].X || p->MapY != start[i].Y)) ++n;
  }
  return n;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  testserver::Crowd crowd(kCrowd, kMap, kX, kY, 1, kRecordsOnly);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 6000, [] { return PlayersOnMap() == kCrowd; }),
                       std::to_string(kCrowd) + " players appear");
  ok &= screens::Check(PlacedAtTheirRecords(crowd) == kCrowd, "each stands where its record put it");
  const auto placed = crowd.Members;
  for (const std::string& m : crowd.Walks()) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Moved(crowd, placed) >= kCrowd * 2 / 3; }),
      "they walk on the server's 6/1");
  const int32_t leaving = crowd.Members.back().Id;
  peer.SendFrame(crowd.LeaveOne());
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [&] { return HumManage->FindHumanSlot(leaving) == 0 && PlayersOnMap() == kCrowd - 1; }),
      "one leaves and disappears");
  ok &= screens::Check(WHumManage->FindWorldSlot(leaving) == 0, "its world entry is gone");
  const int32_t fromX = Player->MapX, fromY = Player->MapY;
  screens::Click(form, client, kW / 2 + 150, kH / 2 + 60);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Player->MapX != fromX || Player->MapY != fromY; }),
      "the local player walks");
  screens::RunTicks(form, client, 600);
  shot = x.Grab(kW, kH);
  std::cout << "kept dyed palettes drawn with: " << TFigurePaletteCache::Checked
            << ", differing from palettes built afresh: " << TFigurePaletteCache::Differing << "\n";
  ok &= screens::Check(TFigurePaletteCache::Checked > 0 && TFigurePaletteCache::Differing == 0,
                       "every kept palette equals the one built afresh");
  std::cout << "kept figure frames drawn: " << TFigureFrameCache::Checked
            << ", differing from frames converted afresh: " << TFigureFrameCache::Differing << "\n";
  ok &= screens::Check(TFigureFrameCache::Checked > 0 && TFigureFrameCache::Differing == 0,
                       "every kept figure frame equals the one converted afresh");
  std::cout << "frames presented by their changed tiles: " << TPresentedFrame::Checked
            << ", differing from the whole frame converted: " << TPresentedFrame::Differing << "\n";
  ok &= screens::Check(TPresentedFrame::Checked > 0 && TPresentedFrame::Differing == 0,
                       "every frame presented by its changed tiles equals the whole frame converted");
  return shot;
}

int main(int argc, char** argv) {
  TFigurePaletteCache::Verify = true;
  TFigureFrameCache::Verify = true;
  TPresentedFrame::Verify = true;
  return screens::RunWorldShot(argc, argv, "crowd_screenshot", kOwnId, kMap, kX, kY, Walk);
}
