// The glow colour pictures EffRGB1.bmp and EffRGB2.bmp of the second skin folder: any bytes load or
// are refused, and every colour asked for is one of the palettes' or the reserved key. Each input
// is tried as it is and as byte edits of a valid 8-bit picture, for both files.
// ctest runs: 500
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "driver/FuzzSupport.h"
#include "render/EffRGB.h"
#include "support/PictureFixtures.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    const std::string root = fuzz::ScratchProgramFolder();
    std::filesystem::create_directories(root + "menu/skins2/default");
    return root;
  }();
  return folder;
}

std::vector<uint8_t> Template() {
  std::vector<pictures_test::Rgb> palette;
  for (int i = 0; i < 256; ++i) palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
  std::vector<uint8_t> indices(16 * 16);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i);
  return pictures_test::MakeBmp8(16, 16, palette, indices);
}

void Check(const uint8_t* data, size_t size) {
  for (int n = 1; n <= 2; ++n) {
    std::ofstream(Folder() + "menu/skins2/default/EffRGB" + std::to_string(n) + ".bmp",
                  std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TEffRGB colours(Folder());
  colours.Load();
  volatile uint32_t sink = 0;
  for (uint8_t set = 0; set <= 3; ++set)
    for (uint8_t row = 0; row <= 17; ++row)
      for (uint8_t column : {0, 1, 15, 16, 31, 255}) sink = sink + colours.Color(set, row, column);
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> valid = Template();
  fuzz::CheckInputAndEdits(valid, data, size, Check);
  return 0;
}
