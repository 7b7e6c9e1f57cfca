/*
 * Gives picture tests a temporary program folder, a cache that reads from it and a 64 x 48 target
 * of 16-bit pixels. SetUp wires these together and empties the global memo, so lines from an
 * earlier test are not counted. A test then writes files, draws through the cache and reads the
 * result back with At.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/PictureFixtures.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"

namespace pictures_test {

// Memo texts (Big5).
inline const std::string kNotFound = " \xA4\xA3\xA6\x73\xA6\x62";  // " 不存在"

inline constexpr const char* kDefault = "menu\\skins\\default\\";
inline constexpr const char* kDefault2 = "menu\\skins2\\default\\";
inline constexpr const char* kSkin = "menu\\skins\\blue\\";
inline constexpr const char* kSkin2 = "menu\\skins2\\blue\\";

inline std::string Native(const char* windowsFolder) {
  std::string s = windowsFolder;
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// A program folder with the four picture folders set, a cache on it and a screen-sized target.
class CacheTest : public ::testing::Test {
 protected:
  static constexpr int kW = 64;
  static constexpr int kH = 48;

  void SetUp() override {
    Memo1.Clear();
    cache = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
    cache->SetDefaultFolders(kDefault, kDefault2);
    cache->SetSkinFolders(kSkin, kSkin2);
    screen.Width = kW;
    screen.Height = kH;
    screen.Pitch = kW * 2;
    // The surface keeps this buffer's address, so screenPixels must not be resized afterwards;
    // tests refill it in place.
    screenPixels.assign(size_t(kW) * kH, 0);
    screen.Pixels = screenPixels.data();
    cache->SetTargetDraw(&screen);
    cache->SetTargetBuffer(screenPixels.data());
  }

  // The name is appended directly, so windowsFolder must end in a backslash.
  void Put(const char* windowsFolder, const std::string& name, const Bytes& bytes) {
    folder.Write(Native(windowsFolder) + name, bytes);
  }
  uint16_t At(int x, int y) const { return screenPixels[size_t(y) * kW + x]; }

  TempFolder folder;
  std::unique_ptr<TSe_CachePicDB> cache;
  rSurface16 screen;
  std::vector<uint16_t> screenPixels;
};

}  // namespace pictures_test
