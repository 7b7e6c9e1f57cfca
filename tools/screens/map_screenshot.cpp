// Draws the sample folder's large map at three view origins through the real window (SDL, the
// streaming 5-6-5 texture) and grabs what the X server shows, for a person to look at. Meant to
// run under Xvfb (see screenshot.sh); writes the three frames side by side at half size as PNG.
// Usage: map_screenshot <sample folder> <output.png>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "ScreenHarness.h"
#include "map/CY_WmgData.h"
#include "map/Map.h"
#include "platform/Platform.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "text/PngWriter.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

uint16_t Average(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  const auto ch = [&](int shift, int mask) {
    return (((a >> shift) & mask) + ((b >> shift) & mask) + ((c >> shift) & mask) + ((d >> shift) & mask)) /
           4;
  };
  return uint16_t(ch(11, 31) << 11 | ch(5, 63) << 5 | ch(0, 31));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: map_screenshot <sample folder> <output.png>\n";
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/";
  screens::XScreen x;
  auto platform = platform::CreateSdlPlatform();
  if (!x.Ok() || !platform || !platform->display->Initialize(kW, kH, false, false)) {
    std::cerr << "map_screenshot: no display (run it under Xvfb)\n";
    return 1;
  }
  ScreenWidth = kW;
  ScreenHeight = kH;
  std::vector<uint16_t> backBuffer(size_t(kW) * kH, 0);
  rSurface16 surface{kW, kH, kW * kH * 2, kW * 2, backBuffer.data(), kW * kH};
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, root);
  Se_CachePicDB->SetTargetDraw(&surface);
  Se_CachePicDB->SetTargetBuffer(backBuffer.data());
  Se_CachePicDB->RegisterArchive("pic\\Map001.Jmg");
  GroundPack = std::make_unique<TCY_WmgData>(root, "Data\\Ground.MMG");
  TMap map(root);
  map.LoadMap(root + "data\\1002.Map", false);
  if (map.MapWidth == 0) {
    std::cerr << "map_screenshot: map 1002 did not load\n";
    return 1;
  }

  // The walled yard, the plateau of second-level ground, the corridor and the pillars.
  const int origins[3][2] = {{0, 0}, {1250, 150}, {600, 1300}};
  const int outW = kW / 2 * 3, outH = kH / 2;
  std::vector<uint16_t> sheet(size_t(outW) * outH, 0);
  for (int i = 0; i < 3; ++i) {
    map.SetViewOrigin(origins[i][0], origins[i][1]);
    std::fill(backBuffer.begin(), backBuffer.end(), 0);
    map.Draw();
    screens::Present(*platform, backBuffer, kW, kH);
    // Let the window system show the frame before grabbing it.
    for (int k = 0; k < 10; ++k) {
      platform::InputEvent event;
      while (platform->events->PollEvent(event)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    const std::vector<uint16_t> shown = x.Grab(kW, kH);
    for (int y = 0; y < outH; ++y) {
      for (int px = 0; px < kW / 2; ++px) {
        const size_t at = size_t(2 * y) * kW + 2 * px;
        sheet[size_t(y) * outW + i * (kW / 2) + px] =
            Average(shown[at], shown[at + 1], shown[at + kW], shown[at + kW + 1]);
      }
    }
    std::cout << "view origin " << origins[i][0] << ", " << origins[i][1] << "\n";
  }
  GroundPack.reset();
  Se_CachePicDB.reset();
  platform->display->Finalize();
  if (!fixture::WritePng565(argv[2], sheet.data(), outW, outH)) return 1;
  std::cout << argv[2] << " written\n";
  return 0;
}
