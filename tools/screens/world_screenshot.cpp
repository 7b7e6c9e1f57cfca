// Draws a crowd of figures on the sample folder's large map through the real window (SDL, the
// streaming 5-6-5 texture) and grabs what the X server shows, for a person to look at. Meant to run
// under Xvfb (see screenshot.sh).
// Usage: world_screenshot <sample folder> <output.png>

#include <atomic>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "ScreenHarness.h"
#include "characters/CharacterSeams.h"
#include "characters/Horse.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/CY_WmgData.h"
#include "map/Map.h"
#include "platform/Platform.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "support/WorldCrowd.h"
#include "text/DrawFont.h"
#include "text/PngWriter.h"

namespace {

// The window, the font targets, the grab and the PNG writer are all given this one size. The
// crowd's area and the player's place are derived from it, but DressPlayers uses fixed points as
// far out as 860, 640, which must still fit.
constexpr int kW = 1024;
constexpr int kH = 768;

// A few of the crowd with what only players show: a horse, an item stall, a speech bubble, party
// marks, a title and the waiting sign.
void DressPlayers(int32_t ViewX, int32_t ViewY) {
  character_seams::PlayerHooks.TitleSwitch = [] { return true; };
  // Keeps screen and map positions in step: screen x 170 becomes map x ViewX + 170. The target
  // equals the position, so the figure has no way left to walk.
  const auto place = [&](TPlayers& p, int32_t x, int32_t y, uint8_t row) {
    p.ScreenX = x;
    p.ScreenY = y;
    p.MapX = p.TargetX = ViewX + x;
    p.MapY = p.TargetY = ViewY + y;
    p.SpriteRow = row;
    p.Idle = 1;
    p.Action = 8;
  };
  TPlayers* rider = HumManage->ShowPlayer(9001);
  TPlayers* seller = HumManage->ShowPlayer(9002);
  TPlayers* talker = HumManage->ShowPlayer(9003);
  TPlayers* leader = HumManage->ShowPlayer(9004);
  // If one of the four is missing none is dressed, and main still draws and saves the picture.
  if (!rider || !seller || !talker || !leader) return;
  for (TPlayers* p : {rider, seller, talker, leader}) {
    p->Present = 1;
    p->MapKind = 1;
    p->BodySet = 0;
  }
  place(*rider, 170, 640, 12);
  rider->BodyId = 2;
  rider->Name = B5("騎士");
  rider->Horse = std::make_unique<THorse>();
  rider->Horse->BodyId = 40;
  rider->Horse->HorseHeight = 24;
  rider->Riding = 1;
  rider->MountHeight = 24;
  // Must follow place(), which has just set Action to 8.
  rider->Action = 18;
  place(*seller, 420, 640, 12);
  seller->BodyId = 3;
  seller->Name = B5("小販");
  seller->OpenItemStall(B5("便宜賣"), 1);
  place(*talker, 640, 640, 12);
  talker->BodyId = 4;
  talker->Name = B5("路人甲");
  talker->SetChatBubble(B5("大家好！今天天氣真好，一起去打獵吧"));
  place(*leader, 860, 640, 12);
  leader->BodyId = 5;
  leader->Id = 9004;
  leader->Name = B5("隊長");
  leader->PartyRole = 1;
  leader->TeamLeaderId = 9004;
  leader->TeamMarked = 1;
  leader->TitleId1 = 1;
  leader->TitleText = B5("天下無雙");
  leader->StartWaiting();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: world_screenshot <sample folder> <output.png>\n";
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/";
  screens::XScreen x;
  screens::BareWindow window;
  if (!x.Ok() || !window.Open("world_screenshot", root, kW, kH)) return 1;
  std::vector<uint16_t>& backBuffer = window.BackBuffer;
  rSurface16& surface = window.Surface;
  Se_CachePicDB->RegisterArchive("pic\\Map001.Jmg");
  CreateDrawFont(root).SetMainTarget(kW, kH, backBuffer.data());
  DrawFont->SetTarget(kW, kH, backBuffer.data());
  std::atomic<int32_t> step{0};
  CreateFigureSets(root, step);
  figure_services::BackBuffer = &surface;
  // Find only looks in the cache, while LoadFromPic loads the file from the pic folder first and
  // then answers with the same lookup.
  character_seams::PictureHooks.Find = [](const std::string& n) { return Se_CachePicDB->FindPicture(n); };
  character_seams::PictureHooks.LoadFromPic = [](const std::string& n) {
    Se_CachePicDB->LoadBmpFile("pic\\", n);
    return Se_CachePicDB->FindPicture(n);
  };
  GroundPack = std::make_unique<TCY_WmgData>(root, "Data\\Ground.MMG");
  Map = std::make_unique<TMap>(root);
  Map->LoadMap(root + "data\\1002.Map", false);
  // A width of 0 is how a failed load is noticed here.
  if (Map->MapWidth == 0) {
    std::cerr << "world_screenshot: map 1002 did not load\n";
    return 1;
  }
  // Comes before the crowd, the player and the dressed players, because their map positions are
  // worked out from ViewX and ViewY.
  Map->SetViewOrigin(300, 200);
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  WorldCrowd crowd;
  // The crowd's area is 768 - 220 = 548 pixels high, while the dressed players are placed at y
  // 640.
  crowd.Fill(40, Map->ViewX, Map->ViewY, kW, kH - 220);  // the dressed players stand below
  Player->BodySet = 1;
  Player->Name = "Player";
  Player->ScreenX = kW / 2;
  Player->ScreenY = kH - 40;
  Player->MapX = Map->ViewX + Player->ScreenX;
  Player->MapY = Map->ViewY + Player->ScreenY;
  Player->MapKind = 1;
  Player->SpriteRow = 12;
  DressPlayers(Map->ViewX, Map->ViewY);

  // Painted from back to front: a zeroed buffer, the map, the sorted figures, then the overlays.
  // The list must be built before it is sorted, and Show comes before the grab because the grab
  // reads the screen, not the back buffer.
  std::fill(backBuffer.begin(), backBuffer.end(), 0);
  Map->Draw();
  HumManage->BuildDrawList();
  HumManage->SortDrawList();
  HumManage->DrawScene();
  HumManage->DrawOverlays();
  window.Show();
  const std::vector<uint16_t> shown = x.Grab(kW, kH);
  // The pixels are already copied into shown, so the rest can go before the PNG is written. The
  // picture hooks call Se_CachePicDB and are therefore emptied before it is released, and the
  // surface pointer is cleared while window still lives.
  HumManage.reset();
  Player.reset();
  Map.reset();
  GroundPack.reset();
  FreeFigureSets();
  figure_services::BackBuffer = nullptr;
  character_seams::PictureHooks = {};
  character_seams::PlayerHooks = {};
  DrawFont.reset();
  Se_CachePicDB.reset();
  if (!fixture::WritePng565(argv[2], shown.data(), kW, kH)) return 1;
  std::cout << argv[2] << " written\n";
  return 0;
}
