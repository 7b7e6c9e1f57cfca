// The skin list menu\skins2\Skins.Flst (one skin: the default folder) and the notice box's frame
// "panel4-1": a 50 x 50 picture, a 5-px gold border around a dark centre.
#include "SampleSkins.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/PictureFixtures.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string NoticeFrame() {
  constexpr int kSize = 50, kBorder = 5;
  std::vector<pictures_test::Rgb> pixels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int edge = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
      if (edge == 0) {
        pixels.push_back({40, 28, 12});
      } else if (edge < kBorder) {
        pixels.push_back({200, 160, 70});
      } else {
        pixels.push_back({24, 22, 30});
      }
    }
  }
  const auto bmp = pictures_test::MakeBmp24(kSize, kSize, pixels);
  return std::string(bmp.begin(), bmp.end());
}

}  // namespace

void WriteSampleSkins(const std::filesystem::path& root) {
  // Name, text colour (a 16-bit pixel) and picture folder, one line each.
  Write(root / "menu" / "skins2" / "Skins.Flst", "Default\r\n65535\r\nmenu\\skins\\default\\\r\n");
  Write(root / "menu" / "skins" / "default" / "panel4-1.bmp", NoticeFrame());
}
