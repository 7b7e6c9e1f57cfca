/*
 * Lets a test write figure archives into a temporary folder, draw them through a Trole_show into a
 * 200 by 200 buffer of 16-bit pixels, and read the result back. SetUp points the shared figure
 * services at members of the fixture, and TearDown detaches them. A derived fixture that overrides
 * either has to call the base version. Between draws a test may change world or call Clear, since
 * the same buffer serves the whole test.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "render/FigureServices.h"
#include "render/role_show.h"
#include "runtime/MemoLines.h"
#include "support/FigureArchiveWriter.h"

namespace figures_test {

namespace fa = figure_archive;

// One figure of one action with the given frames and a palette where index i is grey i.
inline fa::Figure OneAction(int32_t id, std::vector<fa::Frame> frames) {
  fa::Figure f;
  f.Id = id;
  f.Actions.push_back(std::move(frames));
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  return f;
}

// A program folder, a fake clock, a back buffer and the world the drawer reads, reset afterwards.
class FigureTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200;
  static constexpr int kH = 200;
  static constexpr uint16_t kBackground = 0x1234;

  void SetUp() override {
    platform::InstallClock(&clock);
    clock.SetTickCount(1000);
    pixels.assign(size_t(kW) * kH, kBackground);
    surface.Width = kW;
    surface.Height = kH;
    // Pitch and ByteSize count bytes, two per pixel: 400 for a row and 80000 in all, against a
    // PixelCount of 40000.
    surface.Pitch = kW * 2;
    surface.Pixels = pixels.data();
    surface.PixelCount = kW * kH;
    surface.ByteSize = kW * kH * 2;
    figure_services::BackBuffer = &surface;
    // Copies world at the moment of the call, so a test can change it between two draws without
    // installing the callback again.
    figure_services::ReadWorld = [this](figure_services::WorldState& w) { w = world; };
    hoverPicks.clear();
    figure_services::SetHoverPick = [this](int32_t p) { hoverPicks.push_back(p); };
    figure_services::SetHoverFighter = [this](int32_t p) { hoverFighters.push_back(p); };
    Memo1.Clear();
  }
  void TearDown() override {
    // The services outlive the fixture, so a pointer or callback left in them would refer to
    // destroyed members.
    figure_services::BackBuffer = nullptr;
    figure_services::ReadWorld = nullptr;
    figure_services::SetHoverPick = nullptr;
    figure_services::SetHoverFighter = nullptr;
    platform::InstallClock(nullptr);
  }

  const std::string& Folder() const { return folder.Path(); }
  void Write(const std::string& name, const std::vector<fa::Figure>& figures) {
    fa::WriteArchive(Folder(), name, figures);
    // The archive may appear after the folder was already looked up, so the cached paths are
    // dropped.
    platform::InvalidatePathCache(Folder());
  }
  std::unique_ptr<Trole_show> Set(const std::string& name, int kind) {
    return std::make_unique<Trole_show>(Folder(), name, kind);
  }
  uint16_t At(int x, int y) const { return pixels[size_t(y) * kW + size_t(x)]; }
  // Pixels that differ from the background: the drawn box.
  struct Box {
    // The edges are inclusive and start inverted, so the first drawn pixel sets all four. With
    // nothing drawn, Right stays -1 and the width is 0; Left 3 and Right 5 give 3.
    int Left = kW, Top = kH, Right = -1, Bottom = -1;
    int Width() const { return Right < Left ? 0 : Right - Left + 1; }
    int Height() const { return Bottom < Top ? 0 : Bottom - Top + 1; }
  };
  Box Drawn() const {
    Box b;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(x, y) != kBackground) {
          b.Left = std::min(b.Left, x);
          b.Right = std::max(b.Right, x);
          b.Top = std::min(b.Top, y);
          b.Bottom = std::max(b.Bottom, y);
        }
    return b;
  }
  void Clear() { std::fill(pixels.begin(), pixels.end(), kBackground); }

  platform::FakeClock clock;
  platformtest::TempFolder folder;
  std::vector<uint16_t> pixels;
  rSurface16 surface;
  figure_services::WorldState world;
  std::vector<int32_t> hoverPicks;
  std::vector<int32_t> hoverFighters;
};

}  // namespace figures_test
