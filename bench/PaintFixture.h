// The back buffer a paint benchmark draws into: W x H 5-6-5 pixels that the picture cache (its skin
// pictures below a temporary folder), the 16-px font (random glyphs) and the window registry draw on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchFixtures.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/ClientGlobals.h"
#include "support/PictureFixtures.h"
#include "text/DrawFont.h"
#include "text/GlyphCache.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace bench_fixtures {

struct PaintTarget {
  PaintTarget(int W, int H) {
    ScreenWidth = W;
    ScreenHeight = H;
    pixels.assign(size_t(W) * H, 0);
    screen = rSurface16{W, H, W * H * 2, W * 2, pixels.data(), W * H};
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(W, H, folder.root());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&screen);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    UITargets.Main = &screen;
    DrawFont = std::make_unique<TDrawFont>("/nonexistent-font-folder");
    DrawFont->SetFontData(TDrawFont::Font16Half, RandomBytes(96 * 16, 1));
    DrawFont->SetFontData(TDrawFont::Font16Full, RandomBytes(14758 * 32, 2));
    DrawFont->SetMainTarget(W, H, pixels.data());
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    Se_UIHandler = std::make_unique<TSe_UIHandler>(*Se_HInputDevice);
  }
  ~PaintTarget() {
    Se_UIHandler.reset();
    Se_HInputDevice.reset();
    DrawFont.reset();
    FreeGlyphCaches();
    Se_CachePicDB.reset();
    UITargets = TUITargets{};
  }
  PaintTarget(const PaintTarget&) = delete;
  PaintTarget& operator=(const PaintTarget&) = delete;

  pictures_test::TempFolder folder;
  std::vector<uint16_t> pixels;
  rSurface16 screen;
};

}  // namespace bench_fixtures
