#pragma once
// A small screen for fuzz targets that build windows: a 200 x 150 surface, the picture cache on the
// scratch program folder (no pictures: every window draws without them), the input device, the
// window registry and the mouse state, with a fake clock. Built once per run.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace fuzz {

struct Screen {
  static constexpr int kW = 200;
  static constexpr int kH = 150;
  Screen() {
    platform::InstallClock(&clock);
    clock.SetNow(45000.0);
    ScreenWidth = kW;
    ScreenHeight = kH;
    pixels.assign(size_t(kW) * kH, 0xFFFF);
    surface = rSurface16{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, ScratchProgramFolder());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&surface);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    UITargets.Main = &surface;
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    Se_UIHandler = std::make_unique<TSe_UIHandler>(*Se_HInputDevice);
    MouseInfo = std::make_unique<TMouseInfo>();
  }
  platform::FakeClock clock;
  std::vector<uint16_t> pixels;
  rSurface16 surface{};
};

}  // namespace fuzz
