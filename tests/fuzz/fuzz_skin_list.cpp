// ctest runs: 2000
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Paths.h"
#include "widgets/Se_SkinSelectForm.h"

// The skin list is a text file of the program folder: any bytes must load without a fault, and
// every listed skin must apply and be chosen.
namespace {

const std::string& Root() {
  static const std::string root = [] {
    const auto path = std::filesystem::temp_directory_path() / ("kv9skins_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "menu" / "skins2");
    std::filesystem::create_directories(path / "menu" / "Skins" / "a");
    std::filesystem::create_directories(path / "b");
    return path.string() + "/";
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(Root() + "menu/skins2/Skins.Flst", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TSe_SkinSelectForm chooser;
  chooser.LoadSkinList(Root(), "menu\\skins2\\Skins.Flst");
  for (int32_t i = -1; i <= chooser.SkinCount(); ++i) {
    chooser.ApplySkin(i);
    chooser.ChooseSkin(i);
  }
  return 0;
}
