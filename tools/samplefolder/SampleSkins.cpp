// The skin list menu\skins2\Skins.Flst: the default folder, which loading applies, and the jade skin.
#include "SampleSkins.h"

#include <fstream>

void WriteSampleSkins(const std::filesystem::path& root) {
  const auto folder = root / "menu" / "skins2";
  std::filesystem::create_directories(folder);
  // Name, text colour (a 16-bit pixel) and picture folder, one line each.
  std::ofstream(folder / "Skins.Flst", std::ios::binary) << "Default\r\n65535\r\nmenu\\skins\\default\\\r\n"
                                                         << "Jade\r\n40863\r\nmenu\\Skins\\jade\\\r\n";
}
