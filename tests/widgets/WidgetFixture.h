#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "support/PictureFixtures.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace widgets_test {

using pictures_test::Rgb;

// A 200 x 150 white screen, a picture cache on a temporary folder, the input device, the registry
// and the mouse state; sounds are recorded; the clocks are fake.
class WidgetTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200;
  static constexpr int kH = 150;

  void SetUp() override {
    Memo1.Clear();
    platform::InstallClock(&clock);
    clock.SetNow(45000.0);
    ScreenWidth = kW;
    ScreenHeight = kH;
    pixels.assign(size_t(kW) * kH, 0xFFFF);
    screen = rSurface16{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&screen);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    UITargets.Main = &screen;
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    Se_UIHandler = std::make_unique<TSe_UIHandler>(*Se_HInputDevice);
    MouseInfo = std::make_unique<TMouseInfo>();
    WidgetHooks.PlayEffect = [this](const std::string& file) { sounds.push_back(file); };
  }

  void TearDown() override {
    Se_UIHandler.reset();
    Se_HInputDevice.reset();
    MouseInfo.reset();
    Se_CachePicDB.reset();
    WidgetHooks = TWidgetHooks{};
    UITargets = TUITargets{};
    HoldToWalk = 0;
    platform::InstallClock(nullptr);
  }

  // Registers a w x h picture whose pixel (x, y) is colour(x, y); pure green is the transparent key.
  int Picture(const std::string& name, int w, int h, const std::function<Rgb(int, int)>& colour) {
    std::vector<Rgb> rgb;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) rgb.push_back(colour(x, y));
    folder.Write("menu/skins/default/" + name + ".bmp", pictures_test::MakeBmp24(w, h, rgb));
    return Se_CachePicDB->FindPicture(name);
  }

  void MoveMouse(int x, int y, uint8_t layer = 0) {
    Se_HInputDevice->SetMousePos(x, y);
    MouseInfo->X = x;
    MouseInfo->Y = y;
    MouseInfo->Layer = layer;
  }

  // One frame of the registry: the stop element is found again.
  void Frame() {
    Se_HInputDevice->ClearStopObject();
    Se_UIHandler->PreRenderAll();
    Se_UIHandler->RenderAll();
  }

  uint16_t At(int x, int y) const { return pixels[size_t(y) * kW + x]; }

  platform::FakeClock clock;
  pictures_test::TempFolder folder;
  std::vector<uint16_t> pixels;
  rSurface16 screen;
  std::vector<std::string> sounds;
  TSe_HInputDevice& input() { return *Se_HInputDevice; }
  TSe_UIHandler& registry() { return *Se_UIHandler; }
};

}  // namespace widgets_test
