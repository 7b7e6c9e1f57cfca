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
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/CY_WmgData.h"
#include "map/Map.h"
#include "platform/Platform.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "support/WorldCrowd.h"
#include "text/DrawFont.h"
#include "text/PngWriter.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: world_screenshot <sample folder> <output.png>\n";
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/";
  screens::XScreen x;
  auto platform = platform::CreateSdlPlatform();
  if (!x.Ok() || !platform || !platform->display->Initialize(kW, kH, false, false)) {
    std::cerr << "world_screenshot: no display (run it under Xvfb)\n";
    return 1;
  }
  ScreenWidth = kW;
  ScreenHeight = kH;
  std::vector<uint16_t> backBuffer(size_t(kW) * kH, 0);
  rSurface16 surface{kW, kH, kW * kH * 2, kW * 2, backBuffer.data(), kW * kH};
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, root);
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&surface);
  Se_CachePicDB->SetTargetBuffer(backBuffer.data());
  Se_CachePicDB->RegisterArchive("pic\\Map001.Jmg");
  CreateDrawFont(root).SetMainTarget(kW, kH, backBuffer.data());
  DrawFont->SetTarget(kW, kH, backBuffer.data());
  std::atomic<int32_t> step{0};
  CreateFigureSets(root, step);
  figure_services::BackBuffer = &surface;
  character_seams::PictureHooks.Find = [](const std::string& n) { return Se_CachePicDB->FindPicture(n); };
  character_seams::PictureHooks.LoadFromPic = [](const std::string& n) {
    Se_CachePicDB->LoadBmpFile("pic\\", n);
    return Se_CachePicDB->FindPicture(n);
  };
  GroundPack = std::make_unique<TCY_WmgData>(root, "Data\\Ground.MMG");
  Map = std::make_unique<TMap>(root);
  Map->LoadMap(root + "data\\1002.Map", false);
  if (Map->MapWidth == 0) {
    std::cerr << "world_screenshot: map 1002 did not load\n";
    return 1;
  }
  Map->SetViewOrigin(300, 200);
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  WorldCrowd crowd;
  crowd.Fill(40, Map->ViewX, Map->ViewY, kW, kH);
  Player->BodySet = 1;
  Player->Name = "Player";
  Player->ScreenX = kW / 2;
  Player->ScreenY = kH - 40;
  Player->MapX = Map->ViewX + Player->ScreenX;
  Player->MapY = Map->ViewY + Player->ScreenY;
  Player->MapKind = 1;
  Player->SpriteRow = 12;

  std::fill(backBuffer.begin(), backBuffer.end(), 0);
  Map->Draw();
  HumManage->BuildDrawList();
  HumManage->SortDrawList();
  HumManage->DrawScene();
  HumManage->DrawOverlays();
  screens::Present(*platform, backBuffer, kW, kH);
  for (int k = 0; k < 10; ++k) {
    platform::InputEvent event;
    while (platform->events->PollEvent(event)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  const std::vector<uint16_t> shown = x.Grab(kW, kH);
  HumManage.reset();
  Player.reset();
  Map.reset();
  GroundPack.reset();
  FreeFigureSets();
  figure_services::BackBuffer = nullptr;
  character_seams::PictureHooks = {};
  DrawFont.reset();
  Se_CachePicDB.reset();
  platform->display->Finalize();
  if (!fixture::WritePng565(argv[2], shown.data(), kW, kH)) return 1;
  std::cout << argv[2] << " written\n";
  return 0;
}
