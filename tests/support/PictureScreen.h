/*
 * Points the global picture cache at a plain vector of 16-bit pixels, so a test can draw through
 * the cache and read the result back. The constructor creates the cache and hands it the folder
 * and the buffer, and the destructor drops it. Because the cache is global, only one screen can be
 * in use at a time.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "support/PictureFixtures.h"

namespace testsupport {

// A back buffer the picture cache draws into, its pictures read from a test folder; the cache
// goes when the screen does.
class PictureScreen {
 public:
  PictureScreen(int Width, int Height, const pictures_test::TempFolder& Folder)
      : width(Width), height(Height), pixels(size_t(Width) * size_t(Height)), screen_{Width,
                                                                                      Height,
                                                                                      Width * Height * 2,
                                                                                      Width * 2,
                                                                                      pixels.data(),
                                                                                      Width * Height} {
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(Width, Height, Folder.root());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&screen_);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
  }
  // A copy's surface would still point at the first screen's pixels, and its destructor would drop
  // the shared cache.
  PictureScreen(const PictureScreen&) = delete;
  PictureScreen& operator=(const PictureScreen&) = delete;
  ~PictureScreen() { Se_CachePicDB.reset(); }

  uint16_t At(int X, int Y) const { return pixels[size_t(Y) * size_t(width) + size_t(X)]; }
  void Clear() { std::fill(pixels.begin(), pixels.end(), uint16_t{0}); }

  const int width, height;
  // Must be declared before screen_, which takes its data pointer during construction, and must
  // not be resized, as the surface would keep the old address.
  std::vector<uint16_t> pixels;

 private:
  rSurface16 screen_;
};

}  // namespace testsupport
